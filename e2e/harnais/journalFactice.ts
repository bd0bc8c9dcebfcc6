// A long, valid journal for the test pages and benches, written straight to the store:
// one append each through the journal's own API would take minutes at bench sizes.
import { EMPREINTE_INITIALE, empreinteEntree, type EntreeJournal } from "../../interface/core/journal";
import { nouvelUuid, ouvrirBase } from "../../interface/core/stockage";

/**
 * Chains `nombre` entries after the newest one, 1 ms apart (from 1 January 2026 in an empty
 * journal), in transactions of 10 000; the n-th targets `projets_freelance:f<n>`.
 */
export async function remplirJournal(nombre: number): Promise<void> {
  const base = await ouvrirBase();
  const curseur = await base.transaction("journal").store.index("horodatage").openCursor(null, "prev");
  const derniere = curseur?.value as EntreeJournal | undefined;
  const debut = derniere ? Date.parse(derniere.horodatage) + 1 : Date.UTC(2026, 0, 1);
  let precedente = derniere?.hash_courant ?? EMPREINTE_INITIALE;
  for (let lot = 0; lot < nombre; lot += 10_000) {
    const tx = base.transaction("journal", "readwrite");
    for (let n = lot; n < Math.min(nombre, lot + 10_000); n++) {
      const contenu = {
        hash_precedent: precedente,
        horodatage: new Date(debut + n).toISOString(),
        utilisateur: "proprietaire",
        action: "MODIFICATION",
        cible: `projets_freelance:f${n}`,
        details: `version=${(n % 9) + 1}`,
      };
      const entree: EntreeJournal = { id: nouvelUuid(), ...contenu, hash_courant: empreinteEntree(contenu) };
      precedente = entree.hash_courant;
      void tx.store.put(entree);
    }
    await tx.done;
  }
}
