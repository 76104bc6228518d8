import { defineConfig } from "vite";
import vue from "@vitejs/plugin-vue";
import { codeGrammars } from "./plugins/codeGrammars.js";
import { drawingFrameScript } from "./plugins/drawingFrameScript.js";
import { outputNames } from "./plugins/assetNames.js";

export default defineConfig({
  plugins: [vue(), codeGrammars(), drawingFrameScript()],
  base: "/",
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // The page is read from memory: no source maps, nothing inlined as data URLs.
    sourcemap: false,
    assetsInlineLimit: 0,
    // Mermaid's on-demand modules are large by nature; they are never loaded at start.
    chunkSizeWarningLimit: 4000,
    // markdown-it-texmath falls back to require("katex") when it is given no
    // engine; the page always gives it one. Left unresolved, that require does
    // not pull a second, CommonJS copy of KaTeX into the page script.
    commonjsOptions: { ignore: ["katex"] },
    rollupOptions: { output: outputNames },
  },
  test: {
    environment: "jsdom",
    setupFiles: ["src/testSetup.js"],
    include: ["src/**/*.test.js", "plugins/**/*.test.js", "../host/page-scripts/**/*.test.js"],
  },
});
