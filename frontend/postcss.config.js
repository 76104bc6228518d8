import tailwindcss from "tailwindcss";
import { dropUnreadContentVariable } from "./plugins/dropUnreadContentVariable.js";

export default {
  plugins: [tailwindcss(), dropUnreadContentVariable()],
};
