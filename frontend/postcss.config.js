import tailwindcss from "tailwindcss";
import { dropUnreadContentVariable } from "./plugins/dropUnreadContentVariable.js";
import { scopeResetPseudoElements } from "./plugins/scopeResetPseudoElements.js";

export default {
  plugins: [tailwindcss(), dropUnreadContentVariable(), scopeResetPseudoElements()],
};
