/** The A4 preview, loaded with its styles on first use: most visits never open it. */
import type { FunctionComponent } from "preact";
import { useEffect, useState } from "preact/hooks";
import { texteErreur } from "../../core/erreurs";
import type { PropsVisualiseurA4 } from "../../documents/VisualiseurA4";

let charge: FunctionComponent<PropsVisualiseurA4> | null = null;

export function ApercuDiffere(p: PropsVisualiseurA4 & { onEchec: (message: string) => void }) {
  const [Visualiseur, setVisualiseur] = useState(() => charge);
  useEffect(() => {
    if (Visualiseur) return;
    let actif = true;
    import("../../documents/VisualiseurA4").then(
      (m) => {
        charge = m.VisualiseurA4;
        if (actif) setVisualiseur(() => m.VisualiseurA4);
      },
      (erreur) => {
        if (!actif) return;
        p.onFermer();
        p.onEchec(`Aperçu A4 indisponible : ${texteErreur(erreur)}`);
      },
    );
    return () => {
      actif = false;
    };
  }, []);
  if (!Visualiseur) {
    return (
      <div class="zivaro-voile" role="status" aria-busy="true">
        <span class="zivaro-visuellement-cache">Ouverture de l'aperçu A4…</span>
      </div>
    );
  }
  return <Visualiseur {...p} />;
}
