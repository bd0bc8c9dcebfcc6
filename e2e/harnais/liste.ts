// Mounts the working shell with an account chosen by the test and opens a module's list
// over Chromium's own IndexedDB; `remplir` writes thousands of records in one transaction.
// Preact is the interface's own copy: this folder has no node_modules of its own.
import { h, render } from "../../interface/node_modules/preact";
import { useState } from "../../interface/node_modules/preact/hooks";
import "../../interface/assets/styles/principal.css";
import * as stockage from "../../interface/core/stockage";
import { CoquilleTravail } from "../../interface/shell/CoquilleTravail";
import { structureParDefaut } from "../../interface/profil/structure";
import type { ActionCoquille } from "../../interface/shell/navigation/etatCoquille";
import { useEtatCoquille } from "../../interface/shell/navigation/useEtatCoquille";
import type { CompteCoquille } from "../../interface/shell/types";
import { reinitialiser } from "./baseVide";

const parametres = new URLSearchParams(location.search);
const role = parametres.get("role") ?? "proprietaire";
const compte: CompteCoquille = { id: `id-${role}`, identifiant: role, nom_complet: `Awa ${role}`, role };
const structure = { ...structureParDefaut(), nomOrganisme: "Studio Awa Digital", paysCode: "CG", devise: "FCFA" };

let envoyerExterne: (action: ActionCoquille) => void = () => undefined;
let appliquerExterne: () => void = () => undefined;

function Harnais() {
  const [etat, envoyer] = useEtatCoquille();
  const [revisionDonnees, setRevision] = useState(0);
  envoyerExterne = envoyer;
  appliquerExterne = () => setRevision((r) => r + 1);
  return h(CoquilleTravail, { etat, envoyer, compte, structure, revisionDonnees, onVerrouiller: () => undefined });
}

const CLIENTS = ["Clinique Espoir", "Pharmacie de la Paix", "École Horizon", "Boutique Élégance", "Garage Central"];
const STATUTS = ["Devis envoyé", "Acompte reçu — En dev", "Recette client", "Livré & Soldé", "Maintenance active"];

/** `nombre` projects written in one transaction, as a register grown over years would hold. */
async function remplir(nombre: number): Promise<void> {
  const base = await stockage.ouvrirBase();
  const tx = base.transaction("projets_freelance", "readwrite");
  for (let i = 0; i < nombre; i++) {
    const jour = String((i % 28) + 1).padStart(2, "0");
    const mois = String((i % 12) + 1).padStart(2, "0");
    const horodatage = new Date(Date.UTC(2026, 0, 1) + i * 60000).toISOString();
    void tx.store.put({
      id: stockage.nouvelUuid(),
      op_uuid: stockage.nouvelUuid(),
      version_enregistrement: 1,
      cree_le: horodatage,
      modifie_le: horodatage,
      est_exemple: false,
      est_formation: false,
      numero_projet: `PRO-2026-${String(i).padStart(5, "0")}`,
      date_debut: `${jour}/${mois}/2026`,
      nom_client: `${CLIENTS[i % CLIENTS.length]} ${i}`,
      intitule_projet: `Site vitrine et chatbot n°${i}`,
      quantite: (i % 4) + 1,
      prix_unitaire: 50000 + (i % 7) * 10000,
      montant_total: ((i % 4) + 1) * (50000 + (i % 7) * 10000),
      montant_verse: 25000,
      reste_a_payer: ((i % 4) + 1) * (50000 + (i % 7) * 10000) - 25000,
      mode_paiement: i % 3 === 0 ? "Orange Money" : "Wave",
      statut: STATUTS[i % STATUTS.length],
    });
  }
  await tx.done;
}

/** A newer schema opened behind the interface's back: every later read or write fails for real. */
async function bloquerBase(): Promise<void> {
  await stockage.fermerBase();
  await new Promise<void>((resolu, rejete) => {
    const demande = indexedDB.open(stockage.NOM_BASE, stockage.VERSION_BASE + 1);
    demande.onsuccess = () => {
      demande.result.close();
      resolu();
    };
    demande.onerror = () => rejete(demande.error);
  });
}

const api = {
  bloquerBase,
  reinitialiser,
  remplir,
  monter: () => render(h(Harnais, null), document.getElementById("root")!),
  ouvrirModule: (moduleId: string) => envoyerExterne({ type: "ouvrirModule", moduleId }),
  ecrireFiche: (table: string, fiche: Record<string, unknown>) => stockage.enregistrerFiche(table, fiche, "awa"),
  genererExemples: () => stockage.genererExemples("awa"),
  /** As a LAN pull would: records changed by someone else, then the shell told. */
  appliquerAilleurs: async (table: string, ecrire: Record<string, unknown>[], supprimer: string[]) => {
    // Each write from a phone is a new operation.
    for (const f of ecrire)
      await stockage.enregistrerFiche(table, { ...f, op_uuid: stockage.nouvelUuid() }, "telephone");
    await stockage.supprimerFiches(table, supprimer, "telephone");
    appliquerExterne();
  },
  lireTable: stockage.lireTable,
};
export type ApiListe = typeof api;

(window as unknown as { zivaroListe: ApiListe }).zivaroListe = api;
document.body.dataset.pret = "oui";
