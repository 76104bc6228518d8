// The page's side of the message bridge. Calls go to the relay in the host's
// private script world as "morvel:call" events on this window; the relay
// answers each with a "morvel:answer:<id>" event (the format is described in
// the relay).
(() => {
  "use strict";
  let nextId = 1;

  function call(name, args) {
    return new Promise((resolve, reject) => {
      const id = String(nextId++);
      const type = `morvel:answer:${id}`;
      const settle = (event) => {
        const answer = event.detail;
        if (typeof answer !== "string") return;
        window.removeEventListener(type, settle);
        const form = answer[0];
        const payload = answer.slice(1);
        if (form === "t") resolve(payload);
        else if (form === "j") resolve(JSON.parse(payload));
        else reject(payload);
      };
      window.addEventListener(type, settle);
      const detail = `${id}\n${JSON.stringify({ name, args })}`;
      window.dispatchEvent(new CustomEvent("morvel:call", { detail }));
    });
  }

  Object.defineProperty(window, "__morvelIpc", {
    value: Object.freeze({ call }),
  });
})();
