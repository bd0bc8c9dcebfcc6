import { describe, expect, it } from "vitest";
import { MODULES, moduleParId } from "../../core/catalogue";
import { calculerChamps } from "../../core/formules";
import { texteCsv } from "./exportCsv";
import { colonnesCsv, fichesCsv, nombreCsv } from "./importCsv";
import { decoderCsv } from "./lectureCsv";

const caisse = moduleParId("module5");
const MAINTENANT = new Date(2026, 2, 7, 10, 0, 0);
const utf8 = (texte: string) => new TextEncoder().encode(texte);

describe("numbers", () => {
  it.each([
    ["25 000", 25000],
    ["25\u202F000", 25000],
    ["12,5", 12.5],
    ["1,5,2", 0],
    ["", 0],
    ["gratuit", 0],
    ["-300", -300],
  ])("%j reads %d", (cellule, attendu) => {
    expect(nombreCsv(cellule)).toBe(attendu);
  });
});

describe("import", () => {
  const projets = moduleParId("module1");

  it("maps keys or labels in any case; unknown columns ignored, the later duplicate wins", () => {
    const noms = (entete: string[]) => colonnesCsv(caisse, entete).map((c) => c?.cle ?? null);
    expect(noms(["NUMERO_PIECE", "n° FACTURE / PIÈCE", "Montant", "inconnue", "montant"])).toEqual([
      "numero_piece",
      "numero_piece",
      "montant",
      null,
      "montant",
    ]);
    const [f] = fichesCsv(caisse, "montant;Montant\n1;2", MAINTENANT)!;
    expect(f!.montant).toBe(2);
  });

  it("reads a key header like a label header", () => {
    const parCles = fichesCsv(caisse, "numero_piece;date_operation;montant\r\nCAI-1;01/02/2026;25 000", MAINTENANT);
    const parLibelles = fichesCsv(
      caisse,
      "N° FACTURE / PIÈCE;Date opération;Montant\r\nCAI-1;01/02/2026;25 000",
      MAINTENANT,
    );
    expect(parCles).toEqual(parLibelles);
    expect(parCles![0]).toMatchObject({ numero_piece: "CAI-1", date_operation: "01/02/2026", montant: 25000 });
  });

  it("reads a comma file; a label holding a comma splits and its column is ignored", () => {
    const [f] = fichesCsv(caisse, "Montant,Motif & référence,Réf. projet / service\n12,Achat VPS,P-1", MAINTENANT)!;
    expect(f).toMatchObject({ montant: 12, libelle_operation: "Achat VPS", reference_projet: "P-1" });
    const [g] = fichesCsv(projets, "Nom client,Montant\nMairie,5", MAINTENANT)!;
    expect(colonnesCsv(projets, ["Nom client"])[0]).toBeNull();
    expect(g!.nom_client).toBeUndefined();
  });

  it.each([
    ["25 000", 25000],
    ["12,5", 12.5],
    ["", 0],
    ["à voir", 0],
  ])("numeric cell %j imports as %d", (cellule, attendu) => {
    const [f] = fichesCsv(caisse, `Motif & référence;Montant\nx;${cellule}`, MAINTENANT)!;
    expect(f!.montant).toBe(attendu);
  });

  it("keeps quotes and a semicolon inside a quoted text cell, and text as it is in other fields", () => {
    const [f] = fichesCsv(caisse, 'Motif & référence;Statut;Date opération\n"Pack ""Pro""; 2 ans";Inventé;32/13/2026')!;
    expect(f).toMatchObject({
      libelle_operation: 'Pack "Pro"; 2 ans',
      statut: "Inventé",
      date_operation: "32/13/2026",
    });
  });

  it("draws empty generated fields, one number per row, and works out computed ones", () => {
    const [numero, date] = projets.champs;
    const cleTotal = projets.champs.find((c) => c.type === "calcule")!.cle;
    const fiches = fichesCsv(projets, `${numero!.cle};${cleTotal}\n;999999\n;1\nPRJ-X;2`, MAINTENANT)!;
    expect(fiches.map((f) => f[numero!.cle])).toEqual([
      numero!.auto!(MAINTENANT),
      numero!.auto!(new Date(MAINTENANT.getTime() + 1)),
      "PRJ-X",
    ]);
    expect(fiches.every((f) => f[date!.cle] === date!.auto!(MAINTENANT))).toBe(true);
    expect(fiches[0]![cleTotal]).toBe(calculerChamps(projets.champs, fiches[0]!)[cleTotal]);
    expect(fiches[0]!.est_exemple).toBe(false);
  });

  it.each([
    ["a header only", "Montant;Motif & référence"],
    ["a header and blank lines", "\uFEFFMontant;Motif\r\n\r\n  \r\n"],
    ["nothing", ""],
  ])("%s gives no rows", (_, texte) => {
    expect(fichesCsv(caisse, texte)).toBeNull();
  });
});

describe("round trip", () => {
  const NOTES = ['Ligne 1\nLigne 2; "citée" ; fin', '=Total; "net"\r\n- reste'];
  it.each(MODULES.map((m) => [m.id, m] as const))(
    "%s: every sample and notes with line breaks, ';' and quotes come back",
    (_, module) => {
      const note = module.champs.find((c) => c.type === "textarea")!;
      const fiches = [
        ...module.exemples.map((e) => calculerChamps(module.champs, e)),
        ...NOTES.map((texte) => calculerChamps(module.champs, { ...module.exemples[0], [note.cle]: texte })),
      ];
      const relues = fichesCsv(module, decoderCsv(utf8(texteCsv(module, fiches))), MAINTENANT)!;
      expect(relues).toEqual(fiches.map((f) => ({ ...f, est_exemple: false })));
    },
  );
});
