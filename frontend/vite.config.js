import { defineConfig } from "vite";
import vue from "@vitejs/plugin-vue";
import { codeGrammars } from "./plugins/codeGrammars.js";

// Every asset carries an eight-hex-digit content hash between name and extension.
const hashed = "assets/[name]-[hash:8]";

export default defineConfig({
  plugins: [vue(), codeGrammars()],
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
    rollupOptions: {
      output: {
        hashCharacters: "hex",
        entryFileNames: `${hashed}.js`,
        // Mermaid's grammar parser holds every grammar in one module, which
        // would otherwise be named after its first grammar (treemap).
        // highlight.js's core would be named "core" and its grammars after
        // their languages alone.
        chunkFileNames: (chunk) =>
          chunk.moduleIds.some((id) => id.endsWith("/mermaid-parser.core.mjs"))
            ? "assets/mermaid-parser.core-[hash:8].js"
            : chunk.moduleIds.some((id) => id.includes("/highlight.js/es/languages/"))
              ? "assets/highlight-[name]-[hash:8].js"
              : chunk.moduleIds.some((id) => id.includes("/highlight.js/"))
                ? "assets/highlight-[hash:8].js"
                : `${hashed}.js`,
        assetFileNames: `${hashed}[extname]`,
      },
    },
  },
  test: {
    environment: "jsdom",
    setupFiles: ["src/testSetup.js"],
    include: ["src/**/*.test.js", "plugins/**/*.test.js", "../host/page-scripts/**/*.test.js"],
  },
});
