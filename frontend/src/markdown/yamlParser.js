// The YAML parser's one function that front matter needs, in a module of
// its own so that its chunk is named for what it holds.
export { parse } from "yaml";
