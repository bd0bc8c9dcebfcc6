/** A component whose code loads when it is first drawn, for screens off the start path. */
import type { ComponentType, FunctionComponent } from "preact";
import { CarteStatut } from "../CarteStatut";
import { chargeur } from "./chargeur";
import { useChargement } from "./useChargement";

export type Differe<P> = FunctionComponent<P> & {
  /** Starts loading the code now, ahead of the first draw; a failure waits for that draw. */
  precharger(): void;
};

/**
 * `importer` gives the component (e.g. `() => import("./Ecran").then((m) => m.Ecran)`);
 * `libelle` names it in the busy state and the failure ("Ouverture de <libelle>…").
 */
export function differe<P extends object>(importer: () => Promise<ComponentType<P>>, libelle: string): Differe<P> {
  const source = chargeur(importer);
  function Differe(props: P) {
    const [chargement, reessayer] = useChargement(source);
    switch (chargement.etat) {
      case "pret": {
        const Composant = chargement.valeur;
        return <Composant {...props} />;
      }
      case "echec":
        return (
          <div class="zivaro-chargement" data-testid="chargement-differe">
            <CarteStatut
              message={`Ouverture de ${libelle} impossible : son code n'a pas pu être chargé. Vérifiez la connexion, puis réessayez.`}
              erreur
            />
            <p>
              <button type="button" class="zivaro-bouton" onClick={reessayer}>
                Réessayer
              </button>
            </p>
          </div>
        );
      case "attente":
        return chargement.occupe ? (
          <div class="zivaro-chargement" role="status" aria-busy="true" data-testid="chargement-differe">
            Ouverture de {libelle}…
          </div>
        ) : null;
    }
  }
  Differe.precharger = () => void source.charger().catch(() => undefined);
  return Differe;
}
