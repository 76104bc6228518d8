// Runs in the host's private script world, in the app's top frame only.
// Forwards the page's calls to the host and posts the answers back. Messages
// from any other window (a frame of the document, whatever its origin) are
// dropped: only the top window itself may call the host.
(() => {
  "use strict";
  const host = window.webkit.messageHandlers.morvel;

  window.addEventListener("message", async (event) => {
    const data = event.data;
    if (event.source !== window || !data || data.channel !== "morvel:call") return;
    let reply;
    try {
      const value = await host.postMessage(String(data.message));
      reply = { channel: "morvel:reply", id: data.id, ok: true, value };
    } catch (error) {
      const value = typeof error === "string" ? error : String(error?.message ?? error);
      reply = { channel: "morvel:reply", id: data.id, ok: false, value };
    }
    window.postMessage(reply, "*");
  });
})();
