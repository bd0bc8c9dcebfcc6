import { useEffect, useRef, useState } from "preact/hooks";
import type { Compte } from "../compte";
import { filtrerPin } from "../pin";
import { reinitialiserPinParCle } from "./reinitialisation";

/**
 * "PIN oublié ?" on the lock screen: the owner's recovery key and a new PIN typed twice.
 * A refusal takes the focus to the entry it is about; success signs the owner in.
 */
export function FormulaireSecours({
  identifiant,
  comptes,
  onConnecte,
  onRetour,
}: {
  identifiant: string;
  comptes: readonly Compte[];
  onConnecte: (compte: Compte) => void;
  onRetour: () => void;
}) {
  const [cle, setCle] = useState("");
  const [pin, setPin] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [message, setMessage] = useState("");
  const [occupe, setOccupe] = useState(false);
  const enCours = useRef(false);
  const champCle = useRef<HTMLInputElement>(null);
  const champPin = useRef<HTMLInputElement>(null);

  useEffect(() => champCle.current?.focus(), []);

  const soumettre = async (e: Event) => {
    e.preventDefault();
    if (enCours.current) return;
    enCours.current = true;
    setOccupe(true);
    setMessage("");
    try {
      const resultat = await reinitialiserPinParCle(identifiant, cle, pin, confirmation, comptes);
      if (resultat.ok) {
        onConnecte(resultat.compte);
        return;
      }
      setMessage(resultat.message);
      (resultat.champ === "cle" ? champCle : champPin).current?.focus();
    } catch (erreur) {
      setMessage("Réinitialisation impossible : " + (erreur instanceof Error ? erreur.message : String(erreur)));
    } finally {
      enCours.current = false;
      setOccupe(false);
    }
  };

  const decrit = message ? "message-secours" : undefined;
  return (
    <form id="formulaire-secours" class="securite-groupe-secours" onSubmit={soumettre} noValidate aria-busy={occupe}>
      <h2 class="securite-sous-titre-secours">PIN oublié — compte « {identifiant.trim() || "?"} »</h2>
      <div class="securite-champ">
        <label for="secours-cle">Clé de secours *</label>
        <input
          ref={champCle}
          id="secours-cle"
          type="text"
          autocomplete="off"
          autocapitalize="characters"
          spellcheck={false}
          placeholder="XXXX-XXXX-XXXX-XXXX-XXXX"
          value={cle}
          aria-describedby={decrit}
          onInput={(e) => {
            setCle(e.currentTarget.value);
            setMessage("");
          }}
        />
      </div>
      <div class="securite-champ">
        <label for="secours-pin">Nouveau code PIN (6 chiffres) *</label>
        <input
          ref={champPin}
          id="secours-pin"
          class="securite-pin"
          type="password"
          inputMode="numeric"
          autocomplete="new-password"
          value={pin}
          aria-describedby={decrit}
          onInput={(e) => {
            const champ = e.currentTarget;
            champ.value = filtrerPin(champ.value);
            setPin(champ.value);
            setMessage("");
          }}
        />
      </div>
      <div class="securite-champ">
        <label for="secours-pin-confirmation">Confirmer le nouveau code PIN *</label>
        <input
          id="secours-pin-confirmation"
          class="securite-pin"
          type="password"
          inputMode="numeric"
          autocomplete="new-password"
          value={confirmation}
          aria-describedby={decrit}
          onInput={(e) => {
            const champ = e.currentTarget;
            champ.value = filtrerPin(champ.value);
            setConfirmation(champ.value);
            setMessage("");
          }}
        />
      </div>
      {message && (
        <p id="message-secours" class="securite-message" role="alert">
          {message}
        </p>
      )}
      <div class="securite-actions">
        <button
          id="bouton-reinitialiser-pin"
          type="submit"
          class="zivaro-bouton zivaro-bouton-primaire"
          disabled={occupe}
        >
          {occupe ? "Vérification..." : "Réinitialiser le PIN et déverrouiller"}
        </button>
        <button type="button" class="zivaro-bouton" disabled={occupe} onClick={onRetour}>
          Retour au code PIN
        </button>
      </div>
    </form>
  );
}
