/** Module name, row count line and the indicator cards. */
import type { Indicateur } from "./indicateurs";

export function EnTeteListe({
  nom,
  ligne,
  indicateurs,
}: {
  nom: string;
  ligne: string;
  indicateurs: readonly Indicateur[];
}) {
  return (
    <>
      <div class="zivaro-liste-entete">
        <h2 class="zivaro-ecran-titre">{nom}</h2>
        <p class="zivaro-sous-titre" data-testid="liste-compte">
          {ligne}
        </p>
      </div>
      {indicateurs.length > 0 && (
        <div class="zivaro-indicateurs" data-testid="liste-indicateurs">
          {indicateurs.map((i) => (
            <div class="zivaro-indicateur" key={i.libelle}>
              <span class="zivaro-indicateur-libelle">{i.libelle}</span>
              <strong class="zivaro-indicateur-valeur">{i.valeur}</strong>
            </div>
          ))}
        </div>
      )}
    </>
  );
}
