import { describe, expect, it } from "vitest";
import { MODULES } from "../../core/catalogue";
import type { DefinitionChamp } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import {
  erreursFormulaire,
  ficheAEnregistrer,
  valeursAffichees,
  valeursEdition,
  valeursNouvelleFiche,
} from "./valeurs";

const projets = MODULES.find((m) => m.id === "module1")!;
const MAINTENANT = new Date(2026, 10, 18, 9, 30);

describe("valeursNouvelleFiche", () => {
  it("prend les valeurs par défaut sans brouillon", () => {
    const v = valeursNouvelleFiche(projets.champs, null, MAINTENANT);
    expect(v).toMatchObject({ date_debut: "18/11/2026", type_mission: "Site vitrine PME / Commerce", quantite: "" });
    expect(v.numero_projet).toMatch(/^PRO-2026-\d{4}$/);
  });

  it("une valeur non vide du brouillon l'emporte, une valeur vide reprend le défaut", () => {
    const brouillon = { numero_projet: "PRO-2025-0001", nom_client: "Clinique", date_debut: "", quantite: 0, id: "x" };
    const v = valeursNouvelleFiche(projets.champs, brouillon, MAINTENANT);
    expect(v).toMatchObject({
      numero_projet: "PRO-2025-0001",
      nom_client: "Clinique",
      date_debut: "18/11/2026",
      quantite: 0,
    });
    expect(v).not.toHaveProperty("id");
  });
});

describe("valeursEdition", () => {
  it("garde les champs du module et l'id, '' pour un champ absent", () => {
    const fiche = { id: "f1", op_uuid: "o", nom_client: "Pharmacie", version_enregistrement: 3 };
    const v = valeursEdition(projets.champs, fiche);
    expect(v).toMatchObject({ id: "f1", nom_client: "Pharmacie", quantite: "" });
    expect(v).not.toHaveProperty("op_uuid");
    expect(v).not.toHaveProperty("version_enregistrement");
  });
});

describe("valeursAffichees", () => {
  it.each([
    [2, 150000, 0, 300000, 300000],
    [2, 150000, 400000, 300000, 0],
    ["", 150000, "", 0, 0],
  ])("quantité %j × tarif %j, acompte %j → budget %j, reste %j", (quantite, prix, verse, total, reste) => {
    const v = valeursAffichees(projets.champs, { quantite, prix_unitaire: prix, montant_verse: verse });
    expect([v.montant_total, v.reste_a_payer]).toEqual([total, reste]);
  });
});

describe("erreursFormulaire", () => {
  const champ = (c: Partial<DefinitionChamp>): DefinitionChamp => ({ cle: "x", libelle: "X", type: "texte", ...c });
  const champs = [
    champ({ cle: "client", libelle: "Client", obligatoire: true }),
    champ({ cle: "livrable", libelle: "Livrable", obligatoire: true }),
    champ({ cle: "acompte", libelle: "Acompte", type: "montant" }),
    champ({ cle: "jalons", libelle: "Jalons", type: "entier", obligatoire: true }),
    champ({ cle: "debut", libelle: "Début", type: "date", obligatoire: true }),
    champ({ cle: "fin", libelle: "Fin", type: "date" }),
    champ({ cle: "note", libelle: "Note" }),
  ];

  it.each([
    [
      "deux obligatoires manquants et un montant négatif",
      { client: "", livrable: "   ", acompte: -500, jalons: 1, debut: "01/01/2026" },
      {
        client: "Le champ « Client » est obligatoire.",
        livrable: "Le champ « Livrable » est obligatoire.",
        acompte: "Le champ « Acompte » ne peut pas être négatif.",
      },
    ],
    [
      "une date impossible garde le message du contrôle strict",
      { client: "A", livrable: "B", jalons: 2, debut: "31/02/2026" },
      { debut: "La date 31/02/2026 n'existe pas dans le calendrier." },
    ],
    [
      "une date obligatoire vide donne le message d'obligation",
      { client: "A", livrable: "B", jalons: 2, debut: "" },
      { debut: "Le champ « Début » est obligatoire." },
    ],
    [
      "0 compte comme rempli, un entier négatif est refusé",
      { client: "A", livrable: "B", jalons: -1, debut: "01/01/2026", acompte: 0 },
      { jalons: "Le champ « Jalons » ne peut pas être négatif." },
    ],
    ["un champ facultatif vide passe", { client: 0, livrable: "B", jalons: 0, debut: " 01/01/2026 " }, {}],
    [
      "une date facultative mal formée est refusée",
      { client: "A", livrable: "B", jalons: 0, debut: "01/01/2026", fin: "1/2/2026" },
      {
        fin: "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).",
      },
    ],
  ])("%s", (_, valeurs, attendues) => {
    expect(erreursFormulaire(champs, valeurs)).toEqual(attendues);
  });
});

describe("ficheAEnregistrer", () => {
  it("une modification garde les métadonnées et l'id, avec est_exemple faux et un nouvel op_uuid", () => {
    const fiche = {
      id: "f1",
      op_uuid: "ancien",
      version_enregistrement: 4,
      cree_le: "c",
      modifie_le: "m",
      est_formation: false,
      est_exemple: true,
    } as Fiche;
    const r = ficheAEnregistrer(
      projets.champs,
      { nom_client: "A", id: "autre", intrus: 1 },
      { id: "f1", fiche, formation: false, opUuid: "neuf" },
    );
    expect(r).toMatchObject({
      id: "f1",
      op_uuid: "neuf",
      version_enregistrement: 4,
      cree_le: "c",
      nom_client: "A",
      est_exemple: false,
    });
    expect(r).not.toHaveProperty("intrus");
  });
});
