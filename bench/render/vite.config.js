// Builds pipeline-bench.js into one classic script that the bench injects into
// the running app. Vite is installed under frontend/ only.
import { codeGrammars } from "../../frontend/plugins/codeGrammars.js";

const here = new URL(".", import.meta.url).pathname;

export default {
  logLevel: "warn",
  plugins: [codeGrammars()],
  build: {
    emptyOutDir: true,
    minify: true,
    lib: {
      entry: `${here}pipeline-bench.js`,
      formats: ["iife"],
      name: "morvelRenderBench",
      fileName: () => "pipeline-bench.js",
    },
  },
};
