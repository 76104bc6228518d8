// The shell's first requests to the host: its event subscriptions, the
// initial path and then that file's text. The page's thread is busy from the
// page script's start until the first screen is drawn, and each answer waits
// for it: asked before the page mounts, the answers travel while it mounts
// instead of after. Events that come before the shell takes them over wait
// for it, each in its place relative to the initial path.
import { GetInitialFilePath, ReadMarkdown, onEvent } from "../bridge.js";

// In the order the shell subscribes to them.
export const SHELL_EVENTS = ["openFile", "fileChanged", "goThroughHistory", "openDocument"];

function handle(handlers, events) {
  for (const { name, payload } of events) {
    // As the event runtime does for a listener that throws.
    try {
      handlers[name](...payload);
    } catch (error) {
      console.error(error);
    }
  }
}

// Subscribes to every shell event, then asks for the initial path; once it
// is in, starts reading the file it names (if any).
export function sendInitialRequests() {
  let handlers = null;
  let pathIn = false;
  const held = [];
  for (const name of SHELL_EVENTS) {
    onEvent(name, (...payload) => {
      if (handlers) handlers[name](...payload);
      else held.push({ name, payload, afterPath: pathIn });
    });
  }
  const path = GetInitialFilePath();
  // The read's outcome, kept until the shell takes it: a failure is reported
  // where the shell reads it, never as an unhandled rejection meanwhile.
  const read = path.then(
    (found) => {
      pathIn = true;
      if (!found) return null;
      return ReadMarkdown(found).then(
        (text) => ({ text }),
        (reason) => ({ failed: true, reason }),
      );
    },
    () => null,
  );
  const initialText = () =>
    read.then((outcome) => (outcome.failed ? Promise.reject(outcome.reason) : outcome.text));

  return {
    // Hands the events to `given` (handlers by event name) and calls
    // `withPath(path, initialText)` once the path is in. Events that came
    // before the path are handled first, those that came after it once
    // `withPath` has run, as if the shell had subscribed and asked itself.
    async takeOver(given, withPath) {
      const waiting = held.splice(0);
      // From here on events are handled as they come: none can come before
      // the path's turn when it is in already.
      handlers = given;
      handle(
        given,
        waiting.filter((event) => !event.afterPath),
      );
      const found = await path;
      withPath(found, initialText);
      handle(
        given,
        waiting.filter((event) => event.afterPath),
      );
    },
  };
}

let sentEarly = null;

// Sends them now, for the shell to take over when it mounts.
export function sendInitialRequestsEarly() {
  sentEarly = sendInitialRequests();
}

// The requests sent early, once; otherwise sends them now.
export function takeInitialRequests() {
  const requests = sentEarly ?? sendInitialRequests();
  sentEarly = null;
  return requests;
}
