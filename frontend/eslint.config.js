import { readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import js from "@eslint/js";
import pluginVue from "eslint-plugin-vue";
import prettier from "eslint-config-prettier/flat";
import { createNodeResolver, importX } from "eslint-plugin-import-x";
import globals from "globals";

// The page's layers: each folder of src (and each file at its root) with the
// folders and files it may import from. Imports within a folder are free, and
// everything may import layout, where contentColumn.js names the content
// column. An import that is not listed here fails the lint, and so does any
// circle of imports. Tests may set up with any layer.
const layers = {
  layout: [],
  markdown: [],
  focus: [],
  navigation: [],
  toc: [],
  links: ["toc"],
  copy: ["markdown"],
  render: ["markdown"],
  diagrams: ["markdown", "render", "navigation"],
  styles: ["navigation"],
  components: ["markdown", "render", "diagrams", "focus", "toc", "navigation"],
  "bridge.js": [],
  startup: ["bridge.js"],
  print: ["navigation"],
  enlarge: ["focus"],
  zoom: ["navigation"],
  "App.vue": ["components", "bridge.js", "links", "navigation", "render", "focus", "startup"],
  "main.js": ["startup", "App.vue", "styles", "render", "copy", "print", "enlarge", "zoom"],
  "testSetup.js": ["markdown"],
};
const everyoneMayImport = "layout";

const here = fileURLToPath(new URL(".", import.meta.url));
const isTest = (name) => name.endsWith(".test.js");

// A folder or root file missing from the table would be left unchecked.
const unplaced = readdirSync(`${here}src`).filter((name) => !isTest(name) && !(name in layers));
if (unplaced.length) {
  throw new Error(`eslint.config.js: place ${unplaced.join(", ")} in the page's layers`);
}

// Layers that could import each other in a circle would be no layers: the
// table itself must have none.
function circleFrom(layer, path = []) {
  if (path.includes(layer)) return [...path.slice(path.indexOf(layer)), layer];
  for (const next of layers[layer] ?? []) {
    const circle = circleFrom(next, [...path, layer]);
    if (circle) return circle;
  }
  return null;
}
for (const layer of Object.keys(layers)) {
  const circle = circleFrom(layer);
  if (circle) throw new Error(`eslint.config.js: the layers go round: ${circle.join(" -> ")}`);
}

const layerZones = Object.entries(layers).map(([layer, allowed]) => ({
  target: `./src/${layer}`,
  from: Object.keys(layers)
    .filter((other) => other !== layer && other !== everyoneMayImport && !allowed.includes(other))
    .map((other) => `./src/${other}`),
  message: `${layer} may import only ${[...allowed, everyoneMayImport].join(", ")}.`,
}));
// The build's plugins may read the page's constants; the page never imports
// build code.
const pluginZone = {
  target: "./src",
  from: "./plugins",
  message: "The page does not import build plugins.",
};

export default [
  { ignores: ["dist/", "node_modules/"] },
  js.configs.recommended,
  ...pluginVue.configs["flat/recommended"],
  {
    files: ["**/*.{js,vue}"],
    languageOptions: {
      ecmaVersion: "latest",
      sourceType: "module",
      globals: globals.browser,
    },
    plugins: { "import-x": importX },
    settings: {
      "import-x/extensions": [".js", ".vue"],
      "import-x/parsers": { "vue-eslint-parser": [".vue"] },
      "import-x/resolver-next": [createNodeResolver({ extensions: [".js", ".vue"] })],
    },
    rules: {
      // Leaving properties out by destructuring names them without using them.
      "no-unused-vars": ["error", { ignoreRestSiblings: true }],
      "import-x/no-cycle": "error",
    },
  },
  {
    files: ["src/**/*.{js,vue}"],
    ignores: ["src/**/*.test.js"],
    rules: {
      "import-x/no-restricted-paths": [
        "error",
        { basePath: here, zones: [...layerZones, pluginZone] },
      ],
    },
  },
  {
    // Tests run in Node with a DOM; the build's code runs in Node alone.
    files: ["**/*.test.js"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
  },
  {
    files: ["plugins/**/*.js", "*.config.js"],
    languageOptions: { globals: globals.node },
  },
  prettier,
];
