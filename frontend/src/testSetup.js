// Page tests render at once, as the page does once its code and math
// libraries and a document's grammars have loaded.
import { loadAllLibraries } from "./markdown/codeAndMathLibraries.js";

await loadAllLibraries();
