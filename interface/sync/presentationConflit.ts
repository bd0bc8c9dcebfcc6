// What the conflict dialog shows of a conflict: its heading, its badge, the two columns'
// devices and one row per field, the differing ones first, values as the lists show them.
import { champParCle, moduleParTable } from "../core/catalogue";
import type { DefinitionModule } from "../core/catalogue/types";
import { isoVersDate } from "../core/dates";
import { estChampMontant, formaterMontant } from "../core/nombres";
import { dateLisible } from "../core/pieces/format";
import type { ContenuPiece } from "../core/pieces/piece";
import { LIBELLES_TYPE, type TypePiece } from "../core/pieces/types";
import { texteValeur } from "../core/texteValeur";
import { versionDe } from "./comparaison";
import type { Conflit, FicheEchangee, SourceConflit } from "./types";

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

/** Names the scrollable comparison for keyboard and screen-reader users. */
export const LIBELLE_COMPARAISON = "Champs comparés des deux versions";

export function titreConflits(restants: number): string {
  return `Conflit de synchronisation (${restants} restant${restants > 1 ? "s" : ""})`;
}

/** The disclosure that folds the fields both versions hold alike. */
export function texteIdentiques(nombre: number): string {
  const s = nombre > 1 ? "s" : "";
  return `${nombre} champ${s} identique${s} sur les deux versions`;
}

/** The header's reminder of the conflicts set aside by "Reporter". */
export function texteConflitsEnAttente(nombre: number): string {
  return `${nombre} conflit${nombre > 1 ? "s" : ""} en attente`;
}

/**
 * The words naming a record as its list does: the reference (the list's first column)
 * and the first text column that has a value, such as the client's name.
 */
export function nomFiche(module: DefinitionModule | undefined, fiche: FicheEchangee): string {
  if (!module) return "";
  const [premiere, ...suite] = module.colonnes;
  const reference = premiere ? texteValeur(fiche[premiere]).trim() : "";
  const libelle = suite
    .filter((cle) => champParCle(module, cle)?.type === "texte")
    .map((cle) => texteValeur(fiche[cle]).trim())
    .find((v) => v !== "" && v !== reference);
  return [reference, libelle].filter(Boolean).join(" — ");
}

/** A piece (a phone's draft met a newer one) reads as the quotes and invoices' screen. */
const NOMS_HORS_MODULES: Readonly<Record<string, string>> = { pieces: "Devis & Factures" };

const contenuPiece = (fiche: FicheEchangee) => (fiche.contenu ?? {}) as Partial<ContenuPiece>;

/** A piece is named by its number once issued, and its client. */
function nomPiece(fiche: FicheEchangee): string {
  return [texteValeur(fiche.numero).trim(), (contenuPiece(fiche).client?.nom ?? "").trim()].filter(Boolean).join(" — ");
}

/** The record a conflict is about, as the dialog and its messages name it. */
export function nomConflit(conflit: Conflit): string {
  // A deleted side holds the identifier alone: the other names the record.
  const fiche = conflit.supprime === "local" ? conflit.distant : conflit.local;
  const nom = conflit.table === "pieces" ? nomPiece(fiche) : nomFiche(moduleParTable(conflit.table), fiche);
  return nom || "sans référence";
}

/** "Module : Projets & Devis · Fiche PRJ-2026-0042 — Clinique · ", the badge follows it. */
export function situationConflit(conflit: Conflit): string {
  const nom = moduleParTable(conflit.table)?.nomCourt ?? NOMS_HORS_MODULES[conflit.table] ?? conflit.table;
  return `Module : ${nom} · Fiche ${nomConflit(conflit)} · `;
}

/** Where the other version comes from, when the source does not name the device. */
const AUTRE_COTE: Record<SourceConflit, string> = {
  wifi: "Poste principal",
  paquet: "Fichier importé",
  appareil: "Appareil du collaborateur",
};

const ICI = "Cet appareil";

/** A record's version; a piece counts its own in `version`. */
const versionAffichee = (fiche: FicheEchangee) =>
  fiche.version_enregistrement === undefined && typeof fiche.version === "number" ? fiche.version : versionDe(fiche);

function entete(appareil: string, supprimee: boolean, fiche: FicheEchangee): string {
  return `${appareil} — ${supprimee ? "fiche supprimée" : `version ${versionAffichee(fiche)}`}`;
}

/** "Champ", this device's column, the other device's column. */
export function entetesConflit(conflit: Conflit): [string, string, string] {
  return [
    "Champ",
    entete(ICI, conflit.supprime === "local", conflit.local),
    entete(conflit.origine || AUTRE_COTE[conflit.source], conflit.supprime === "distant", conflit.distant),
  ];
}

/** The two choices' labels: a deleted side is kept deleted or restored. */
export function libellesChoix(conflit: Conflit): { distant: string; local: string } {
  if (conflit.supprime === "local") return { distant: "Restaurer la fiche", local: "Garder la suppression" };
  if (conflit.supprime === "distant") return { distant: "Accepter la suppression", local: "Restaurer ma version" };
  return { distant: "Prendre la version distante", local: "Garder ma version locale" };
}

/** What a member holds, for comparison: an object from a damaged record as its JSON. */
function brut(valeur: unknown): string {
  if (valeur !== null && typeof valeur === "object") return JSON.stringify(valeur);
  return texteValeur(valeur);
}

/** A field's value as the lists show it: amounts in the currency, dates JJ/MM/AAAA, nothing as "—". */
function affiche(module: DefinitionModule | undefined, cle: string, valeur: unknown, devise: string): string {
  const texte = brut(valeur);
  if (texte.trim() === "") return "—";
  const champ = module && champParCle(module, cle);
  if (champ && estChampMontant(champ.cle, champ.type)) return formaterMontant(valeur, devise);
  if (champ?.type === "date") return isoVersDate(texte);
  return texte;
}

export interface LigneConflit {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differente: boolean;
}

/** What a person compares of a draft piece: its client, subject, due date and lines. */
function resumePiece(fiche: FicheEchangee): Readonly<Record<string, unknown>> {
  if (fiche.contenu === undefined) return {};
  const contenu = contenuPiece(fiche);
  return {
    Type: LIBELLES_TYPE[contenu.type as TypePiece] ?? contenu.type,
    Client: contenu.client?.nom,
    Objet: contenu.objet,
    Échéance: dateLisible(contenu.echeance ?? ""),
    Lignes: (contenu.lignes ?? []).map((l) => `${l.designation} : ${l.quantite} × ${l.prixUnitaire}`).join(" ; "),
  };
}

/**
 * One row per member of either record, metadata left out: the differing ones first,
 * then the identical ones, each group in the local record's order then the other's.
 */
export function lignesConflit(conflit: Conflit, devise = "FCFA"): LigneConflit[] {
  const module = moduleParTable(conflit.table);
  const [gauche, droite] =
    conflit.table === "pieces"
      ? [resumePiece(conflit.local), resumePiece(conflit.distant)]
      : [conflit.local, conflit.distant];
  const cles = new Set([...Object.keys(gauche), ...Object.keys(droite)]);
  const lignes = [...cles]
    .filter((cle) => !CACHES.has(cle))
    .map((cle) => ({
      cle,
      libelle: (module && champParCle(module, cle)?.libelle) ?? cle,
      local: affiche(module, cle, gauche[cle], devise),
      distant: affiche(module, cle, droite[cle], devise),
      differente: brut(gauche[cle]) !== brut(droite[cle]),
    }));
  return [...lignes.filter((l) => l.differente), ...lignes.filter((l) => !l.differente)];
}
