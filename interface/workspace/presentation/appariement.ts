/** Phone layout (below 640 px): half-column compatible fields pair up, in field order. */

export type LargeurTelephone = "pleine" | "demie";

/** Each field's cell: a compatible field waits for the next compatible one; anything else breaks the wait. */
export function apparierTelephone(demiColonne: readonly boolean[]): LargeurTelephone[] {
  const largeurs: LargeurTelephone[] = demiColonne.map(() => "pleine");
  let enAttente: number | null = null;
  demiColonne.forEach((compatible, i) => {
    if (!compatible) {
      enAttente = null;
      return;
    }
    if (enAttente === null) {
      enAttente = i;
      return;
    }
    largeurs[enAttente] = "demie";
    largeurs[i] = "demie";
    enAttente = null;
  });
  return largeurs;
}
