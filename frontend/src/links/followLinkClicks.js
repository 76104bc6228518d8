// Clicks on links of the document are the page's to handle: a fragment
// scrolls the content column, a file address goes to the host, and only web
// and mail addresses keep the web view's own behaviour (a new window, which
// the host hands to the browser). No click navigates the page itself.
import { CONTENT_COLUMN_SELECTOR } from "../layout/contentColumn.js";
import { linkKind } from "./linkKinds.js";

export function followLinkClicks(root, { scrollToFragment, openAddress }) {
  root.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0) return;
    const link = event.target.closest?.(`${CONTENT_COLUMN_SELECTOR} a[href]`);
    if (!link) return;
    const target = linkKind(link.getAttribute("href"));
    if (target.kind === "web") return;
    event.preventDefault();
    if (target.kind === "fragment") scrollToFragment(target.fragment);
    else if (target.kind === "host") openAddress(target.address);
  });
}
