// The diagram pass: finds the diagram sources that the renderer marked and
// draws them. Documents without diagrams never load Mermaid.
import { loadMermaid } from "./mermaidLoader.js";

export async function renderMermaidDiagrams() {
  const sources = document.querySelectorAll("code.language-mermaid");
  console.log("查找 mermaid 元素:", sources.length);
  if (sources.length === 0) return;
  await loadMermaid();
}
