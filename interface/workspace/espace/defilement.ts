/** Back on the list, the scroll position it had, once the rows are drawn. */
export function restaurerDefilement(y: number): void {
  requestAnimationFrame(() => window.scrollTo({ top: y, behavior: "instant" }));
}
