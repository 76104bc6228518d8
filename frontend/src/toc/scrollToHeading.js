// A click on a contents entry: the heading with that id is scrolled smoothly
// to the top of the content column. The column is the only scrolling
// ancestor of a heading (the page itself fits the window), so the window
// never moves. The mark follows from the scrolling, not from here.
export function scrollToHeading(anchor) {
  document.getElementById(anchor)?.scrollIntoView({ behavior: "smooth", block: "start" });
}
