// Task list items ("- [ ] todo", "- [x] done") as GitHub shows them: a
// check box the reader cannot tick, before the item's text.
import taskLists from "markdown-it-task-lists";

const PLUGIN_RULE = "github-task-lists";
const CHECKBOX = "task_checkbox";

// The plug-in writes its box as an inline HTML token, which would count as
// the document's own HTML (and send the piece through the whole cleaning
// pass). The box is markup of ours: it gets a token type of its own.
function retypeCheckboxes(state) {
  const tokens = state.tokens;
  for (let at = 2; at < tokens.length; at++) {
    const item = tokens[at - 2];
    if (item.type !== "list_item_open" || item.attrGet("class") !== "task-list-item") continue;
    const box = tokens[at].children?.[0];
    if (box?.type === "html_inline") box.type = CHECKBOX;
  }
}

export function useTaskLists(md) {
  // Disabled: the page only shows the document, it never writes to it.
  md.use(taskLists, { enabled: false });
  md.core.ruler.after(PLUGIN_RULE, "task_checkboxes", retypeCheckboxes);
  md.renderer.rules[CHECKBOX] = (tokens, idx) => tokens[idx].content;
}
