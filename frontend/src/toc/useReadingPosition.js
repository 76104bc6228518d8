// Follows the reading position of the content column: attached when the
// component mounts, kept for the life of the page. The marked id changes only
// on a scroll of the column, so it survives renders until the next scroll.
import { onMounted, ref } from "vue";
import { createReadingPosition } from "./readingPosition.js";

export function useReadingPosition(columnRef) {
  const activeId = ref("");
  onMounted(() => {
    const column = columnRef.value;
    const position = createReadingPosition(column);
    column.addEventListener("scroll", () => (activeId.value = position.markedId()), {
      passive: true,
    });
  });
  return activeId;
}
