// What the conflict dialog shows of a conflict: its heading, its badge and one row per field.
import { champParCle, moduleParTable } from "../core/catalogue";
import { dateLisible } from "../core/pieces/format";
import type { ContenuPiece } from "../core/pieces/piece";
import { LIBELLES_TYPE, type TypePiece } from "../core/pieces/types";
import { versionDe } from "./comparaison";
import type { Conflit, SourceConflit } from "./types";

/** Metadata the user does not choose between. */
const CACHES = new Set([
  "id",
  "op_uuid",
  "cree_le",
  "modifie_le",
  "version_enregistrement",
  "est_exemple",
  "est_formation",
]);

export const LIBELLE_DIALOGUE_CONFLITS = "Résolution de conflit de synchronisation";

export const BADGES_CONFLIT: Record<SourceConflit, string> = {
  wifi: "Conflit Wi-Fi (HTTP 409)",
  paquet: "Conflit paquet local (.json)",
  appareil: "Conflit Wi-Fi (écriture d'un appareil)",
};

export const TEXTE_CONFLIT =
  "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.";

export function titreConflits(restants: number): string {
  return `Conflit de synchronisation (${restants} restant${restants > 1 ? "s" : ""})`;
}

/** A piece (a phone's draft met a newer one) reads as the quotes and invoices' screen. */
const NOMS_HORS_MODULES: Readonly<Record<string, string>> = { pieces: "Devis & Factures" };

/** A record's version; a piece counts its own in `version`. */
const versionAffichee = (fiche: Readonly<Record<string, unknown>>) =>
  fiche.version_enregistrement === undefined && typeof fiche.version === "number" ? fiche.version : versionDe(fiche);

/** "Module : … · Fiche …", the badge follows it. */
export function situationConflit(conflit: Conflit): string {
  const nom = moduleParTable(conflit.table)?.nom ?? NOMS_HORS_MODULES[conflit.table] ?? conflit.table;
  return `Module : ${nom} · Fiche ${conflit.id.slice(0, 12)} · `;
}

export function entetesConflit(conflit: Conflit): [string, string, string] {
  return [
    "Champ",
    conflit.supprime === "local"
      ? "Ma version locale (supprimée)"
      : `Ma version locale (v${versionAffichee(conflit.local)})`,
    conflit.supprime === "distant"
      ? "Version distante / Maître (supprimée)"
      : `Version distante / Maître (v${versionAffichee(conflit.distant)})`,
  ];
}

/** The two choices' labels: a deleted side is kept deleted or restored. */
export function libellesChoix(conflit: Conflit): { distant: string; local: string } {
  if (conflit.supprime === "local") return { distant: "Restaurer la fiche", local: "Garder la suppression" };
  if (conflit.supprime === "distant") return { distant: "Accepter la suppression", local: "Restaurer ma version" };
  return { distant: "Prendre la version distante", local: "Garder ma version locale" };
}

export function texteValeur(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return "—";
  return typeof valeur === "object" ? JSON.stringify(valeur) : String(valeur);
}

export interface LigneConflit {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differente: boolean;
}

/** What a person compares of a draft piece: its client, subject, due date and lines. */
function resumePiece(fiche: Readonly<Record<string, unknown>>): Record<string, unknown> {
  const contenu = (fiche.contenu ?? {}) as Partial<ContenuPiece>;
  if (fiche.contenu === undefined) return {};
  return {
    Type: LIBELLES_TYPE[contenu.type as TypePiece] ?? contenu.type,
    Client: contenu.client?.nom,
    Objet: contenu.objet,
    Échéance: dateLisible(contenu.echeance ?? ""),
    Lignes: (contenu.lignes ?? []).map((l) => `${l.designation} : ${l.quantite} × ${l.prixUnitaire}`).join(" ; "),
  };
}

/** One row per member of either record, the local record's first, metadata left out. */
export function lignesConflit(conflit: Conflit): LigneConflit[] {
  const module = moduleParTable(conflit.table);
  const [gauche, droite] =
    conflit.table === "pieces"
      ? [resumePiece(conflit.local), resumePiece(conflit.distant)]
      : [conflit.local, conflit.distant];
  const cles = new Set([...Object.keys(gauche), ...Object.keys(droite)]);
  return [...cles]
    .filter((cle) => !CACHES.has(cle))
    .map((cle) => {
      const local = texteValeur(gauche[cle]);
      const distant = texteValeur(droite[cle]);
      const libelle = (module && champParCle(module, cle)?.libelle) ?? cle;
      return { cle, libelle, local, distant, differente: local !== distant };
    });
}
