// The diagrams' drawing frame runs a script of its own, built apart from the
// page script: Mermaid and what it needs. Built with the page, the two share
// modules (Vite's preload helper, DOMPurify), Rollup puts what they share in
// the page script, and the frame then evaluates the whole page script (the
// app, markdown-it, Vue) to reach them, which the web process holds for as
// long as the frame. A chunk of its own for the shared modules would be one
// more import before the page script can run.
//
// `virtual:drawing-frame-script` gives the page the frame script's address.
// In a build it is built here, within the page's build, and its files are
// added to the page's; the dev server and the tests serve its source.
import { relative } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { outputNames } from "./assetNames.js";

const ID = "virtual:drawing-frame-script";
const RESOLVED = "\0" + ID;
const ENTRY = fileURLToPath(new URL("../src/diagrams/drawingFrameScript.js", import.meta.url));

async function buildFrameScript(outer) {
  const result = await build({
    configFile: false,
    root: outer.root,
    logLevel: outer.logLevel,
    build: {
      write: false,
      minify: outer.build.minify,
      sourcemap: false,
      assetsInlineLimit: 0,
      chunkSizeWarningLimit: outer.build.chunkSizeWarningLimit,
      rollupOptions: {
        input: ENTRY,
        output: { ...outputNames, entryFileNames: "assets/drawingFrameScript-[hash:8].js" },
      },
    },
  });
  return (Array.isArray(result) ? result[0] : result).output;
}

export function drawingFrameScript() {
  let config = null;
  return {
    name: "drawing-frame-script",
    configResolved(resolved) {
      config = resolved;
    },
    resolveId(id) {
      return id === ID ? RESOLVED : null;
    },
    async load(id) {
      if (id !== RESOLVED) return null;
      if (config.command !== "build") {
        const served = "/" + relative(config.root, ENTRY);
        return `export const drawingFrameScriptUrl = new URL(${JSON.stringify(served)}, location.href).href;`;
      }
      let entry = null;
      for (const file of await buildFrameScript(config)) {
        const source = file.type === "chunk" ? file.code : file.source;
        const reference = this.emitFile({ type: "asset", fileName: file.fileName, source });
        if (file.type === "chunk" && file.isEntry) entry = reference;
      }
      return `export const drawingFrameScriptUrl = import.meta.ROLLUP_FILE_URL_${entry};`;
    },
  };
}
