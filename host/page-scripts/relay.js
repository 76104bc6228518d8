// Runs in the host's private script world, in the app's top frame only.
// Forwards the page's calls to the host and hands the answers back, both as
// events on the top window. Only scripts that can reach this window object
// can dispatch them: a frame of another origin cannot (the browser refuses it
// access to the top window), and the message handler is not visible in the
// page's own world.
//
// Both details are strings, because a string passes between script worlds as
// it is, while an object is copied: a large document reaches the page without
// a copy. A call is "<id>\n<call message>". The answer is a "morvel:answer:<id>"
// event whose detail is the host's answer as it comes ("t" and a text, "j" and
// a JSON text, or "e" and the error text), or "e" and the failure's text when
// the host cannot be reached at all. The id is in the event's name, not put in
// front of the answer: joined to a long text it would have the page copy the
// whole text once more to read it.
(() => {
  "use strict";
  const host = window.webkit.messageHandlers.morvel;

  window.addEventListener("morvel:call", async (event) => {
    const detail = event.detail;
    if (typeof detail !== "string") return;
    const split = detail.indexOf("\n");
    if (split < 0) return;
    let answer;
    try {
      answer = String(await host.postMessage(detail.slice(split + 1)));
    } catch (error) {
      answer = "e" + (typeof error === "string" ? error : String(error?.message ?? error));
    }
    window.dispatchEvent(
      new CustomEvent(`morvel:answer:${detail.slice(0, split)}`, {
        detail: answer,
      }),
    );
  });
})();
