// The page's side of the message bridge. Calls go to the relay in the host's
// private script world as window messages; the relay answers the same way.
// Only messages this window posted to itself are taken: a frame of another
// origin cannot forge an answer.
(() => {
  "use strict";
  const pending = new Map();
  let nextId = 1;

  window.addEventListener("message", (event) => {
    const data = event.data;
    if (event.source !== window || !data || data.channel !== "morvel:reply") return;
    const call = pending.get(data.id);
    if (!call) return;
    pending.delete(data.id);
    if (data.ok) call.resolve(JSON.parse(data.value));
    else call.reject(data.value);
  });

  function call(name, args) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      window.postMessage(
        { channel: "morvel:call", id, message: JSON.stringify({ name, args }) },
        "*",
      );
    });
  }

  Object.defineProperty(window, "__morvelIpc", { value: Object.freeze({ call }) });
})();
