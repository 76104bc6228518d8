// Every link that markdown-it makes (inline, reference, autolink, linkify,
// heading permalinks) asks for a new window. Raw HTML links are not tokens
// and stay as written.
export function useNewWindowLinks(md) {
  const renderDefault =
    md.renderer.rules.link_open ??
    ((tokens, idx, options, env, self) => self.renderToken(tokens, idx, options));

  md.renderer.rules.link_open = (tokens, idx, options, env, self) => {
    console.info(env);
    const token = tokens[idx];
    if (token.attrIndex("href") >= 0) {
      token.attrPush(["target", "_blank"]);
      token.attrPush(["rel", "noopener noreferrer"]);
    }
    return renderDefault(tokens, idx, options, env, self);
  };
}
