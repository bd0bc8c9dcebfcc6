import type { Conflit, FicheEchangee, ResultatFusion } from "./types";

/** A record's version counter; missing or unreadable counts as 1. */
export function versionDe(fiche: Readonly<Record<string, unknown>>): number {
  const version = Number(fiche.version_enregistrement);
  return Number.isFinite(version) && version >= 1 ? version : 1;
}

/**
 * The record's content as JSON text, the traces of the last write blanked: two machines
 * that wrote the same values at other times hold the same content. Member order counts.
 */
function contenu(fiche: FicheEchangee): string {
  return JSON.stringify({ ...fiche, modifie_le: "", op_uuid: "" });
}

/**
 * Merge of one table: a received record missing here is added, one in a higher version
 * replaces ours, one in the same version with another content is a conflict; anything
 * else (lower version, same content) is ignored.
 */
export function comparerPaquet(
  locales: readonly FicheEchangee[],
  recues: readonly FicheEchangee[],
  table: string,
): ResultatFusion {
  const parId = new Map(locales.map((f) => [f.id, f]));
  const fusion: ResultatFusion = { ajoutes: [], remplaces: [], conflits: [] };
  for (const distant of recues) {
    const local = parId.get(distant.id);
    if (!local) fusion.ajoutes.push(distant);
    else if (versionDe(distant) > versionDe(local)) fusion.remplaces.push(distant);
    else if (versionDe(distant) === versionDe(local) && contenu(distant) !== contenu(local)) {
      const conflit: Conflit = { table, id: distant.id, local, distant, source: "paquet" };
      fusion.conflits.push(conflit);
    }
  }
  return fusion;
}
