// Times the contents pass, the reading-position listener and the contents
// display inside the running app, beside the render of the same document.
// The listener is timed against the plain rule (every element with an id on
// every call) at many scroll offsets, and both must mark the same id.
import { createApp, h, nextTick, ref } from "vue";
import { createRenderer } from "../../frontend/src/markdown/createRenderer.js";
import { sanitizeHtml } from "../../frontend/src/markdown/sanitizeHtml.js";
import { extractHeadings } from "../../frontend/src/toc/extractHeadings.js";
import { createReadingPosition, markedIdByWalk } from "../../frontend/src/toc/readingPosition.js";
import TableOfContents from "../../frontend/src/toc/TableOfContents.vue";

const OFFSETS = 100;
// The page's clock ticks in whole milliseconds: short runs are timed in batches.
const BATCH = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed(action, times = 1) {
  const start = performance.now();
  let value;
  for (let i = 0; i < times; i++) value = action();
  return [(performance.now() - start) / times, value];
}

async function timedAsync(action) {
  const start = performance.now();
  await action();
  return performance.now() - start;
}

function countEntries(items) {
  return items.reduce((sum, item) => sum + 1 + countEntries(item.children), 0);
}

function renderInto(column, renderer, source) {
  const html = sanitizeHtml(renderer.render(source, {}));
  column.innerHTML = html;
  void column.offsetHeight; // style and layout of the new content
  return html;
}

function measureListener(column) {
  const position = createReadingPosition(column);
  column.scrollTop = 0;
  const [first] = timed(() => position.markedId()); // collects the elements
  const range = column.scrollHeight - column.clientHeight;
  const walk = [];
  const listener = [];
  let mismatches = 0;
  for (let i = 0; i <= OFFSETS; i++) {
    column.scrollTop = Math.round((range * i) / OFFSETS);
    const [walkMs, expected] = timed(() => markedIdByWalk(column), BATCH);
    const [listenerMs, marked] = timed(() => position.markedId(), BATCH);
    walk.push(walkMs);
    listener.push(listenerMs);
    if (marked !== expected) mismatches++;
  }
  position.disconnect();
  return {
    first,
    walk: median(walk),
    walkMax: Math.max(...walk),
    listener: median(listener),
    listenerMax: Math.max(...listener),
    mismatches,
    offsets: OFFSETS + 1,
    elements: column.querySelectorAll("[id]").length,
  };
}

async function measureDisplay(contentsColumn, items) {
  const host = document.createElement("div");
  contentsColumn.replaceChildren(host);
  const activeId = ref("");
  const app = createApp({ render: () => h(TableOfContents, { items, activeId: activeId.value }) });
  const mount = await timedAsync(async () => {
    app.mount(host);
    await nextTick();
    void host.offsetHeight;
  });
  const anchors = items.flatMap((item) => [item, ...item.children]).map((item) => item.anchor);
  const changes = [];
  for (let i = 1; i <= 40; i++) {
    changes.push(
      await timedAsync(async () => {
        activeId.value = anchors[Math.floor((anchors.length * i) / 41)];
        await nextTick();
        await nextTick(); // the contents column follows the mark
        void host.offsetHeight;
      }),
    );
  }
  const shown = host.querySelectorAll(".toc-link").length;
  app.unmount();
  host.remove();
  return { mount, markChange: median(changes), shown };
}

export async function run(sources, rounds) {
  // Under WebDriver every console message goes to standard output; the link
  // rule writes one per link, which normal use never pays for.
  console.info = () => {};
  const renderer = createRenderer();
  const column = document.querySelector(".markdown-body");
  const contentsColumn = column.previousElementSibling;
  const results = [];
  for (const source of sources) {
    const render = [];
    const contents = [];
    let items = null;
    for (let round = 0; round <= rounds; round++) {
      column.innerHTML = "";
      void column.offsetHeight;
      const [renderMs, html] = timed(() => renderInto(column, renderer, source));
      const [contentsMs, tree] = timed(() => extractHeadings(html));
      if (round === 0) continue; // warm-up
      render.push(renderMs);
      contents.push(contentsMs);
      items = tree;
    }
    results.push({
      bytes: new TextEncoder().encode(source).length,
      entries: countEntries(items),
      render: median(render),
      contents: median(contents),
      listener: measureListener(column),
      display: await measureDisplay(contentsColumn, items),
    });
    column.innerHTML = "";
  }
  return results;
}
