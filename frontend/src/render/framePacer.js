// How much one task of a long render may put into the page. What a task puts
// in is styled, laid out and drawn in the frame after it, and on a long
// document that costs about twice the task itself; so the pacer learns, from
// the time between one task's end and the next one's start, what the frame
// costs per character of HTML put in, and ends a task when its own time and
// what its frame is expected to take would pass `frameMs`.
export function createFramePacer(frameMs, now = () => performance.now()) {
  let msPerCharacter = 0;
  let taskStart = 0;
  let added = 0;
  let lastEnd = null;
  let lastAdded = 0;
  return {
    startTask() {
      const start = now();
      if (lastEnd !== null && lastAdded > 0) {
        const seen = (start - lastEnd) / lastAdded;
        // Halfway to the last frame seen: a frame that cost much more than
        // the ones before (a heavy table) shortens the next tasks at once.
        msPerCharacter = msPerCharacter ? (msPerCharacter + seen) / 2 : seen;
      }
      taskStart = start;
      added = 0;
    },
    added(characters) {
      added += characters;
    },
    // Whether the task may put in more.
    hasRoom() {
      return now() - taskStart + msPerCharacter * added < frameMs;
    },
    endTask() {
      lastEnd = now();
      lastAdded = added;
    },
  };
}
