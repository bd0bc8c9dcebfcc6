// The set-up and lock faces behind the real start decision, with a bare
// "unlocked" face, so Playwright can drive them against Chromium's own
// IndexedDB and session store. Helpers on `window` seed or clear the store.
// Preact by path: bare imports resolve from e2e/, which has no copy, and the
// faces must share this one instance.
import { h, render } from "../../interface/node_modules/preact";
import "../../interface/assets/styles/principal.css";
import { NOM_BASE, ecrireEnregistrement, fermerBase, nouvelUuid } from "../../interface/core/stockage";
import { lireComptes, type Compte } from "../../interface/security/compte";
import { deciderDemarrage } from "../../interface/security/connexion";
import {
  deriverParScript,
  deriverParWebCrypto,
  deriverSecretHex,
  genererSelHex,
} from "../../interface/security/derivation";
import { enregistrerCleSecoursPdf } from "../../interface/documents/cleSecoursPdf";
import { EcranInstallation } from "../../interface/security/EcranInstallation";
import { EcranRejoindreEquipe } from "../../interface/lan/appareil/rejoindre/EcranRejoindreEquipe";
import { EcranVerrouillage } from "../../interface/security/EcranVerrouillage";
import { lireSession } from "../../interface/security/session";
// The bare synchronous derivation, the floor of the script route.
import { pbkdf2 } from "../../interface/node_modules/@noble/hashes/pbkdf2.js";
import { sha256 } from "../../interface/node_modules/@noble/hashes/sha2.js";

const racine = document.getElementById("root")!;

function deverrouille(compte: Compte): void {
  render(h("p", { id: "face-deverrouillee" }, "Connecté : " + compte.identifiant), racine);
}

async function demarrer(): Promise<void> {
  const parametres = new URLSearchParams(location.search);
  const theme = parametres.get("theme");
  if (theme) document.documentElement.dataset.theme = theme;
  if (parametres.has("rejoindre")) {
    // A collaborator's device without a session, as the LAN server serves it.
    render(
      h(EcranRejoindreEquipe, {
        info: { estSecondaire: true, inviteParam: "123456", structure_nom: "Atelier Nord" },
        message: "",
        onConnecte: () => undefined,
      }),
      racine,
    );
    return;
  }
  const comptes = await lireComptes();
  const decision = deciderDemarrage(comptes, lireSession());
  if (decision.face === "installation")
    render(
      h(EcranInstallation, {
        onTermine: deverrouille,
        enregistrerCle: (cle, identifiant, structure) =>
          enregistrerCleSecoursPdf(cle, identifiant, structure.nomOrganisme),
      }),
      racine,
    );
  else if (decision.face === "deverrouille") deverrouille(decision.compte);
  else render(h(EcranVerrouillage, { comptes, raison: decision.raison, onConnecte: deverrouille }), racine);
}

async function viderBase(): Promise<void> {
  await fermerBase();
  await new Promise<void>((resolu, rejete) => {
    const demande = indexedDB.deleteDatabase(NOM_BASE);
    demande.onsuccess = () => resolu();
    demande.onerror = () => rejete(demande.error);
  });
}

/** Writes an account straight into the store, as the team screen will. */
async function ajouterCompte(identifiant: string, pin: string, role: string, actif = true): Promise<void> {
  const sel = genererSelHex();
  await ecrireEnregistrement("comptes", {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: "Nom de " + identifiant,
    role,
    sel_hex: sel,
    pin_hash_hex: await deriverSecretHex(pin, sel),
    actif,
    cree_le: new Date().toISOString(),
  });
}

/** Milliseconds of one derivation by each route, for the benchmark. */
async function chronometrer(iterations: number): Promise<Record<string, number>> {
  const sel = crypto.getRandomValues(new Uint8Array(16));
  const mesurer = async (f: () => Promise<unknown>) => {
    const debut = performance.now();
    await f();
    return performance.now() - debut;
  };
  return {
    webCrypto: await mesurer(() => deriverParWebCrypto(crypto.subtle, "123456", sel, iterations)),
    script: await mesurer(() => deriverParScript("123456", sel, iterations)),
    scriptSynchrone: await mesurer(async () =>
      pbkdf2(sha256, new TextEncoder().encode("123456"), sel, { c: iterations, dkLen: 32 }),
    ),
    deriverSecretHex: await mesurer(() => deriverSecretHex("123456", genererSelHex(), iterations)),
  };
}

Object.assign(window, { zivaroSecurite: { viderBase, ajouterCompte, lireComptes, chronometrer } });
void demarrer().then(() => document.body.setAttribute("data-pret", "oui"));
