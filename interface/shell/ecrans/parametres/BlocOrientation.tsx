import { SelecteurOrientation } from "../../../documents/SelecteurOrientation";
import { TYPES_ORIENTATION } from "./messages";
import type { Signaler } from "./useMessage";
import { useOrientations } from "./useOrientations";

/** The remembered orientation of each kind of document, and the way back to the recommended ones; compact on phones. */
export function BlocOrientation({ signaler, compact }: { signaler: Signaler; compact: boolean }) {
  const { orientations, choisir, retablir } = useOrientations(signaler);
  return (
    <section
      class="zivaro-carte parametres-bloc"
      id="parametres-orientation"
      aria-labelledby="titre-parametres-orientation"
    >
      <h3 id="titre-parametres-orientation" tabIndex={-1}>
        Orientation par défaut des impressions et exports PDF
      </h3>
      <p class="zivaro-sous-titre">
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers PDF. Vous
        pouvez aussi la modifier à tout moment juste avant d'imprimer ou d'exporter.
      </p>
      <div class="parametres-orientations">
        {TYPES_ORIENTATION.map(({ type, libelle }) => (
          <div key={type} class="parametres-orientation" role="group" aria-label={libelle}>
            <strong>{libelle}</strong>
            <SelecteurOrientation
              type={type}
              orientation={orientations[type]}
              onChange={(o) => choisir(type, o)}
              compact={compact}
              prefixe={`parametres-orientation-${type}`}
            />
          </div>
        ))}
      </div>
      <div class="zivaro-actions">
        <button type="button" class="zivaro-bouton" onClick={retablir}>
          Rétablir les recommandations (Portrait / Paysage)
        </button>
      </div>
    </section>
  );
}
