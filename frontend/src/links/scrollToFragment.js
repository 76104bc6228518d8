// A "#fragment" link scrolls the content column as a contents entry does;
// a fragment that names no element does nothing.
import { elementForFragment } from "./fragmentTarget.js";
import { scrollToHeading } from "../toc/scrollToHeading.js";

export function scrollToFragment(fragment) {
  const element = elementForFragment(fragment);
  if (element) scrollToHeading(element.id);
}
