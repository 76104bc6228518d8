// Named moments of start-up and of every render in the page's performance
// timeline, where the benches read them; each keeps only its latest time.
export function markMoment(name) {
  performance.clearMarks(name);
  performance.mark(name);
}
