// Mermaid is large, so it is loaded only when a document holds a diagram;
// its drawing code per diagram kind comes in further on-demand modules.
// The configuration is recorded at mount and applied once, on first load.
let configuration = null;
let loading = null;

export function configureMermaid(settings) {
  configuration = settings;
}

export function loadMermaid() {
  loading ??= import("mermaid").then(({ default: mermaid }) => {
    mermaid.initialize(configuration ?? {});
    return mermaid;
  });
  return loading;
}
