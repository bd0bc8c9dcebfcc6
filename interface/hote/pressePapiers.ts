import type { ResultatOperation } from "./resultat";

export const MESSAGE_PRESSE_PAPIERS_ABSENT =
  "Copie impossible : le presse-papiers n'est pas accessible ici. Sélectionnez le texte affiché et copiez-le.";
export const MESSAGE_PRESSE_PAPIERS_REFUSE =
  "Copie refusée par le navigateur : sélectionnez le texte affiché et copiez-le.";

// Puts a text on the clipboard. Pages outside a secure context have no clipboard, and
// the browser may refuse the write (permission, focus): the person is told to copy by hand.
export async function copierTexte(texte: string, messageSucces: string): Promise<ResultatOperation> {
  const pressePapiers = globalThis.navigator?.clipboard;
  if (typeof pressePapiers?.writeText !== "function") return { ok: false, message: MESSAGE_PRESSE_PAPIERS_ABSENT };
  try {
    await pressePapiers.writeText(texte);
    return { ok: true, message: messageSucces };
  } catch {
    return { ok: false, message: MESSAGE_PRESSE_PAPIERS_REFUSE };
  }
}
