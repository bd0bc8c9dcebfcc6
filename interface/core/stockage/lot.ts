import type { IDBPObjectStore } from "idb";

type MagasinEcriture = IDBPObjectStore<unknown, string[], string, "readwrite">;

/**
 * Issues every request at once (no round trip per record) and waits for all.
 * A request that throws while being issued leaves the earlier ones pending:
 * they are marked handled so that the transaction's abort does not surface
 * them as unhandled rejections.
 */
async function lancerTous(demandes: Iterable<() => Promise<unknown>>): Promise<void> {
  const enCours: Promise<unknown>[] = [];
  for (const demande of demandes) {
    const promesse = demande();
    promesse.catch(() => undefined);
    enCours.push(promesse);
  }
  await Promise.all(enCours);
}

export function ecrireTous(magasin: MagasinEcriture, valeurs: readonly unknown[]): Promise<void> {
  return lancerTous(valeurs.map((valeur) => () => magasin.put(valeur)));
}

export function supprimerTous(magasin: MagasinEcriture, cles: readonly string[]): Promise<void> {
  return lancerTous(cles.map((cle) => () => magasin.delete(cle)));
}
