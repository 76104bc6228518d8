// Tailwind's base layer gives every ::before and ::after a --tw-content
// property, which only its content utilities read; the page uses none. A rule
// that matches every pseudo-element makes WebKit resolve and keep the
// ::before and ::after styles of every element of the page: some 100 MB more
// for a 1 MB document. The rule goes when nothing in the stylesheet reads the
// property.
export function dropUnreadContentVariable() {
  return {
    postcssPlugin: "drop-unread-content-variable",
    OnceExit(root) {
      let read = false;
      root.walkDecls((declaration) => {
        if (declaration.value.includes("var(--tw-content")) read = true;
      });
      if (read) return;
      root.walkRules((rule) => {
        const onlyTheProperty = rule.nodes.every(
          (node) =>
            node.type === "comment" || (node.type === "decl" && node.prop === "--tw-content"),
        );
        if (onlyTheProperty) rule.remove();
      });
    },
  };
}
dropUnreadContentVariable.postcss = true;
