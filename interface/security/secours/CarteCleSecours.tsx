import { useEffect, useRef, useState } from "preact/hooks";
import type { ResultatOperation } from "../../hote";

export type EnregistrerCleSecours = (cle: string) => Promise<ResultatOperation>;

/**
 * The recovery key, shown once right after set-up: the owner saves it as a PDF or
 * writes it down, then starts. Nothing keeps it once this card is left.
 */
export function CarteCleSecours({
  cle,
  enregistrer,
  onContinuer,
}: {
  cle: string;
  enregistrer: EnregistrerCleSecours;
  onContinuer: () => void;
}) {
  const [resultat, setResultat] = useState<ResultatOperation | null>(null);
  const [occupe, setOccupe] = useState(false);
  const titre = useRef<HTMLHeadingElement>(null);
  useEffect(() => titre.current?.focus(), []);

  const enregistrerPdf = async () => {
    if (occupe) return;
    setOccupe(true);
    setResultat(await enregistrer(cle));
    setOccupe(false);
  };

  return (
    <section class="securite-carte securite-carte-large" aria-labelledby="titre-cle-secours">
      <h1 id="titre-cle-secours" class="securite-titre" tabIndex={-1} ref={titre}>
        Votre clé de secours
      </h1>
      <p class="securite-sous-titre">
        Elle seule permet de remplacer votre code PIN s'il est oublié (« PIN oublié ? » sur l'écran de verrouillage).
        Elle ne sera plus jamais affichée : enregistrez-la ou recopiez-la maintenant, et gardez-la hors de l'ordinateur.
      </p>
      <p id="cle-secours" class="securite-cle" aria-label={"Clé de secours : " + cle.split("").join(" ")}>
        {cle}
      </p>
      <div role="status" aria-live="polite">
        {resultat && <p class={resultat.ok ? "securite-info" : "securite-message"}>{resultat.message}</p>}
      </div>
      <div class="securite-actions">
        <button type="button" class="zivaro-bouton" aria-disabled={occupe} onClick={enregistrerPdf}>
          {occupe ? "Enregistrement..." : "Enregistrer la clé en PDF"}
        </button>
        <button
          id="bouton-cle-conservee"
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          onClick={onContinuer}
        >
          J'ai conservé ma clé, démarrer
        </button>
      </div>
    </section>
  );
}
