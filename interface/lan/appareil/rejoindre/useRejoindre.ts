import { useRef, useState } from "preact/hooks";
import { libelleAppareil } from "../detection";
import { connecterCollaborateur, lireSelCompte, rejoindreParCode, type Reponse } from "../connexion";
import {
  chiffres,
  erreurAcces,
  erreurCode,
  erreurIdentite,
  MESSAGE_PREMIER_ACCES_DETECTE,
  messageInvitationValidee,
} from "./reglesRejoindre";

export type Onglet = "code" | "connexion";

export interface Connexion {
  token: string;
  compte: Record<string, unknown>;
  structure: unknown;
}

/** What the server said of the account, remembered between the two tabs. */
interface CompteConnu {
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
}

function texte(v: unknown): string {
  return typeof v === "string" ? v : "";
}

/** The join and sign-in screen's state and its two submissions. */
export function useRejoindre(inviteParam: string, messageInitial: string, onConnecte: (c: Connexion) => void) {
  const [onglet, setOnglet] = useState<Onglet>("code");
  const [code, setCode] = useState(chiffres(inviteParam));
  const [identifiant, setIdentifiantBrut] = useState("");
  const [nom, setNom] = useState("");
  const [identifiantFige, setIdentifiantFige] = useState(false);
  const [connu, setConnu] = useState<CompteConnu | null>(null);
  const [codeInvite, setCodeInvite] = useState("");
  const [champs, setChamps] = useState({
    motDePasse: "",
    pin: "",
    nouveauMotDePasse: "",
    confirmationMotDePasse: "",
    nouveauPin: "",
    confirmationPin: "",
  });
  const [info, setInfo] = useState("");
  const [erreur, setErreur] = useState(messageInitial);
  const [occupe, setOccupe] = useState(false);
  const enCours = useRef(false);
  const libelle = libelleAppareil(globalThis.navigator?.userAgent ?? "");

  const choisirOnglet = (o: Onglet) => {
    setErreur("");
    if (o === "connexion") {
      setConnu(null);
      setCodeInvite("");
      setIdentifiantFige(false);
    }
    setOnglet(o);
  };

  const setIdentifiant = (valeur: string) => {
    setIdentifiantBrut(valeur);
    setConnu(null);
  };

  const setChamp = (cle: keyof typeof champs, valeur: string) => {
    setChamps((c) => ({ ...c, [cle]: cle === "motDePasse" || cle.endsWith("MotDePasse") ? valeur : chiffres(valeur) }));
  };

  async function executer(travail: () => Promise<void>, erreurReseau: string) {
    if (enCours.current) return;
    enCours.current = true;
    setOccupe(true);
    try {
      await travail();
    } catch {
      setErreur(erreurReseau);
    } finally {
      enCours.current = false;
      setOccupe(false);
    }
  }

  const validerCode = (e: Event) => {
    e.preventDefault();
    setInfo("");
    setErreur("");
    const faute = erreurCode(code);
    if (faute) return setErreur(faute);
    void executer(async () => {
      const r: Reponse = await rejoindreParCode(code, libelle);
      if (r.ok !== true || !texte(r.identifiant) || !texte(r.sel_hex)) {
        setErreur(texte(r.erreur) || "Code d'invitation refusé par l'appareil maître.");
        return;
      }
      const nomConnu = texte(r.nom_complet) || texte(r.identifiant);
      const premierAcces = r.premier_acces === true;
      setIdentifiantBrut(texte(r.identifiant));
      setIdentifiantFige(true);
      setNom(nomConnu);
      setConnu({ sel: texte(r.sel_hex), aMotDePasse: r.a_mot_de_passe !== false, premierAcces });
      setCodeInvite(code.trim());
      setInfo(messageInvitationValidee(nomConnu, premierAcces));
      setOnglet("connexion");
    }, "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.");
  };

  const seConnecter = (e: Event) => {
    e.preventDefault();
    setErreur("");
    const faute = erreurIdentite(identifiant, champs.pin);
    if (faute) return setErreur(faute);
    void executer(async () => {
      let compte = connu;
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
        setConnu(compte);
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
    onglet,
    choisirOnglet,
    code,
    setCode: (v: string) => setCode(chiffres(v)),
    identifiant,
    setIdentifiant,
    identifiantFige,
    nom,
    aMotDePasse: connu?.aMotDePasse ?? true,
    premierAcces: connu?.premierAcces ?? false,
    champs,
    setChamp,
    info,
    erreur,
    occupe,
    validerCode,
    seConnecter,
  };
}
