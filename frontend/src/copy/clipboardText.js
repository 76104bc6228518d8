// Puts a text on the desktop's clipboard. The engine refuses the
// asynchronous clipboard to pages like this one, but lets a click or a key
// press copy: the copy command then fires a copy event whose data the page
// may set, with no selection needed and the focus left where it is.
// Resolves to whether the text went to the clipboard.
export async function copyText(text, doc = document) {
  const win = doc.defaultView;
  let written = false;
  const fill = (event) => {
    event.clipboardData.setData("text/plain", text);
    event.preventDefault();
    // This copy is ours alone: the formula copy must not rewrite it.
    event.stopImmediatePropagation();
    written = true;
  };
  win.addEventListener("copy", fill, { capture: true });
  try {
    doc.execCommand("copy");
  } catch {
    // Refused: try the asynchronous clipboard below.
  } finally {
    win.removeEventListener("copy", fill, { capture: true });
  }
  if (written) return true;
  try {
    await win.navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
