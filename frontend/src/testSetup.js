// Page tests render at once, as the page does once its code and math
// libraries have loaded.
import { loadCodeAndMathLibraries } from "./markdown/codeAndMathLibraries.js";

await loadCodeAndMathLibraries();
