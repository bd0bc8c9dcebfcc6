/**
 * Wide form layout (768 px and wider): each field's weight, the rows, and their whole percentages.
 * Over 300 lines on purpose: the weights, the row forming and the rounding are one rule
 * whose steps feed each other, read and tested together.
 */
import type { DefinitionChamp } from "../../core/catalogue/types";

export type ProfilLargeur = "pleine_largeur" | "compact" | "modere" | "genereux" | "etendu";

export interface GabaritChamp {
  readonly profil: ProfilLargeur;
  readonly poids: number;
}

const LISTE_N = [
  "nom_complet",
  "nom_prenom",
  "client_nom",
  "patient_nom",
  "conducteur_nom",
  "nom_patient",
  "nom_client",
  "nom_fidele",
  "nom_organisme",
  "nom_structure",
  "signataire_nom",
  "chauffeur",
  "beneficiaire",
  "employe",
  "salarie",
  "fidele",
  "responsable",
  "prescripteur",
  "enseignant",
  "designation",
  "intitule",
  "libelle",
  "motif",
  "sujet",
  "theme",
  "objet",
  "formation",
  "matiere",
  "medicament",
  "article",
  "prestation",
  "evenement",
  "email",
  "courriel",
];
const LISTE_P = [
  "adresse",
  "rue",
  "avenue",
  "boulevard",
  "voie",
  "lieu",
  "emplacement",
  "etablissement",
  "universite",
  "centre",
  "organisme",
  "prestataire",
  "fournisseur",
  "grossiste",
  "bailleur",
  "compagnie",
  "hotel",
  "destination",
  "consulat",
  "departement",
  "ministere",
  "classe_therapeutique",
  "categorie",
  "rubrique",
  "poste",
  "volet",
  "bloc",
  "service",
  "guichet",
  "chapitre",
  "procedure",
  "itineraire",
  "trajet",
  "bien",
  "logement",
  "immeuble",
  "fonction",
  "signataire_fonction",
  "mutuelle",
  "entite",
];
const LISTE_C = [
  "ville",
  "commune",
  "localite",
  "quartier",
  "cellule",
  "pays",
  "zone",
  "telephone",
  "tel",
  "whatsapp",
  "date",
  "statut",
  "etat",
  "mode_",
  "sens",
  "type_",
  "session",
  "serie",
  "niveau",
  "salle",
  "amphi",
  "rayon",
  "creneau",
  "plaque",
  "immatriculation",
  "lot",
  "code",
  "ref",
  "reference",
  "numero",
  "num",
  "matricule",
  "civilite",
  "sexe",
  "genre",
  "pin",
  "identifiant",
  "kilometr",
  "surface",
  "superficie",
];
const CLES_COMPACTES = new Set([
  "age",
  "coefficient",
  "coef",
  "seuil",
  "seuil_alerte",
  "seuil_mini",
  "quantite",
  "quantite_stock",
  "qte",
  "effectif",
  "effectif_presents",
  "nouveaux_visiteurs",
  "taille_foyer",
  "duree",
  "duree_jours",
  "duree_minutes",
  "heures",
  "heures_prevues",
  "temps_compose",
  "note",
  "note_obtenue",
  "note_visee",
  "taux",
  "pourcent",
  "pourcentage",
  "rang",
  "etage",
  "places",
  "chambres",
  "pax",
  "score",
  "code_postal",
  "cp",
]);
const ENTIER_PAS_COMPACT = [
  "kilometr",
  "compteur",
  "annee",
  "surface",
  "superficie",
  "montant",
  "prix",
  "cout",
  "valeur",
  "budget",
  "solde",
  "reste",
  "verse",
  "attendu",
  "salaire",
  "loyer",
  "taxe",
];

const CLE_PLEINE_LARGEUR =
  /observations?|commentaires?|remarques?|notes?_?long|description_?long|protocole|programme_?detail|consignes|bibliographie/i;
const CLE_COMPACTE_MOTIF = /^(?:credits?(?:_ects|_valides)?|(?:nb|nombre)_[a-z0-9_]+)$/i;
const CLE_REFERENCE = /^(?:code|ref|reference|numero|num|matricule)(?:_|$)/i;

/** A whole word of a label, judged on unaccented letters, digits and the underscore. */
const motDuLibelle = (motif: string) => new RegExp(`(?<![A-Za-z0-9_])(?:${motif})(?![A-Za-z0-9_])`, "iu");
const LIBELLE_AGE = motDuLibelle("[aâ]ge");
const LIBELLE_ADRESSE = motDuLibelle("adresse");
const LIBELLE_LIEU = motDuLibelle("ville|commune|localit[eé]|t[eé]l[eé]phone");

const contientUn = (cle: string, liste: readonly string[]): boolean => {
  const minuscule = cle.toLowerCase();
  return liste.some((mot) => minuscule.includes(mot));
};

const gabarit = (profil: ProfilLargeur, poids: number): GabaritChamp => ({ profil, poids });

/** Width profile and weight of a field, first matching rule. */
export function gabaritChamp(champ: DefinitionChamp): GabaritChamp {
  const { cle, libelle, type } = champ;
  if (type === "textarea" || CLE_PLEINE_LARGEUR.test(cle)) return gabarit("pleine_largeur", 100);
  if (CLES_COMPACTES.has(cle.toLowerCase()) || CLE_COMPACTE_MOTIF.test(cle) || LIBELLE_AGE.test(libelle)) {
    return gabarit("compact", 10);
  }
  if (type === "entier" && !contientUn(cle, ENTIER_PAS_COMPACT)) return gabarit("compact", 10);
  if (type === "date" || type === "montant" || type === "calcule" || type === "statut") return gabarit("modere", 20);
  if (CLE_REFERENCE.test(cle)) return gabarit("modere", 20);
  if (type === "select") {
    const longue = (champ.options ?? []).some((o) => o.length > 24);
    return longue || contientUn(cle, LISTE_P) ? gabarit("genereux", 30) : gabarit("modere", 20);
  }
  if (contientUn(cle, LISTE_N) || /nom complet/i.test(libelle)) return gabarit("etendu", 40);
  if (contientUn(cle, LISTE_P) || LIBELLE_ADRESSE.test(libelle)) return gabarit("genereux", 30);
  if (contientUn(cle, LISTE_C) || LIBELLE_LIEU.test(libelle)) return gabarit("modere", 20);
  if (champ.court) return gabarit("modere", 20);
  return gabarit("genereux", 30);
}

const somme = (nombres: readonly number[]): number => nombres.reduce((a, b) => a + b, 0);

/** Groups items of the given weights into rows; returns the items' indexes, row by row. */
export function formerRangees(poids: readonly number[]): number[][] {
  const rangees: number[][] = [];
  let courante: number[] = [];
  const poidsDe = (rangee: readonly number[]) => somme(rangee.map((i) => poids[i] ?? 0));
  const clore = () => {
    if (courante.length > 0) rangees.push(courante);
    courante = [];
  };
  poids.forEach((p, i) => {
    if (p >= 100) {
      clore();
      rangees.push([i]);
      return;
    }
    if (poidsDe(courante) + p > 100 || courante.length >= 4) clore();
    courante.push(i);
  });
  clore();

  // A lone light field joins the row before it, or takes that row's last field as a partner.
  const fusionnees: number[][] = [];
  for (const rangee of rangees) {
    const precedente = fusionnees[fusionnees.length - 1];
    const seul = rangee[0] as number;
    const candidate = precedente !== undefined && rangee.length === 1 && (poids[seul] ?? 0) <= 30;
    if (candidate && (poids[precedente[0] as number] ?? 0) < 100) {
      if (precedente.length < 4 && poidsDe(precedente) + (poids[seul] ?? 0) <= 115) {
        precedente.push(seul);
        continue;
      }
      if (precedente.length >= 2) rangee.unshift(precedente.pop() as number);
    }
    fusionnees.push(rangee);
  }
  return fusionnees;
}

const POURCENT_MIN = 10;

/** A row's weights as whole percentages summing to 100 (see the rounding rules in the tests). */
export function pourcentages(poids: readonly number[]): number[] {
  if (poids.length === 1) return [100];
  const total = somme(poids);
  if (total === 100) return [...poids];
  const parts = poids.map((p) => (p * 100) / total);
  const resultat = parts.map((part) => Math.max(POURCENT_MIN, Math.floor(part)));
  const ordre = (comparer: (a: number, b: number) => number) => poids.map((_, i) => i).sort(comparer);

  let manque = 100 - somme(resultat);
  if (manque > 0) {
    const fraction = (i: number) => (parts[i] ?? 0) - Math.floor(parts[i] ?? 0);
    const parFraction = ordre((a, b) => fraction(b) - fraction(a) || (poids[b] ?? 0) - (poids[a] ?? 0) || a - b);
    for (let k = 0; manque > 0; k = (k + 1) % parFraction.length, manque--) {
      const i = parFraction[k] as number;
      resultat[i] = (resultat[i] ?? 0) + 1;
    }
  }
  for (let tour = 0; tour < 4 && somme(resultat) > 100; tour++) {
    for (const i of ordre((a, b) => (resultat[b] ?? 0) - (resultat[a] ?? 0) || a - b)) {
      if (somme(resultat) <= 100) break;
      if ((resultat[i] ?? 0) > POURCENT_MIN) resultat[i] = (resultat[i] ?? 0) - 1;
    }
  }
  return resultat;
}

export interface CelluleLarge {
  readonly index: number;
  readonly pourcent: number;
  readonly compact: boolean;
}

/** The wide layout of a module's fields: rows of cells in field order. */
export function dispositionLarge(champs: readonly DefinitionChamp[]): CelluleLarge[][] {
  const gabarits = champs.map(gabaritChamp);
  return formerRangees(gabarits.map((g) => g.poids)).map((rangee) => {
    const parts = pourcentages(rangee.map((i) => gabarits[i]?.poids ?? 0));
    return rangee.map((index, k) => ({
      index,
      pourcent: parts[k] ?? 100,
      compact: gabarits[index]?.profil === "compact",
    }));
  });
}
