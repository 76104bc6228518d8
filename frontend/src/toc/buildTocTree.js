// Nests the flat list of headings: each heading goes under the nearest
// earlier heading of a smaller level, or to the top when there is none.
// Skipped levels make no empty entries.
export function buildTocTree(headings) {
  const result = [];
  const stack = [{ level: 0, items: result }];
  for (const { level, title, anchor } of headings) {
    while (stack.length > 1 && stack[stack.length - 1].level >= level) stack.pop();
    const entry = { level, title, anchor, children: [] };
    stack[stack.length - 1].items.push(entry);
    stack.push({ level, items: entry.children });
  }
  return result;
}
