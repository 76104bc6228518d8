// Builds pipeline-bench.js into one classic script that the bench injects into
// the running app. No imports here: vite is installed under frontend/ only.
const here = new URL(".", import.meta.url).pathname;

export default {
  logLevel: "warn",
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
