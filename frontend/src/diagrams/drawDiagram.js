// Draws one marked diagram source and hands the drawing, with the block it
// takes the place of, to `place`. A failure leaves the block as it is: it
// keeps showing its source.
import { loadMermaid } from "./mermaidLoader.js";

// "mermaid-" and up to nine base-36 characters of a random number; Mermaid
// gives the SVG this id and scopes the drawing's style rules to it.
export function newDiagramId() {
  return "mermaid-" + Math.random().toString(36).substring(2, 11);
}

export async function drawDiagram(source, place) {
  const text = (source.textContent ?? "").trim();
  console.log("渲染 mermaid 代码:", text.substring(0, 50));
  const id = newDiagramId();
  try {
    const mermaid = await loadMermaid();
    const { svg } = await mermaid.render(id, text);
    console.log("mermaid 渲染成功");
    // A block that a newer render took out of the page has no parent to
    // replace; the drawing then goes nowhere.
    const block = source.parentElement;
    if (block) place(block, `<div class="language-mermaid">${svg}</div>`);
  } catch (error) {
    console.error("Mermaid render error:", error);
  }
}
