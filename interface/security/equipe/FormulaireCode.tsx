import { useState } from "preact/hooks";
// Same entry rule as a PIN: digits only, the first six.
import { filtrerPin } from "../pin";

/** "Vérifier un code d'invitation (15 minutes)"; the input empties once a code is validated. */
export function FormulaireCode({
  occupe,
  onValider,
}: {
  occupe: boolean;
  onValider: (code: string) => Promise<boolean>;
}) {
  const [code, setCode] = useState("");
  const soumettre = async (e: Event) => {
    e.preventDefault();
    if (occupe) return;
    if (await onValider(code)) setCode("");
  };
  return (
    <section class="zivaro-carte" aria-labelledby="titre-verifier-code">
      <h3 id="titre-verifier-code">Vérifier un code d'invitation (15 minutes)</h3>
      <form class="equipe-ligne" onSubmit={soumettre} noValidate aria-busy={occupe}>
        <div class="equipe-champ">
          <input
            id="input-rejoindre-code"
            aria-label="Code d'invitation à 6 chiffres"
            type="text"
            inputMode="numeric"
            autocomplete="off"
            maxLength={6}
            placeholder="Code à 6 chiffres"
            value={code}
            onInput={(e) => setCode(filtrerPin(e.currentTarget.value))}
          />
        </div>
        <button id="btn-valider-code" type="submit" class="zivaro-bouton zivaro-bouton-primaire" aria-disabled={occupe}>
          Valider l'invitation
        </button>
      </form>
    </section>
  );
}
