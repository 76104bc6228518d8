// Builds toc-bench.js into one classic script that the bench injects into the
// running app. Vite and its Vue plug-in are installed under frontend/ only.
import vue from "../../frontend/node_modules/@vitejs/plugin-vue/dist/index.mjs";
import { codeGrammars } from "../../frontend/plugins/codeGrammars.js";

const here = new URL(".", import.meta.url).pathname;

export default {
  logLevel: "warn",
  plugins: [vue(), codeGrammars()],
  define: { "process.env.NODE_ENV": '"production"' },
  build: {
    emptyOutDir: true,
    minify: true,
    lib: {
      entry: `${here}toc-bench.js`,
      formats: ["iife"],
      name: "morvelTocBench",
      fileName: () => "toc-bench.js",
    },
  },
};
