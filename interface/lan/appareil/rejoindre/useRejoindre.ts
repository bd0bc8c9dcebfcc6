/** The join and sign-in screen's state (`etatRejoindre`) and its two submissions to the principal. */
import { useReducer, useRef } from "preact/hooks";
import { libelleAppareil } from "../detection";
import { connecterCollaborateur, lireSelCompte, rejoindreParCode, type Reponse } from "../connexion";
import {
  etatInitialRejoindre,
  reduireRejoindre,
  type ChampsAcces,
  type CompteConnu,
  type Onglet,
} from "./etatRejoindre";
import { erreurAcces, erreurCode, erreurIdentite, MESSAGE_PREMIER_ACCES_DETECTE } from "./reglesRejoindre";

export interface Connexion {
  token: string;
  compte: Record<string, unknown>;
  structure: unknown;
}

function texte(v: unknown): string {
  return typeof v === "string" ? v : "";
}

export function useRejoindre(inviteParam: string, messageInitial: string, onConnecte: (c: Connexion) => void) {
  const [etat, envoyer] = useReducer(reduireRejoindre, undefined, () =>
    etatInitialRejoindre(inviteParam, messageInitial),
  );
  const { code, identifiant, connu, codeInvite, champs } = etat;
  const enCours = useRef(false);
  const libelle = libelleAppareil(globalThis.navigator?.userAgent ?? "");
  const setErreur = (message: string) => envoyer({ type: "erreur", message });

  async function executer(travail: () => Promise<void>, erreurReseau: string) {
    if (enCours.current) return;
    enCours.current = true;
    envoyer({ type: "occupe", occupe: true });
    try {
      await travail();
    } catch {
      setErreur(erreurReseau);
    } finally {
      enCours.current = false;
      envoyer({ type: "occupe", occupe: false });
    }
  }

  const validerCode = (e: Event) => {
    e.preventDefault();
    envoyer({ type: "effacerMessages" });
    const faute = erreurCode(code);
    if (faute) return setErreur(faute);
    void executer(async () => {
      const r: Reponse = await rejoindreParCode(code, libelle);
      if (r.ok !== true || !texte(r.identifiant) || !texte(r.sel_hex)) {
        setErreur(texte(r.erreur) || "Code d'invitation refusé par l'appareil maître.");
        return;
      }
      envoyer({
        type: "invitationValidee",
        identifiant: texte(r.identifiant),
        nom: texte(r.nom_complet) || texte(r.identifiant),
        compte: {
          sel: texte(r.sel_hex),
          aMotDePasse: r.a_mot_de_passe !== false,
          premierAcces: r.premier_acces === true,
        },
        codeInvite: code.trim(),
      });
    }, "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.");
  };

  const seConnecter = (e: Event) => {
    e.preventDefault();
    setErreur("");
    const faute = erreurIdentite(identifiant, champs.pin);
    if (faute) return setErreur(faute);
    void executer(async () => {
      let compte: CompteConnu | null = connu;
      if (!compte) {
        const r = await lireSelCompte(identifiant);
        if (r.ok !== true || !texte(r.sel_hex)) {
          setErreur(texte(r.erreur) || "Compte collaborateur introuvable sur l'appareil maître.");
          return;
        }
        compte = {
          sel: texte(r.sel_hex),
          aMotDePasse: r.a_mot_de_passe !== false,
          premierAcces: r.premier_acces === true,
        };
        envoyer({ type: "compteConnu", compte });
        if (compte.premierAcces && (champs.nouveauMotDePasse === "" || champs.nouveauPin === "")) {
          setErreur(MESSAGE_PREMIER_ACCES_DETECTE);
          return;
        }
      }
      const fauteAcces = erreurAcces({ ...champs, aMotDePasse: compte.aMotDePasse, premierAcces: compte.premierAcces });
      if (fauteAcces) return setErreur(fauteAcces);
      const r = await connecterCollaborateur({
        identifiant,
        pin: champs.pin,
        motDePasse: champs.motDePasse,
        aMotDePasse: compte.aMotDePasse,
        selHex: compte.sel,
        codeInvite,
        nouveauPin: compte.premierAcces ? champs.nouveauPin : "",
        nouveauMotDePasse: compte.premierAcces ? champs.nouveauMotDePasse : "",
        libelle,
      });
      if (r.ok !== true || !texte(r.token) || typeof r.compte !== "object" || r.compte === null) {
        setErreur(texte(r.erreur) || "Connexion refusée par l'appareil maître.");
        return;
      }
      onConnecte({ token: texte(r.token), compte: r.compte as Record<string, unknown>, structure: r.structure });
    }, "Erreur de communication avec l'appareil maître sur le Wi-Fi local.");
  };

  return {
    onglet: etat.onglet,
    choisirOnglet: (onglet: Onglet) => envoyer({ type: "onglet", onglet }),
    code,
    setCode: (valeur: string) => envoyer({ type: "code", valeur }),
    identifiant,
    setIdentifiant: (valeur: string) => envoyer({ type: "identifiant", valeur }),
    identifiantFige: etat.identifiantFige,
    nom: etat.nom,
    aMotDePasse: connu?.aMotDePasse ?? true,
    premierAcces: connu?.premierAcces ?? false,
    champs,
    setChamp: (cle: keyof ChampsAcces, valeur: string) => envoyer({ type: "champ", cle, valeur }),
    info: etat.info,
    erreur: etat.erreur,
    occupe: etat.occupe,
    validerCode,
    seConnecter,
  };
}
