// Mounts the working shell (which shows the conflict dialog and answers Back) under the
// packet buttons and their message box, over Chromium's own IndexedDB; runs the packet
// scenarios that Vitest runs over fake-indexeddb.
// Preact is the interface's own copy: this folder has no node_modules of its own.
import { h, render } from "../../interface/node_modules/preact";
import { useState } from "../../interface/node_modules/preact/hooks";
import "../../interface/assets/styles/principal.css";
import { lireJournal } from "../../interface/core/journal";
import * as stockage from "../../interface/core/stockage";
import { structureParDefaut } from "../../interface/profil/structure";
import { CoquilleTravail } from "../../interface/shell/CoquilleTravail";
import type { ActionCoquille } from "../../interface/shell/navigation/etatCoquille";
import { useEtatCoquille } from "../../interface/shell/navigation/useEtatCoquille";
import type { CompteCoquille } from "../../interface/shell/types";
import { BoutonsPaquetSync } from "../../interface/sync/BoutonsPaquetSync";
import { fileConflits } from "../../interface/sync/conflits";
import { SCENARIOS } from "../../interface/sync/essais/scenariosPaquets";
import type { Conflit } from "../../interface/sync/types";
import { CarteStatut } from "../../interface/ui/CarteStatut";
import { reinitialiser } from "./baseVide";

const compte: CompteCoquille = { id: "id-awa", identifiant: "awa", nom_complet: "Awa Mbemba", role: "proprietaire" };
const structure = { ...structureParDefaut(), nomOrganisme: "Studio Awa Digital", paysCode: "CG", devise: "FCFA" };

let envoyerExterne: (action: ActionCoquille) => void = () => undefined;

function Harnais() {
  const [etat, envoyer] = useEtatCoquille();
  envoyerExterne = envoyer;
  const [message, setMessage] = useState("");
  const [donnees, setDonnees] = useState(0);
  return h(
    "div",
    null,
    h(
      "section",
      {
        id: "outils-paquets",
        "aria-label": "Paquets de synchronisation",
        style: "padding: 12px; display: grid; gap: 8px",
      },
      h(BoutonsPaquetSync, {
        utilisateur: compte.identifiant,
        signaler: setMessage,
        onDonneesChangees: () => setDonnees((n) => n + 1),
      }),
      message && h(CarteStatut, { message, onFermer: () => setMessage("") }),
      h("output", { id: "donnees-changees" }, String(donnees)),
    ),
    h(CoquilleTravail, { etat, envoyer, compte, structure, onVerrouiller: () => undefined }),
  );
}

/** One shared scenario on an empty base: what it observed and what it expects. */
async function scenario(nom: string): Promise<{ obtenu: unknown; attendu: unknown }> {
  await reinitialiser();
  const s = SCENARIOS[nom]!;
  return { obtenu: await s.executer(), attendu: s.attendu };
}

/**
 * LAN conflicts handed back by "Reporter" and taken again on reopening, as the LAN
 * client's offline queue would.
 */
const rendusWifi: string[] = [];
fileConflits.enregistrerGestion("wifi", {
  resoudre: () => Promise.resolve({ message: "Version envoyée au maître." }),
  reporter: (conflits) => rendusWifi.push(...conflits.map((c) => c.id)),
  reprendre: (conflits) => rendusWifi.push(...conflits.map((c) => `reprise ${c.id}`)),
});

/**
 * Holds a read-write transaction on `table` until the returned release is called, so
 * that a settlement writing that table waits: its busy state can be seen.
 */
async function bloquerTable(table: string): Promise<void> {
  const base = await stockage.ouvrirBase();
  const tx = base.transaction(table, "readwrite");
  let libre = false;
  liberer = () => (libre = true);
  const tourner = (): void => {
    if (!libre) tx.store.count().then(tourner, () => undefined);
  };
  tourner();
}
let liberer = (): void => undefined;

const api = {
  reinitialiser,
  scenario,
  noms: () => Object.keys(SCENARIOS),
  monter: () => render(h(Harnais, null), document.getElementById("root")!),
  envoyer: (action: ActionCoquille) => envoyerExterne(action),
  ecrire: async (table: string, fiches: Record<string, unknown>[]) => {
    const base = await stockage.ouvrirBase();
    for (const f of fiches) await base.put(table, f);
  },
  lireTable: stockage.lireTable,
  lireJournal,
  lireTombstones: stockage.lireTombstones,
  ajouterConflits: (conflits: Conflit[]) => fileConflits.ajouter(conflits),
  conflitsEnAttente: () => fileConflits.lire().conflits.map((c) => `${c.source}:${c.table}|${c.id}`),
  rendusWifi: () => rendusWifi,
  bloquerTable,
  liberer: () => liberer(),
};
export type ApiSync = typeof api;

(window as unknown as { zivaroSync: ApiSync }).zivaroSync = api;
document.body.dataset.pret = "oui";
