import { useEffect, useRef } from "preact/hooks";
import { APPLICATION } from "../../../core/identite";
import { Icone } from "../../../ui/Icone";
import { useErreurVisible } from "../../../ui/useErreurVisible";
import type { InformationLan } from "../detection";
import { chiffres } from "./reglesRejoindre";
import { useRejoindre, type Connexion } from "./useRejoindre";
import "../../../assets/styles/securite.css";

interface Props {
  info: InformationLan;
  /** Why the device is here again: a sign-out, a revoked or expired session. */
  message: string;
  onConnecte: (connexion: Connexion) => void;
}

function Champ(props: {
  id: string;
  libelle: string;
  valeur: string;
  onSaisie: (valeur: string) => void;
  type?: "text" | "password";
  numerique?: boolean;
  placeholder?: string;
  lectureSeule?: boolean;
  autocomplete?: string;
}) {
  const commun = {
    id: props.id,
    inputMode: props.numerique ? ("numeric" as const) : undefined,
    maxLength: props.numerique ? 6 : undefined,
    placeholder: props.placeholder,
    readOnly: props.lectureSeule,
    autocomplete: props.autocomplete,
    autocapitalize: "none" as const,
    spellcheck: false,
    value: props.valeur,
    onInput: (e: Event) => {
      const champ = e.currentTarget as HTMLInputElement;
      // Digits only, at once: a refused key must not stay on screen.
      if (props.numerique) champ.value = chiffres(champ.value);
      props.onSaisie(champ.value);
    },
  };
  return (
    <div class="securite-champ">
      <label for={props.id}>{props.libelle}</label>
      {props.type === "password" ? <input type="password" {...commun} /> : <input type="text" {...commun} />}
    </div>
  );
}

/** A collaborator's device without a session: join with an invitation code, then sign in. */
export function EcranRejoindreEquipe({ info, message, onConnecte }: Props) {
  const r = useRejoindre(info.inviteParam, message, onConnecte);
  const carte = useRef<HTMLElement>(null);
  const erreur = useErreurVisible<HTMLParagraphElement>(r.erreur);
  // Each tab starts on its first field that takes input.
  useEffect(() => {
    carte.current?.querySelector<HTMLInputElement>("form input:not([readonly])")?.focus();
  }, [r.onglet]);
  const code = r.onglet === "code";
  const premier = r.premierAcces;

  return (
    <div class="securite-page">
      <main class="securite-contenu">
        <section
          id="ecran-rejoindre-equipe"
          class="securite-carte securite-carte-rejoindre"
          aria-labelledby="titre-rejoindre"
        >
          <div class="securite-carte-icone" aria-hidden="true">
            <img src="/icon-192.png" alt="" width={40} height={40} />
          </div>
          <h1 id="titre-rejoindre" class="securite-titre">
            {code ? "Rejoindre l'équipe" : "Connexion collaborateur"}
          </h1>
          <p class="securite-sous-titre">
            {APPLICATION.nom} · {info.structure_nom || "Réseau Wi-Fi local de l'équipe"}
          </p>

          <div class="securite-onglets" role="group" aria-label="Mode d'accès">
            <button
              type="button"
              id="onglet-rejoindre-invite"
              class={code ? "zivaro-bouton zivaro-bouton-primaire" : "zivaro-bouton"}
              aria-pressed={code}
              onClick={() => r.choisirOnglet("code")}
            >
              <Icone nom="equipe" taille={18} /> Code d'invitation (15 min)
            </button>
            <button
              type="button"
              id="onglet-connexion-directe"
              class={code ? "zivaro-bouton" : "zivaro-bouton zivaro-bouton-primaire"}
              aria-pressed={!code}
              onClick={() => r.choisirOnglet("connexion")}
            >
              <Icone nom="cadenas" taille={18} /> Connexion directe
            </button>
          </div>

          {r.info && (
            <p id="info-rejoindre" class="securite-info">
              {r.info}
            </p>
          )}
          {r.erreur && (
            <p ref={erreur} id="erreur-rejoindre" class="securite-message" role="alert">
              {r.erreur}
            </p>
          )}

          {code ? (
            <form id="form-rejoindre-code" onSubmit={r.validerCode} noValidate aria-busy={r.occupe}>
              <p>
                Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de
                l'appareil maître.
              </p>
              <Champ
                id="wifi-input-code"
                libelle="Code d'invitation à 6 chiffres *"
                valeur={r.code}
                onSaisie={r.setCode}
                numerique
                placeholder="000000"
                autocomplete="one-time-code"
              />
              <button
                id="btn-verifier-invitation-wifi"
                type="submit"
                class="zivaro-bouton zivaro-bouton-primaire securite-bouton-large"
                disabled={r.occupe}
              >
                {r.occupe ? "Vérification en cours..." : "Valider le code d'invitation"}
              </button>
            </form>
          ) : (
            <form id="form-connexion-collaborateur" onSubmit={r.seConnecter} noValidate aria-busy={r.occupe}>
              {r.nom && (
                <p>
                  Collaborateur : <strong>{r.nom}</strong>
                </p>
              )}
              <Champ
                id="wifi-login-identifiant"
                libelle="Identifiant collaborateur *"
                valeur={r.identifiant}
                onSaisie={r.setIdentifiant}
                lectureSeule={r.identifiantFige}
                autocomplete="username"
              />
              {r.aMotDePasse && (
                <Champ
                  id="wifi-login-mdp"
                  type="password"
                  libelle={premier ? "Mot de passe initial (remis par le Propriétaire) *" : "Mot de passe personnel *"}
                  valeur={r.champs.motDePasse}
                  onSaisie={(v) => r.setChamp("motDePasse", v)}
                  autocomplete="current-password"
                />
              )}
              <Champ
                id="wifi-login-pin"
                type="password"
                libelle={premier ? "Code PIN initial à 6 chiffres *" : "Code PIN personnel à 6 chiffres *"}
                valeur={r.champs.pin}
                onSaisie={(v) => r.setChamp("pin", v)}
                numerique
                placeholder="••••••"
              />
              {premier && (
                <fieldset id="bloc-personnalisation-premier-acces" class="securite-groupe securite-cadre">
                  <legend>Premier accès — Personnalisation obligatoire</legend>
                  <Champ
                    id="wifi-new-mdp"
                    type="password"
                    libelle="Nouveau mot de passe personnel (6+ car.) *"
                    valeur={r.champs.nouveauMotDePasse}
                    onSaisie={(v) => r.setChamp("nouveauMotDePasse", v)}
                    autocomplete="new-password"
                  />
                  <Champ
                    id="wifi-new-mdp-confirm"
                    type="password"
                    libelle="Confirmer le nouveau mot de passe *"
                    valeur={r.champs.confirmationMotDePasse}
                    onSaisie={(v) => r.setChamp("confirmationMotDePasse", v)}
                    autocomplete="new-password"
                  />
                  <Champ
                    id="wifi-new-pin"
                    type="password"
                    libelle="Nouveau PIN (6 chiffres) *"
                    valeur={r.champs.nouveauPin}
                    onSaisie={(v) => r.setChamp("nouveauPin", v)}
                    numerique
                  />
                  <Champ
                    id="wifi-new-pin-confirm"
                    type="password"
                    libelle="Confirmer le nouveau PIN *"
                    valeur={r.champs.confirmationPin}
                    onSaisie={(v) => r.setChamp("confirmationPin", v)}
                    numerique
                  />
                </fieldset>
              )}
              <button
                id="btn-connexion-collaborateur-wifi"
                type="submit"
                class="zivaro-bouton zivaro-bouton-primaire securite-bouton-large"
                disabled={r.occupe}
              >
                <Icone nom="cadenas" taille={18} />
                {r.occupe
                  ? "Authentification sécurisée..."
                  : premier
                    ? "Enregistrer mes accès et ouvrir l'application"
                    : "Se connecter à l'équipe"}
              </button>
            </form>
          )}
        </section>
      </main>
    </div>
  );
}
