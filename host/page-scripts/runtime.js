// The page runtime: the host's published operations as asynchronous
// functions (main.App.ReadMarkdown and so on) and the host event runtime.
// The host fills in the operation list when it serves this script.
(() => {
  "use strict";
  const operations = /*OPERATIONS*/ [];

  const root = {};
  for (const qualifiedName of operations) {
    const parts = qualifiedName.split(".");
    let scope = root;
    for (const part of parts.slice(0, -1)) scope = scope[part] ??= {};
    scope[parts.at(-1)] = (...args) => window.__morvelIpc.call(qualifiedName, args);
  }
  for (const [name, value] of Object.entries(root)) window[name] = value;

  // Listeners per event name, in registration order; the most recently
  // registered is called first.
  const listeners = new Map();

  function EventsOnMultiple(eventName, callback, maxCallbacks) {
    const listener = { callback, remaining: maxCallbacks };
    if (!listeners.has(eventName)) listeners.set(eventName, []);
    listeners.get(eventName).push(listener);
    return () => removeListener(eventName, listener);
  }

  function removeListener(eventName, listener) {
    const list = listeners.get(eventName);
    if (!list) return;
    const index = list.indexOf(listener);
    if (index >= 0) list.splice(index, 1);
    if (list.length === 0) listeners.delete(eventName);
  }

  // Called by the host with the event's name and its payload values.
  function notify(eventName, payload) {
    const list = listeners.get(eventName);
    if (!list) return;
    for (const listener of [...list].reverse()) {
      // A limited listener is removed once its calls are used up; -1 (or any
      // value below 1) never expires.
      if (listener.remaining > 0 && --listener.remaining === 0) {
        removeListener(eventName, listener);
      }
      try {
        listener.callback(...payload);
      } catch (error) {
        console.error(error);
      }
    }
  }

  window.runtime = Object.freeze({
    EventsOnMultiple,
    EventsOn: (eventName, callback) => EventsOnMultiple(eventName, callback, -1),
    EventsOnce: (eventName, callback) => EventsOnMultiple(eventName, callback, 1),
    EventsOff: (eventName) => listeners.delete(eventName),
  });
  Object.defineProperty(window, "__morvelEvents", { value: Object.freeze({ notify }) });
})();
