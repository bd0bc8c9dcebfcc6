import { BORNES_ESPACEMENT, BORNES_HAUTEUR } from "../../../ui/affichage/affichageFormulaire";
import { useReglagesAffichage } from "./useReglagesAffichage";

/** The two form display sliders, their live preview and the reset to the layout's defaults. */
export function ReglagesAffichage({ compteId, telephone }: { compteId: string; telephone: boolean }) {
  const { valeur, changer, retablir } = useReglagesAffichage(compteId, telephone);
  const unite = "px";
  return (
    <div class="parametres-affichage">
      <div class="zivaro-champ">
        <label for="parametres-hauteur">
          Hauteur ({valeur.hauteurChampPx} {unite})
        </label>
        <input
          id="parametres-hauteur"
          type="range"
          min={BORNES_HAUTEUR[0]}
          max={BORNES_HAUTEUR[1]}
          step={1}
          value={valeur.hauteurChampPx}
          onInput={(e) => changer({ hauteurChampPx: Number(e.currentTarget.value) })}
        />
      </div>
      <div class="zivaro-champ">
        <label for="parametres-ecart">
          Écart libellé ({valeur.espacementLibellePx} {unite})
        </label>
        <input
          id="parametres-ecart"
          type="range"
          min={BORNES_ESPACEMENT[0]}
          max={BORNES_ESPACEMENT[1]}
          step={1}
          value={valeur.espacementLibellePx}
          onInput={(e) => changer({ espacementLibellePx: Number(e.currentTarget.value) })}
        />
      </div>
      <div class="parametres-apercu-affichage" role="group" aria-labelledby="titre-apercu-affichage">
        <strong id="titre-apercu-affichage">Aperçu immédiat (mémorisé pour votre compte)</strong>
        <div class="zivaro-champ">
          <label for="parametres-exemple">Exemple de libellé</label>
          <input
            id="parametres-exemple"
            class="formulaire-controle"
            readOnly
            value={
              telephone
                ? "Saisie 40 px / 2 px — compacte et confortable"
                : "Saisie confortable 16 px — hauteur et espacement appliqués"
            }
          />
        </div>
      </div>
      <div class="zivaro-actions">
        <button type="button" class="zivaro-bouton" onClick={retablir}>
          {telephone ? "Rétablir par défaut (40 px / 2 px)" : "Rétablir les valeurs par défaut"}
        </button>
      </div>
    </div>
  );
}
