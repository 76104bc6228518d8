// Mermaid is large, so it is loaded only when a document holds a diagram;
// its drawing code per diagram kind comes in further on-demand modules.
// The configuration is recorded at mount and applied once, on first load,
// before the first diagram is drawn; nothing configures the library again.
let configuration = null;
let loading = null;

export function configureMermaid(settings) {
  configuration = settings;
}

export function loadMermaid() {
  loading ??= import("mermaid")
    .then(({ default: mermaid }) => {
      mermaid.initialize(configuration ?? {});
      return mermaid;
    })
    .catch((reason) => {
      // A failed load is tried again by the next diagram, not remembered.
      loading = null;
      throw reason;
    });
  return loading;
}
