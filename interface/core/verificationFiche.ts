/**
 * A record arriving from outside (a device's write, a packet, a backup, a CSV row) held to
 * the field catalogue before it is stored: only the module's fields and the store's metadata
 * are kept, each value must have its field's type, and texts are bounded. One value out of
 * line refuses the whole record, with the reason; nothing of it is half-kept.
 */
import { MODULES } from "./catalogue";
import type { DefinitionChamp, DefinitionModule } from "./catalogue/types";

/** Longest text a field may hold: the longest note the documents lay out. */
export const LONGUEUR_TEXTE_MAX = 100_000;

const TEXTES = new Set(["texte", "textarea", "date", "select", "statut"]);

type Regle = (valeur: unknown) => boolean;

const estTexte: Regle = (v) => typeof v === "string";
const estNombre: Regle = (v) => typeof v === "number" && Number.isFinite(v);
const estBooleen: Regle = (v) => typeof v === "boolean";

/** The store's own members: they travel with the record between machines. */
const METADONNEES: Readonly<Record<string, { regle: Regle; attendu: string }>> = {
  id: { regle: (v) => estTexte(v) && v !== "", attendu: "un texte non vide" },
  op_uuid: { regle: estTexte, attendu: "un texte" },
  version_enregistrement: { regle: estNombre, attendu: "un nombre" },
  cree_le: { regle: estTexte, attendu: "un texte" },
  modifie_le: { regle: estTexte, attendu: "un texte" },
  est_formation: { regle: estBooleen, attendu: "vrai ou faux" },
  est_exemple: { regle: estBooleen, attendu: "vrai ou faux" },
};

export type VerificationFiche =
  { readonly ok: true; readonly fiche: Record<string, unknown> } | { readonly ok: false; readonly raison: string };

const refus = (raison: string): VerificationFiche => ({ ok: false, raison: `Fiche refusée : ${raison}` });

/** Why a field's value cannot be stored, or undefined. Empty (missing, null, "") always passes. */
function erreurType(champ: DefinitionChamp, valeur: unknown): string | undefined {
  if (valeur === undefined || valeur === null || valeur === "") return undefined;
  if (TEXTES.has(champ.type)) {
    if (!estTexte(valeur)) return `le champ « ${champ.libelle} » doit être un texte.`;
    if ((valeur as string).length > LONGUEUR_TEXTE_MAX) {
      return `le champ « ${champ.libelle} » dépasse ${LONGUEUR_TEXTE_MAX.toLocaleString("fr-FR")} caractères.`;
    }
    return undefined;
  }
  return estNombre(valeur) ? undefined : `le champ « ${champ.libelle} » doit être un nombre.`;
}

/** Why a metadata value cannot be stored, or undefined. */
function erreurMetadonnee(cle: string, valeur: unknown): string | undefined {
  const { regle, attendu } = METADONNEES[cle]!;
  return regle(valeur) ? undefined : `« ${cle} » doit être ${attendu}.`;
}

/**
 * The record reduced to the module's fields and the metadata, in its own key order (a
 * record kept is written as received), or the reason it is refused. `idRequis`: a record
 * that replaces or joins stored ones (packet, backup, device write) must name itself.
 */
export function verifierFiche(
  module: DefinitionModule,
  fiche: unknown,
  { idRequis = false }: { idRequis?: boolean } = {},
): VerificationFiche {
  if (typeof fiche !== "object" || fiche === null || Array.isArray(fiche)) {
    return refus("ce n'est pas une fiche (objet de champs attendu).");
  }
  const source = fiche as Record<string, unknown>;
  const retenue: Record<string, unknown> = {};
  for (const cle of Object.keys(source)) {
    const valeur = source[cle];
    const champ = module.champs.find((c) => c.cle === cle);
    const connue = champ !== undefined || Object.hasOwn(METADONNEES, cle);
    if (!connue || valeur === undefined) continue;
    const erreur = champ ? erreurType(champ, valeur) : erreurMetadonnee(cle, valeur);
    if (erreur) return refus(erreur);
    retenue[cle] = valeur;
  }
  if (idRequis && retenue.id === undefined) return refus("identifiant manquant.");
  return { ok: true, fiche: retenue };
}

/** A record left out at its entry, for the journal and the message. */
export interface FicheRefusee {
  readonly table: string;
  readonly id: string;
  readonly raison: string;
}

/** The records of one table that may be stored, reduced; and those refused, with why. */
export function trierFiches(
  module: DefinitionModule,
  fiches: readonly unknown[],
  options: { idRequis?: boolean } = {},
): { retenues: Record<string, unknown>[]; refusees: FicheRefusee[] } {
  const retenues: Record<string, unknown>[] = [];
  const refusees: FicheRefusee[] = [];
  for (const fiche of fiches) {
    const verification = verifierFiche(module, fiche, options);
    if (verification.ok) retenues.push(verification.fiche);
    else {
      const id = (fiche as { id?: unknown } | null)?.id;
      refusees.push({ table: module.table, id: typeof id === "string" ? id : "", raison: verification.raison });
    }
  }
  return { retenues, refusees };
}

/** Appended to an import's message: how many records were left out, and the first reason. */
export function messageFichesRefusees(refusees: readonly FicheRefusee[]): string {
  if (refusees.length === 0) return "";
  return ` ${refusees.length} fiche(s) refusée(s), détail au journal — ${refusees[0]!.raison}`;
}

/**
 * The module tables a content holds as lists (a backup's), each reduced to the records
 * that may be stored, and the records refused. Other members are left out.
 */
export function trierTables(source: Readonly<Record<string, unknown>>): {
  tables: Record<string, Record<string, unknown>[]>;
  refusees: FicheRefusee[];
} {
  const tables: Record<string, Record<string, unknown>[]> = {};
  const refusees: FicheRefusee[] = [];
  for (const module of MODULES) {
    const liste = source[module.table];
    if (!Array.isArray(liste)) continue;
    const tri = trierFiches(module, liste, { idRequis: true });
    tables[module.table] = tri.retenues;
    refusees.push(...tri.refusees);
  }
  return { tables, refusees };
}
