// The page's side of the message bridge. A call is "<id>\n<call message>";
// its answer is the host's answer as it comes ("t" and a text, "j" and a JSON
// text, or "e" and the error text).
//
// In WebView2 (window.chrome.webview) the page posts the call to the host
// itself, and the host answers with a web message "<id>\n<answer>". In
// WebKitGTK the calls go to the relay in the host's private script world as
// "morvel:call" events on this window; the relay answers each with a
// "morvel:answer:<id>" event (the relay describes why).
(() => {
  "use strict";
  let nextId = 1;

  // Settles a call with the answer that starts at `at` in `text`.
  function settleWith(resolve, reject, text, at) {
    const form = text[at];
    const payload = text.slice(at + 1);
    if (form === "t") resolve(payload);
    else if (form === "j") resolve(JSON.parse(payload));
    else reject(payload);
  }

  function webViewTransport(webview) {
    const waiting = new Map(); // id → settle
    webview.addEventListener("message", (event) => {
      const data = event.data;
      if (typeof data !== "string") return;
      const split = data.indexOf("\n");
      if (split < 0) return;
      const id = data.slice(0, split);
      const settle = waiting.get(id);
      if (!settle) return;
      waiting.delete(id);
      settle(data, split + 1);
    });
    return (id, message, resolve, reject) => {
      waiting.set(id, (text, at) => settleWith(resolve, reject, text, at));
      webview.postMessage(`${id}\n${message}`);
    };
  }

  function relayTransport() {
    return (id, message, resolve, reject) => {
      const type = `morvel:answer:${id}`;
      const settle = (event) => {
        const answer = event.detail;
        if (typeof answer !== "string") return;
        window.removeEventListener(type, settle);
        settleWith(resolve, reject, answer, 0);
      };
      window.addEventListener(type, settle);
      window.dispatchEvent(new CustomEvent("morvel:call", { detail: `${id}\n${message}` }));
    };
  }

  const send = window.chrome?.webview ? webViewTransport(window.chrome.webview) : relayTransport();

  function call(name, args) {
    return new Promise((resolve, reject) => {
      send(String(nextId++), JSON.stringify({ name, args }), resolve, reject);
    });
  }

  Object.defineProperty(window, "__morvelIpc", {
    value: Object.freeze({ call }),
  });
})();
