/** The record sheet view: the way back, the message, the sheet and its actions. */
import type { ComponentChildren } from "preact";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import type { Droits } from "../../security/roles";
import type { ActionsModule } from "../documents/useActionsModule";
import type { useDocuments } from "../documents/useDocuments";
import { FicheDetail, type SuiteFiche } from "../fiche/FicheDetail";

export function VueFiche(p: {
  entete: ComponentChildren;
  module: DefinitionModule;
  fiche: Fiche;
  devise: string;
  telephone: boolean;
  droits: Droits;
  documents: ReturnType<typeof useDocuments>;
  actions: ActionsModule;
  onSupprimer: () => void;
  onModifier: () => void;
  suites?: readonly SuiteFiche[];
}) {
  const { documents, actions } = p;
  return (
    <>
      {p.entete}
      <FicheDetail
        module={p.module}
        fiche={p.fiche}
        devise={p.devise}
        telephone={p.telephone}
        peutEcrire={p.droits.peutEcrire}
        peutSupprimer={p.droits.peutSupprimer}
        orientation={documents.orientationFiche}
        occupe={actions.occupe}
        onOrientation={(o) => documents.changerOrientation("fiche", o)}
        onSupprimer={p.onSupprimer}
        onModifier={p.onModifier}
        onAction={(action) => actions.agirFiche(p.fiche, action)}
        suites={p.suites}
      />
    </>
  );
}
