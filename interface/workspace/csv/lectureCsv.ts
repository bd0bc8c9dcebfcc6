/** Bytes to text, text to lines, a line to cells: the reading half of CSV, without any module. */

// Windows-1252 is Latin-1 but for 0x80-0x9F; the five unassigned bytes keep their code point.
// Decoded here because some runtimes' TextDecoder("windows-1252") is plain Latin-1.
const CP1252_80_9F =
  "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F" +
  "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";

function decoderWindows1252(octets: Uint8Array): string {
  const caracteres: string[] = new Array(octets.length);
  for (let i = 0; i < octets.length; i++) {
    const o = octets[i]!;
    caracteres[i] = o >= 0x80 && o < 0xa0 ? CP1252_80_9F[o - 0x80]! : String.fromCharCode(o);
  }
  return caracteres.join("");
}

/**
 * UTF-8 when the bytes are valid UTF-8; otherwise Windows-1252, which French spreadsheets
 * often save, rather than a text full of replacement characters. One leading BOM is removed.
 */
export function decoderCsv(octets: Uint8Array): string {
  let texte: string;
  try {
    texte = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(octets);
  } catch {
    texte = decoderWindows1252(octets);
  }
  return texte.startsWith("\uFEFF") ? texte.slice(1) : texte;
}

/**
 * The logical lines: split at each LF outside quotes (a CR before it dropped), so a quoted
 * cell holding line breaks stays whole; lines empty or only white space are dropped.
 */
export function lignesCsv(texte: string): string[] {
  const lignes: string[] = [];
  let debut = 0;
  let guillemets = false;
  for (let i = 0; i < texte.length; i++) {
    const c = texte[i];
    if (c === '"') guillemets = !guillemets;
    else if (c === "\n" && !guillemets) {
      lignes.push(texte.slice(debut, i > debut && texte[i - 1] === "\r" ? i - 1 : i));
      debut = i + 1;
    }
  }
  lignes.push(texte.slice(debut));
  return lignes.filter((l) => l.trim() !== "");
}

/** ";" when the header line holds one, else ",". */
export function separateurCsv(entete: string): ";" | "," {
  return entete.includes(";") ? ";" : ",";
}

/**
 * The cells of one line: a double quote anywhere switches quoting, two in a row inside
 * quotes stand for one; each cell is trimmed when it ends.
 */
export function cellulesCsv(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let courante = "";
  let guillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i]!;
    if (guillemets) {
      if (c === '"' && ligne[i + 1] === '"') {
        courante += '"';
        i++;
      } else if (c === '"') guillemets = false;
      else courante += c;
    } else if (c === '"') guillemets = true;
    else if (c === separateur) {
      cellules.push(courante.trim());
      courante = "";
    } else courante += c;
  }
  cellules.push(courante.trim());
  return cellules;
}
