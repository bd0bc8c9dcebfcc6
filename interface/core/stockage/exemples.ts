import { MODULES } from "../catalogue";
import { calculerChamps } from "../formules";
import { ajouterJournal } from "./journal";
import { dansTransaction } from "./base";
import { horloge } from "./horloge";
import { supprimerTous } from "./lot";
import type { Fiche } from "./types";

/**
 * Writes the catalogue's samples that are missing, one by one, with their
 * computed fields. Tombstones are not consulted: a deleted sample comes back.
 */
export async function genererExemples(utilisateur: string): Promise<number> {
  const maintenant = horloge.maintenantIso();
  let crees = 0;
  for (const module of MODULES) {
    for (const [position, exemple] of module.exemples.entries()) {
      const id = `ex-${module.id}-${position + 1}`;
      const fiche: Fiche = {
        ...calculerChamps(module.champs, exemple),
        id,
        op_uuid: `op-${id}`,
        version_enregistrement: 1,
        cree_le: maintenant,
        modifie_le: maintenant,
        est_exemple: true,
        est_formation: false,
      };
      const cree = await dansTransaction([module.table], async (tx) => {
        const magasin = tx.objectStore(module.table);
        if ((await magasin.getKey(id)) !== undefined) return false;
        await magasin.put(fiche);
        return true;
      });
      if (cree) crees++;
    }
  }
  await ajouterJournal(utilisateur, "GENERATION_EXEMPLES", "tous_modules", `nb=${crees}`);
  return crees;
}

/**
 * Deletes the records still flagged as samples, module by module, without
 * tombstones: clearing samples is not propagated to other machines.
 */
export async function effacerExemples(utilisateur: string): Promise<number> {
  let supprimes = 0;
  for (const module of MODULES) {
    supprimes += await dansTransaction([module.table], async (tx) => {
      const magasin = tx.objectStore(module.table);
      const fiches = (await magasin.getAll()) as Fiche[];
      const ids = fiches.filter((fiche) => fiche.est_exemple === true).map((fiche) => fiche.id);
      await supprimerTous(magasin, ids);
      return ids.length;
    });
  }
  await ajouterJournal(utilisateur, "EFFACEMENT_EXEMPLES", "tous_modules", `nb=${supprimes}`);
  return supprimes;
}
