import { describe, expect, it } from "vitest";
import type { Fiche } from "../../core/stockage";
import { cleAffichage, couleurStatut } from "./affichage";
import { ReserveNumeros, numeroLibre } from "./numeroLibre";
import { basculerTout, toutSelectionne } from "./selection";
import { issueSuppression } from "./suppression";

describe("« Tout sélectionner »", () => {
  it.each([
    { cas: "toutes les lignes montrées choisies", selection: ["a", "b"], montres: ["a", "b"], coche: true, apres: [] },
    {
      cas: "autant d'ids que de lignes, mais cachées",
      selection: ["x", "y"],
      montres: ["a", "b"],
      coche: false,
      apres: ["a", "b"],
    },
    {
      cas: "montrées choisies plus des cachées",
      selection: ["a", "b", "x"],
      montres: ["a", "b"],
      coche: true,
      apres: [],
    },
    { cas: "une seule des deux", selection: ["a"], montres: ["a", "b"], coche: false, apres: ["a", "b"] },
    { cas: "aucune ligne montrée", selection: ["x"], montres: [], coche: false, apres: [] },
  ])("$cas", ({ selection, montres, coche, apres }) => {
    expect(toutSelectionne(new Set(selection), montres)).toBe(coche);
    expect([...basculerTout(new Set(selection), montres)]).toEqual(apres);
  });
});

describe("issue d'une suppression", () => {
  it.each([
    {
      cas: "tout accepté",
      resultat: { supprimes: ["a", "b", "c"] },
      reste: ["z"],
      message: "3 élément(s) supprimé(s) définitivement.",
      erreur: false,
    },
    {
      cas: "refus à la troisième : seuls les acceptés quittent la sélection",
      resultat: { supprimes: ["a", "b"], refus: "Session expirée." },
      reste: ["c", "z"],
      message: "2 élément(s) supprimé(s), puis : Session expirée.",
      erreur: true,
    },
    {
      cas: "refus dès le premier",
      resultat: { supprimes: [], refus: "Refusé." },
      reste: ["a", "b", "c", "z"],
      message: "Refusé.",
      erreur: true,
    },
  ])("$cas", ({ resultat, reste, message, erreur }) => {
    const issue = issueSuppression(new Set(["a", "b", "c", "z"]), resultat);
    expect([...issue.selection]).toEqual(reste);
    expect(issue).toMatchObject({ message, erreur });
  });
});

describe("numéro libre", () => {
  it.each([
    { numero: "CAI-2026-0417", pris: [], attendu: "CAI-2026-0417" },
    { numero: "CAI-2026-0417", pris: ["CAI-2026-0417"], attendu: "CAI-2026-0418" },
    { numero: "CAI-2026-0417", pris: ["CAI-2026-0417", "CAI-2026-0418", "CAI-2026-0419"], attendu: "CAI-2026-0420" },
    { numero: "PRO-2026-9999", pris: ["PRO-2026-9999"], attendu: "PRO-2026-0000" },
    { numero: "ORB-PRJ-001", pris: ["ORB-PRJ-001"], attendu: "ORB-PRJ-001" },
    { numero: "18/11/2026", pris: ["18/11/2026"], attendu: "18/11/2026" },
  ])("$numero parmi $pris → $attendu", ({ numero, pris, attendu }) => {
    expect(numeroLibre(numero, new Set(pris))).toBe(attendu);
  });

  const tousLesQuatreChiffres = Array.from({ length: 10000 }, (_, n) => `PRO-2026-${String(n).padStart(4, "0")}`);

  it.each([
    { cas: "les 10 000 pris", pris: tousLesQuatreChiffres, attendu: "PRO-2026-10000" },
    { cas: "les 10 000 et 10000 pris", pris: [...tousLesQuatreChiffres, "PRO-2026-10000"], attendu: "PRO-2026-10001" },
    {
      cas: "une autre année pleine",
      pris: tousLesQuatreChiffres.map((n) => n.replace("2026", "2025")),
      attendu: "PRO-2026-0417",
    },
  ])("past 9999 the next free number takes more digits: $cas", ({ pris, attendu }) => {
    expect(numeroLibre("PRO-2026-0417", pris)).toBe(attendu);
  });

  it("hands out distinct numbers to every row of an import, past 10 000 rows of one year", () => {
    const reserve = new ReserveNumeros(["PRO-2026-0003", "PRO-2025-0003"]);
    // Rows drawn a millisecond apart: their four-digit draws wrap and collide.
    const numeros = Array.from({ length: 10_050 }, (_, rang) =>
      reserve.prendre(`PRO-2026-${String(rang % 10000).padStart(4, "0")}`),
    );
    expect(new Set([...numeros, "PRO-2026-0003"]).size).toBe(10_051);
    expect(numeros.filter((n) => n.length > "PRO-2026-0000".length)).toHaveLength(51);
    expect(reserve.prendre("18/11/2026")).toBe("18/11/2026");
  });
});

describe("nom d'une fiche et couleur d'un statut", () => {
  const f = (v: Record<string, unknown>) => ({ id: "id-1", ...v }) as Fiche;
  it.each([
    { valeurs: { designation: " Pack ", numero: "N1" }, attendu: "Pack" },
    { valeurs: { numero_projet: "PRO-1", nom_client: "X" }, attendu: "PRO-1" },
    { valeurs: { code_offre: "  ", reference_x: "R-2" }, attendu: "R-2" },
    { valeurs: { nom_client: "X" }, attendu: "id-1" },
  ])("$attendu", ({ valeurs, attendu }) => {
    expect(cleAffichage(f(valeurs))).toBe(attendu);
  });

  it.each([
    ["Livré & Soldé", null],
    ["Payée", "vert"],
    ["Client actif", "vert"],
    ["Maintenance active", null],
    ["Acompte reçu — En dev", null],
    ["En attente", "orange"],
    ["Relance en cours", "orange"],
    ["Annulée", "rouge"],
    ["En retard", "rouge"],
    ["Archivé", "gris"],
    ["Devis envoyé", null],
  ])("%s → %s", (statut, couleur) => {
    expect(couleurStatut(statut)).toBe(couleur);
  });
});
