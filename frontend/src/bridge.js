// The host operations and the event subscription that the page uses. The
// shell puts `main.App.*` and `runtime` in the page before this code runs.

export function GetInitialFilePath() {
  return window.main.App.GetInitialFilePath();
}

export function OpenFile() {
  return window.main.App.OpenFile();
}

export function ReadMarkdown(path) {
  return window.main.App.ReadMarkdown(path);
}

export function subscribeEvent(eventName, callback, maxCallbacks) {
  return window.runtime.EventsOnMultiple(eventName, callback, maxCallbacks);
}

export function onEvent(eventName, callback) {
  return subscribeEvent(eventName, callback, -1);
}

export function OpenLink(address) {
  return window.main.App.OpenLink(address);
}
