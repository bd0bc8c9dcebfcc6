/** The dashboard, fetched on the first visit home: its figures, chart and styles stay out of the main chunk. */
import type { FunctionComponent } from "preact";
import { useEffect, useState } from "preact/hooks";
import { texteErreur } from "../../../core/erreurs";
import { CarteStatut } from "../../../ui/CarteStatut";
import type { PropsTableauDeBord } from "./TableauDeBord";

let charge: FunctionComponent<PropsTableauDeBord> | null = null;

export function TableauDiffere(p: PropsTableauDeBord) {
  const [Tableau, setTableau] = useState(() => charge);
  const [erreur, setErreur] = useState("");
  useEffect(() => {
    if (Tableau) return;
    let actif = true;
    import("./TableauDeBord").then(
      (m) => {
        charge = m.TableauDeBord;
        if (actif) setTableau(() => m.TableauDeBord);
      },
      (e) => actif && setErreur(`Tableau de bord indisponible : ${texteErreur(e)}`),
    );
    return () => {
      actif = false;
    };
  }, []);
  if (erreur) return <CarteStatut message={erreur} erreur />;
  if (!Tableau)
    return (
      <p class="tableau-chargement" role="status" aria-busy="true">
        Chargement du tableau de bord…
      </p>
    );
  return <Tableau {...p} />;
}
