// How much one task of a long render may put into the page. What a task puts
// in is styled, laid out and drawn in the frame after it, and on a long
// document that costs about twice the task itself; so the pacer learns, from
// the time between one task's end and the next one's start, what the frame
// costs per character of HTML put in, and ends a task when its own time and
// what its frame is expected to take would pass `frameMs`.
//
// Part of every frame does not depend on what was put in: the column's
// layout goes over every block it holds. In a document of many megabytes
// that part alone outgrows `frameMs`, and short tasks would only add frames
// (each paying it again); so after a frame of more than twice `frameMs`
// the next task runs for its whole time.
export function createFramePacer(frameMs, now = () => performance.now()) {
  let msPerCharacter = 0;
  let taskStart = 0;
  let added = 0;
  let lastEnd = null;
  let lastAdded = 0;
  let framesSeen = 0;
  let unpaced = false;
  return {
    startTask() {
      const start = now();
      unpaced = false;
      if (lastEnd !== null && lastAdded > 0) {
        const frame = start - lastEnd;
        const seen = frame / lastAdded;
        // Halfway to the last frame seen: a frame that cost much more than
        // the ones before (a heavy table) shortens the next tasks at once.
        msPerCharacter = msPerCharacter ? (msPerCharacter + seen) / 2 : seen;
        // The first frame also holds the wait for the first screen's images.
        unpaced = framesSeen++ > 0 && frame > 2 * frameMs;
      }
      taskStart = start;
      added = 0;
    },
    added(characters) {
      added += characters;
    },
    // Whether the task may put in more.
    hasRoom() {
      return unpaced || now() - taskStart + msPerCharacter * added < frameMs;
    },
    endTask() {
      lastEnd = now();
      lastAdded = added;
    },
  };
}
