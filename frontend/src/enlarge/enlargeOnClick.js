// A click on an image or a drawn diagram of the document opens it in the
// enlarged view. The view's code loads with the first such click: documents
// read without one never load it.
import { contentColumn } from "../layout/contentColumn.js";
import { enlargeableAt } from "./enlargeable.js";

export function enlargeOnClick(doc = document) {
  doc.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0) return;
    const found = enlargeableAt(event.target, contentColumn(doc));
    if (!found) return;
    event.preventDefault();
    import("./enlargedView.js").then(({ openEnlargedView }) => openEnlargedView(found, doc));
  });
}
