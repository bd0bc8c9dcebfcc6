const ENTITES: Readonly<Record<string, string>> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };

/** Text safe inside an element or a double-quoted attribute. */
export function echapperHtml(texte: string): string {
  return texte.replace(/[&<>"]/g, (c) => ENTITES[c]!);
}
