// Copying a selection with formulas gives their TeX between $…$ and $$…$$.
// KaTeX's copy-tex extension does the copying; it reads each formula's TeX
// from the MathML annotation that KaTeX writes beside its HTML. The page
// typesets HTML alone, so for the length of one copy event the formulas in
// the selection get that annotation lent from the parsed sources, and lose
// it again before anything is drawn: the shown document never changes.
import { lastDocumentFormulaSources } from "../markdown/formulaSources.js";
import { contentColumn } from "../layout/contentColumn.js";

const MATHML = "http://www.w3.org/1998/Math/MathML";

function annotationFor(doc, tex) {
  const mathml = doc.createElement("span");
  mathml.className = "katex-mathml";
  const math = doc.createElementNS(MATHML, "math");
  const semantics = doc.createElementNS(MATHML, "semantics");
  const annotation = doc.createElementNS(MATHML, "annotation");
  annotation.setAttribute("encoding", "application/x-tex");
  annotation.textContent = tex;
  semantics.append(annotation);
  math.append(semantics);
  mathml.append(math);
  return mathml;
}

function directChild(parent, className) {
  return [...parent.children].find((child) => child.classList.contains(className));
}

export function installFormulaCopy(doc = document) {
  const lent = [];

  function withdraw() {
    for (const node of lent.splice(0)) node.remove();
  }

  function lend() {
    withdraw();
    const selection = doc.getSelection();
    if (!selection || selection.isCollapsed || selection.rangeCount === 0) return;
    const range = selection.getRangeAt(0);
    const column = contentColumn(doc);
    if (!column) return;
    const formulas = column.querySelectorAll("eq, eqn");
    const sources = lastDocumentFormulaSources();
    // Raw HTML of the document's own could add elements of these names:
    // then the order says nothing, and the copy stays as the engine makes it.
    if (formulas.length !== sources.length) return;
    formulas.forEach((formula, index) => {
      if (!range.intersectsNode(formula)) return;
      const katex = formula.querySelector(".katex");
      const html = katex && directChild(katex, "katex-html");
      if (!html || directChild(katex, "katex-mathml")) return;
      const mathml = annotationFor(doc, sources[index]);
      katex.insertBefore(mathml, html);
      lent.push(mathml);
    });
  }

  // Capture on the document runs before copy-tex's listener there; the
  // window's listener runs after it.
  doc.addEventListener("copy", lend, true);
  doc.defaultView.addEventListener("copy", withdraw);
}
