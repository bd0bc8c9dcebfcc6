// Mounts the working shell alone, with an account chosen by the test, over
// Chromium's own IndexedDB; a stand-in lock face shows while locked.
// Preact is the interface's own copy: this folder has no node_modules of its own.
import { h, render } from "../../interface/node_modules/preact";
import { useState } from "../../interface/node_modules/preact/hooks";
import "../../interface/assets/styles/principal.css";
import { verifierJournal } from "../../interface/core/journal";
import * as stockage from "../../interface/core/stockage";
import { PartageWifi } from "../../interface/lan/principal/partageWifi";
import { CoquilleTravail } from "../../interface/shell/CoquilleTravail";
import { structureParDefaut } from "../../interface/profil/structure";
import type { ActionCoquille } from "../../interface/shell/navigation/etatCoquille";
import { useEtatCoquille } from "../../interface/shell/navigation/useEtatCoquille";
import type { CompteCoquille } from "../../interface/shell/types";
import { remplirJournal } from "./journalFactice";
import { reinitialiser } from "./baseVide";

const parametres = new URLSearchParams(location.search);
const role = parametres.get("role") ?? "proprietaire";
const compteDepart: CompteCoquille = { id: `id-${role}`, identifiant: role, nom_complet: `Awa ${role}`, role };
const structureDepart = { ...structureParDefaut(), nomOrganisme: "Studio Awa Digital", paysCode: "CG", devise: "FCFA" };

// No host here: the sharing card shows the stopped server and explains why it cannot start.
const partage = new PartageWifi();

let envoyerExterne: (action: ActionCoquille) => void = () => undefined;
let verrouillerExterne: () => void = () => undefined;
let deverrouillerExterne: (compte: CompteCoquille) => void = () => undefined;

function Harnais() {
  const [etat, envoyer] = useEtatCoquille();
  const [compte, setCompte] = useState(compteDepart);
  const [structure, setStructure] = useState(structureDepart);
  const [verrouille, setVerrouille] = useState(false);
  const [formation, setFormation] = useState(parametres.has("formation"));
  envoyerExterne = envoyer;
  verrouillerExterne = () => setVerrouille(true);
  deverrouillerExterne = (c) => {
    setCompte(c);
    setVerrouille(false);
  };
  if (verrouille) return h("p", { id: "face-verrouillee" }, "Session verrouillée");
  return h(CoquilleTravail, {
    etat,
    envoyer,
    compte,
    structure,
    onStructure: setStructure,
    partage,
    estSecondaire: parametres.has("secondaire"),
    formation,
    onQuitterFormation: () => setFormation(false),
    onVerrouiller: () => setVerrouille(true),
  });
}

const api = {
  reinitialiser,
  remplirJournal,
  verifierJournal,
  monter: () => render(h(Harnais, null), document.getElementById("root")!),
  envoyer: (action: ActionCoquille) => envoyerExterne(action),
  verrouiller: () => verrouillerExterne(),
  deverrouiller: (compte: CompteCoquille) => deverrouillerExterne(compte),
  ecrireFiche: (table: string, fiche: Record<string, unknown>) => stockage.enregistrerFiche(table, fiche, "awa"),
  lireTable: stockage.lireTable,
  base: stockage.ouvrirBase,
};
export type ApiCoquille = typeof api;

(window as unknown as { zivaroCoquille: ApiCoquille }).zivaroCoquille = api;
document.body.dataset.pret = "oui";
