// The page's side of the message bridge. Calls go to the relay in the host's
// private script world as "morvel:call" events on this window; the relay
// answers with "morvel:answer" events (the format is described in the relay).
(() => {
  "use strict";
  const pending = new Map();
  let nextId = 1;

  window.addEventListener("morvel:answer", (event) => {
    const detail = event.detail;
    if (typeof detail !== "string") return;
    const split = detail.indexOf("\n");
    const id = detail.slice(0, split);
    const call = split > 0 && pending.get(id);
    if (!call) return;
    pending.delete(id);
    const form = detail[split + 1];
    const payload = detail.slice(split + 2);
    if (form === "t") call.resolve(payload);
    else if (form === "j") call.resolve(JSON.parse(payload));
    else call.reject(payload);
  });

  function call(name, args) {
    return new Promise((resolve, reject) => {
      const id = String(nextId++);
      pending.set(id, { resolve, reject });
      const detail = `${id}\n${JSON.stringify({ name, args })}`;
      window.dispatchEvent(new CustomEvent("morvel:call", { detail }));
    });
  }

  Object.defineProperty(window, "__morvelIpc", { value: Object.freeze({ call }) });
})();
