// Titles made by the real writer, with the shipped images, saved through a fake desktop host.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, describe, expect, it } from "vitest";
import type { DemandeTitre } from "../../core/formation/titres";
import { installerBureau, retirerHotes } from "../../hote/essais/fauxHotes";
import { phraseTitre } from "./contenuTitre";
import { CERTIFICAT, DIPLOME as DIPLOME_COURT } from "../essais/exemplesTitres";
import { genererTitrePdf } from "./genererTitrePdf";
import { chargerImagesTitre } from "./imagesTitre";

const OUTILS = ["pdftotext", "pdfinfo", "pdfimages"];
const poppler = OUTILS.every((outil) => spawnSync(outil, ["-v"]).error === undefined);
if (!poppler) console.warn(`Titres PDF réels non vérifiés : ${OUTILS.join(", ")} absents (paquet poppler-utils).`);

const dossier = mkdtempSync(join(tmpdir(), "zivaro-titres-"));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));
afterEach(retirerHotes);

/** The PNG files the build serves at the same addresses. */
const imagesDuDisque = () =>
  chargerImagesTitre(async (adresse) => {
    const octets = await readFile(new URL(`../../assets${adresse}`, import.meta.url));
    return `data:image/png;base64,${octets.toString("base64")}`;
  });

// A long name: the sentence must still come out whole.
const DIPLOME: DemandeTitre = { ...DIPLOME_COURT, apprenant: "Jean-Baptiste Okemba Ngouabi" };

/** Saves through the desktop host and hands back what it was given. */
function bureauQuiEnregistre() {
  return installerBureau((_commande, args) => `/home/awa/Documents/ZIVARO Orbelle Pro/${String(args.nomFichier)}`);
}

const lancer = (outil: string, ...args: string[]) => execFileSync(outil, args, { encoding: "utf8" });

describe.skipIf(!poppler)("titres en PDF réels (poppler-utils)", () => {
  it.each([
    [
      "certificat",
      CERTIFICAT,
      "Certificat-ZIVARO-CERT-ORB-MODULE3-0421.pdf",
      "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE",
    ],
    ["diplôme", DIPLOME, "Diplome-ZIVARO-DIPL-ORB-7788.pdf", "DIPLÔME OFFICIEL ZIVARO DE FIN DE FORMATION"],
  ] as const)(
    "%s : enregistré sans être ouvert, une page A4, textes entiers, trois images",
    async (_cas, titre, fichier, intitule) => {
      const invoke = bureauQuiEnregistre();
      const resultat = await genererTitrePdf(titre, imagesDuDisque);
      expect(resultat).toMatchObject({
        ok: true,
        chemin: `/home/awa/Documents/ZIVARO Orbelle Pro/${fichier}`,
        message: `Fichier enregistré dans : /home/awa/Documents/ZIVARO Orbelle Pro/${fichier}`,
      });
      expect(resultat.definition?.info.title).toBe(intitule);
      const args = invoke.mock.calls[0]![1];
      expect(args).toMatchObject({ nomFichier: fichier, ouvrirApres: false });

      const pdf = join(dossier, fichier);
      writeFileSync(pdf, Buffer.from(String(args.contenuBase64), "base64"));
      const info = lancer("pdfinfo", pdf);
      expect(info).toMatch(/^Pages:\s+1$/m);
      expect(info).toMatch(/^Page size:\s+595\.28 x 841\.89 pts \(A4\)$/m);
      const texte = lancer("pdftotext", "-raw", pdf, "-").replace(/\s+/g, " ").trim();
      for (const attendu of [
        intitule,
        `Décerné à ${titre.apprenant}`,
        phraseTitre(titre),
        `Réf. : ${titre.reference}`,
      ]) {
        expect(texte).toContain(attendu);
      }
      expect(texte).toContain(`Fait à Brazzaville, le ${titre.dateDelivrance} POUR ZIVARO Le Manager Direction ZIVARO`);
      expect(texte.endsWith(`Réf. ${titre.reference} · Page 1 / 1`)).toBe(true);
      // Logo, signature and stamp, each with its transparency mask.
      const images = lancer("pdfimages", "-list", pdf).split("\n").slice(2).filter(Boolean);
      expect(images.map((ligne) => ligne.split(/\s+/)[3])).toEqual([
        "image",
        "smask",
        "image",
        "smask",
        "image",
        "smask",
      ]);
    },
    60_000,
  );
});

describe("échecs rapportés sans exception", () => {
  it("images introuvables : rien n'est enregistré", async () => {
    const invoke = bureauQuiEnregistre();
    const resultat = await genererTitrePdf(CERTIFICAT, async () => {
      throw new Error("image « /medias/titres/logo-zivaro.png » indisponible (HTTP 404)");
    });
    expect(resultat).toEqual({
      ok: false,
      message:
        "Erreur export PDF : images du titre indisponibles (image « /medias/titres/logo-zivaro.png » indisponible (HTTP 404))",
    });
    expect(invoke).not.toHaveBeenCalled();
  });

  it("image illisible par l'écrivain : son erreur, la définition, rien d'enregistré", async () => {
    const invoke = bureauQuiEnregistre();
    const pasUneImage = `data:image/png;base64,${Buffer.from("pas une image").toString("base64")}`;
    const resultat = await genererTitrePdf(DIPLOME, async () => ({
      logo: pasUneImage,
      signature: pasUneImage,
      cachet: pasUneImage,
    }));
    expect(resultat.ok).toBe(false);
    expect(resultat.message).toMatch(/^Erreur export PDF : .+/);
    expect(resultat.definition?.info.title).toBe("DIPLÔME OFFICIEL ZIVARO DE FIN DE FORMATION");
    expect(invoke).not.toHaveBeenCalled();
  });

  it("enregistrement refusé par l'hôte : son message", async () => {
    installerBureau(() => {
      throw new Error("disque plein");
    });
    const resultat = await genererTitrePdf(CERTIFICAT, imagesDuDisque);
    expect(resultat).toMatchObject({ ok: false, message: "Échec d'enregistrement Windows : disque plein" });
    expect(resultat.chemin).toBeUndefined();
    expect(resultat.definition).toBeDefined();
  }, 60_000);
});
