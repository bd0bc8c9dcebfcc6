import { useEffect, useRef, useState } from "preact/hooks";
import { APPLICATION } from "../core/identite";
import { Icone } from "../ui/Icone";
import { useDispositionTelephone } from "../ui/affichage/crochets";
import { BandeauEntete } from "../ui/BandeauEntete";
import { differe } from "../ui/differe/differe";
import type { Compte } from "./compte";
import { connecterParPin } from "./connexion";
import { filtrerPin, LONGUEUR_PIN, statutPin } from "./pin";
import { RAISON_PAR_DEFAUT } from "./verrouillage";
import "../assets/styles/securite.css";

// Recovery by key is rare: its form loads when asked for.
const FormulaireSecours = differe(
  () => import("./secours/FormulaireSecours").then((m) => m.FormulaireSecours),
  "la récupération par clé de secours",
);

/** Pre-fill: the first active account in table order, else the first account. */
function identifiantInitial(comptes: readonly Compte[]): string {
  return (comptes.find((c) => c.actif === true) ?? comptes[0])?.identifiant ?? "";
}

/**
 * The lock screen: account, PIN and unlock. `comptes` in key order; a
 * successful sign-in has already set the session marker when `onConnecte` runs.
 */
export function EcranVerrouillage({
  comptes,
  raison,
  onConnecte,
}: {
  comptes: readonly Compte[];
  raison?: string;
  onConnecte: (compte: Compte) => void;
}) {
  const telephone = useDispositionTelephone([]);
  const actifs = comptes.filter((c) => c.actif === true);
  const [identifiant, setIdentifiant] = useState(() => identifiantInitial(comptes));
  const [pin, setPin] = useState("");
  const [message, setMessage] = useState("");
  const [verification, setVerification] = useState(false);
  const [secours, setSecours] = useState(false);
  const enCours = useRef(false);
  const champPin = useRef<HTMLInputElement>(null);

  // At opening, and back from the forgotten-PIN form.
  useEffect(() => {
    if (!secours) champPin.current?.focus();
  }, [secours]);

  const saisirPin = (e: Event) => {
    const champ = e.currentTarget as HTMLInputElement;
    const filtre = filtrerPin(champ.value);
    champ.value = filtre;
    setPin(filtre);
    setMessage("");
  };

  const deverrouiller = async (e: Event) => {
    e.preventDefault();
    if (enCours.current) return;
    enCours.current = true;
    setVerification(true);
    setMessage("");
    try {
      const resultat = await connecterParPin(identifiant, pin, comptes);
      if (resultat.ok) {
        onConnecte(resultat.compte);
        return;
      }
      setMessage(resultat.message);
      if (resultat.viderPin) {
        setPin("");
        champPin.current?.focus();
      }
    } finally {
      enCours.current = false;
      setVerification(false);
    }
  };

  if (secours) {
    return (
      <div class="securite-page">
        <BandeauEntete telephone={telephone} />
        <main class="securite-contenu">
          <div class="securite-carte">
            <h1 class="securite-titre">{APPLICATION.nom}</h1>
            <FormulaireSecours
              identifiant={identifiant}
              comptes={comptes}
              onConnecte={onConnecte}
              onRetour={() => setSecours(false)}
            />
          </div>
        </main>
      </div>
    );
  }

  return (
    <div class="securite-page">
      <BandeauEntete telephone={telephone} />
      <main class="securite-contenu">
        <form id="ecran-connexion" class="securite-carte" onSubmit={deverrouiller} noValidate aria-busy={verification}>
          <div class="securite-carte-icone" aria-hidden="true">
            <Icone nom="cadenas" taille={28} />
          </div>
          <h1 class="securite-titre">{APPLICATION.nom}</h1>
          <p class="securite-sous-titre">{raison || RAISON_PAR_DEFAUT}</p>

          <div class="securite-champ">
            <label for="login-identifiant">Compte *</label>
            {actifs.length > 1 ? (
              <select
                id="login-identifiant"
                value={identifiant}
                onChange={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setMessage("");
                }}
              >
                {actifs.map((c) => (
                  <option key={c.id} value={c.identifiant}>
                    {c.nom_complet + " (" + c.identifiant + ")"}
                  </option>
                ))}
              </select>
            ) : (
              <input
                id="login-identifiant"
                type="text"
                value={identifiant}
                autocomplete="username"
                autocapitalize="none"
                spellcheck={false}
                onInput={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setMessage("");
                }}
              />
            )}
          </div>

          <div class="securite-champ">
            <label for="login-pin">Code PIN (6 chiffres) *</label>
            <input
              ref={champPin}
              id="login-pin"
              class="securite-pin"
              type="password"
              inputMode="numeric"
              autocomplete="current-password"
              placeholder="••••••"
              value={pin}
              aria-describedby="login-pin-statut"
              onInput={saisirPin}
            />
            <div class="securite-points" aria-hidden="true">
              {Array.from({ length: LONGUEUR_PIN }, (_, i) => (
                <span key={i} class={i < pin.length ? "securite-point securite-point-plein" : "securite-point"} />
              ))}
            </div>
            <p id="login-pin-statut" class="securite-statut-pin">
              {statutPin(pin.length, verification)}
            </p>
          </div>

          {message && (
            <p class="securite-message" role="alert">
              {message}
            </p>
          )}

          <button
            id="bouton-deverrouiller"
            type="submit"
            class="zivaro-bouton zivaro-bouton-primaire securite-bouton-large"
            disabled={verification}
          >
            <Icone nom="cadenas" taille={18} />
            {verification ? "Vérification..." : "Déverrouiller l'application"}
          </button>
          <button
            id="bouton-pin-oublie"
            type="button"
            class="securite-lien"
            disabled={verification}
            onClick={() => setSecours(true)}
          >
            PIN oublié ?
          </button>
        </form>
      </main>
    </div>
  );
}
