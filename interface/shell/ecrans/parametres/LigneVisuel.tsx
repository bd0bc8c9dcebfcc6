import { useRef } from "preact/hooks";
import type { ChampImage, DrapeauImage, Structure } from "../../../profil/structure";
import type { ProfilEnCours } from "./useProfilEnCours";

export interface Visuel {
  readonly champ: ChampImage;
  readonly drapeau: DrapeauImage;
  readonly importer: string;
  readonly coche: string;
  readonly apercu: string;
  /** The stamp is square: its preview is narrower. */
  readonly etroit?: boolean;
}

const TYPES_ACCEPTES = "image/png,image/jpeg,image/webp";

/** One image: its import button, the check box that prints it, and its preview once stored. */
export function LigneVisuel({
  visuel,
  structure,
  profil,
}: {
  visuel: Visuel;
  structure: Structure;
  profil: ProfilEnCours;
}) {
  const selecteur = useRef<HTMLInputElement>(null);
  const image = structure[visuel.champ];
  const enCours = profil.imageEnCours === visuel.champ;
  const idCoche = `parametres-${visuel.drapeau}`;
  return (
    <div class="parametres-visuel" data-testid={`visuel-${visuel.champ}`}>
      <button
        type="button"
        class="zivaro-bouton"
        disabled={profil.imageEnCours !== null}
        aria-busy={enCours}
        onClick={() => selecteur.current?.click()}
      >
        {enCours ? "Préparation de l'image…" : visuel.importer}
      </button>
      <input
        ref={selecteur}
        type="file"
        accept={TYPES_ACCEPTES}
        hidden
        onChange={(e) => {
          const champ = e.currentTarget;
          const fichier = champ.files?.[0];
          // Cleared at once: choosing the same file again must import it again.
          champ.value = "";
          if (fichier) void profil.importer(visuel.champ, visuel.drapeau, fichier);
        }}
      />
      <label class="parametres-coche" for={idCoche}>
        <input
          id={idCoche}
          type="checkbox"
          checked={structure[visuel.drapeau]}
          onChange={(e) => {
            const coche = e.currentTarget;
            // A refused write leaves the profile as it was: the box shows it again.
            void profil.enregistrer({ [visuel.drapeau]: coche.checked }).then((ok) => {
              if (!ok) coche.checked = structure[visuel.drapeau];
            });
          }}
        />
        {visuel.coche}
      </label>
      {image && (
        <img
          class={visuel.etroit ? "parametres-apercu parametres-apercu-etroit" : "parametres-apercu"}
          src={image}
          alt={visuel.apercu}
        />
      )}
    </div>
  );
}
