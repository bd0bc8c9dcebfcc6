/** The screen's document actions on records and on the list, one at a time. */
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import type { ActionFiche } from "../fiche/FicheDetail";
import type { useDocuments } from "./useDocuments";
import { useOccupation } from "./useOccupation";

export function useActionsModule(module: DefinitionModule, documents: ReturnType<typeof useDocuments>) {
  const [occupe, lancer] = useOccupation();

  const agirFiche = (fiche: Fiche, action: ActionFiche) => {
    const cible = {
      titre: module.objetCentral,
      fiches: [fiche],
      type: "fiche" as const,
      orientation: documents.orientationFiche,
    };
    if (action === "apercu") documents.ouvrirApercu(cible);
    else if (action === "imprimer") lancer("imprimer", () => documents.imprimer(cible));
    else if (action === "exporter") lancer("exporter", () => documents.exporter(cible));
    else lancer("whatsapp", () => documents.partagerWhatsApp(fiche));
  };

  return {
    occupe,
    agirFiche,
    apercuListe: (fiches: readonly Fiche[]) =>
      documents.ouvrirApercu({
        titre: `État — ${module.nom}`,
        fiches,
        type: "liste",
        orientation: documents.orientationListe,
      }),
    exporterSelection: (fiches: readonly Fiche[]) =>
      lancer("selection", () =>
        documents.exporter({
          titre: `${module.nom} — Sélection`,
          fiches,
          type: "liste",
          orientation: documents.orientationListe,
        }),
      ),
    ficheVierge: () => lancer("vierge", documents.ficheVierge),
  };
}

export type ActionsModule = ReturnType<typeof useActionsModule>;
