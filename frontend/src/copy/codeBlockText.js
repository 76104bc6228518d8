// What copying a code block gives: its text as the document writes it. The
// renderer ends every block's text with the line break that closes its last
// line; pasted into a shell, that break would run the command at once, so it
// is not part of the copy. Everything else, leading prompts and trailing
// blanks included, stays as written.
export function codeBlockText(block) {
  const text = block.textContent ?? "";
  return text.endsWith("\n") ? text.slice(0, -1) : text;
}

// The code block (a pre element) of the column that holds `node`, or null.
export function codeBlockAt(node, column) {
  const block = node?.closest?.("pre");
  return block && column?.contains(block) ? block : null;
}
