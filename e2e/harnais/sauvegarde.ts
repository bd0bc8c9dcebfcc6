// The backup buttons and dialog as the settings screen will hold them, over
// Chromium's own IndexedDB, with the message card, the profile name and the
// home counts that a restore refreshes. The store and the encryption are on
// `window` for seeding, reading back and timing.
// Preact by path: bare imports resolve from e2e/, which has no copy.
import { h, render } from "../../interface/node_modules/preact";
import { useState } from "../../interface/node_modules/preact/hooks";
import "../../interface/assets/styles/principal.css";
import "../../interface/assets/styles/coquille.css";
import * as journal from "../../interface/core/journal";
import * as stockage from "../../interface/core/stockage";
import { structureParDefaut, type Structure } from "../../interface/profil";
import * as sauvegarde from "../../interface/security/sauvegarde";
import { lireContenuSauvegarde } from "../../interface/security/sauvegarde/contenu";
import { ecrireEnveloppe } from "../../interface/security/sauvegarde/enveloppe";
import { texteVersBase64 } from "../../interface/hote";
import { CarteStatut } from "../../interface/ui/CarteStatut";
import { reinitialiser } from "./baseVide";

const parametres = new URLSearchParams(location.search);
const utilisateur = parametres.get("utilisateur") ?? "awa";
const structureDepart: Structure = {
  ...structureParDefaut(),
  nomOrganisme: parametres.get("nom") ?? "Studio Awa Digital",
};

function Harnais() {
  const [structure, setStructure] = useState(structureDepart);
  const [message, setMessage] = useState("");
  const [comptes, setComptes] = useState<Record<string, number> | null>(null);
  return h(
    "main",
    {
      class: "harnais-sauvegarde",
      style: "padding: 16px; display: grid; grid-template-columns: minmax(0, 1fr); gap: 12px; max-width: 720px",
    },
    h("h1", { id: "nom-structure", style: "margin: 0; font-size: 1.2rem" }, structure.nomOrganisme),
    message && h(CarteStatut, { message, onFermer: () => setMessage("") }),
    h("p", { id: "comptes-accueil" }, comptes ? JSON.stringify(comptes) : "—"),
    h(sauvegarde.ActionsSauvegarde, {
      utilisateur,
      structure,
      signaler: setMessage,
      apresRestauration: (restauree?: Structure) => {
        if (restauree) setStructure(restauree);
        void stockage.compterFiches().then(setComptes);
      },
    }),
  );
}

/** Writes `parTable` records shaped like the samples into each module table, one transaction per table. */
async function remplir(parTable: number): Promise<void> {
  const { MODULES } = await import("../../interface/core/catalogue");
  const base = await stockage.ouvrirBase();
  for (const module of MODULES) {
    const tx = base.transaction(module.table, "readwrite");
    for (let n = 0; n < parTable; n++) {
      const instant = new Date(Date.UTC(2026, 0, 1) + n * 60_000).toISOString();
      void tx.store.put({
        ...module.exemples[n % module.exemples.length],
        id: `banc-${module.id}-${n}`,
        op_uuid: stockage.nouvelUuid(),
        version_enregistrement: 1,
        cree_le: instant,
        modifie_le: instant,
        est_exemple: false,
        est_formation: false,
      });
    }
    await tx.done;
  }
}

/**
 * Milliseconds of one key derivation alone, then of each step of one export and one
 * restore of the whole base (each encryption step derives its key again), and the file's size.
 */
async function chronometrer(phrase: string): Promise<Record<string, number>> {
  const mesures: Record<string, number> = {};
  let debut = performance.now();
  const etape = (nom: string) => {
    const fin = performance.now();
    mesures[nom] = Math.round(fin - debut);
    debut = fin;
  };
  await sauvegarde.deriverCleSauvegarde(phrase, crypto.getRandomValues(new Uint8Array(16)));
  etape("derivation");
  const contenu = await lireContenuSauvegarde(structureDepart);
  etape("lecture");
  const enveloppe = await sauvegarde.chiffrerSauvegarde(contenu, phrase);
  etape("chiffrement");
  const texte = ecrireEnveloppe(enveloppe);
  etape("texte");
  texteVersBase64(texte);
  etape("base64");
  const lu = await sauvegarde.dechiffrerSauvegarde(JSON.parse(texte), phrase);
  etape("dechiffrement");
  await stockage.restaurerBase(lu, "banc");
  etape("ecriture");
  mesures.octetsFichier = new TextEncoder().encode(texte).length;
  return mesures;
}

const api = { ...stockage, ...journal, ...sauvegarde, reinitialiser, remplir, chronometrer };
export type ApiSauvegarde = typeof api;
(window as unknown as { zivaroSauvegarde: ApiSauvegarde }).zivaroSauvegarde = api;

render(h(Harnais, null), document.getElementById("root")!);
document.body.dataset.pret = "oui";
