/** CSV export of the rows shown and import of a chosen file, one at a time. */
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { exporterCsv } from "../csv/exporterCsv";
import { importerCsv } from "../csv/importerCsv";
import { REFUS_IMPORT_CSV } from "../csv/messages";
import { useOccupation } from "../documents/useOccupation";
import type { Canal } from "../liste/canal";
import { useProgressionImport } from "./useProgressionImport";

export function useCsv(e: {
  canal: Canal;
  module: DefinitionModule;
  peutEcrire: boolean;
  informer: (texte: string, erreur: boolean) => void;
  /** Reads the rows again: after an import, even a failed one, the list shows what was saved. */
  recharger: () => Promise<void>;
  onDonneesChangees?: () => void;
}) {
  const [occupe, lancer] = useOccupation();
  const [progression, suivre] = useProgressionImport();

  const exporter = (lignes: readonly Fiche[]) => {
    if (lignes.length === 0) return;
    lancer("export", async () => {
      const r = await exporterCsv(e.module, lignes);
      e.informer(r.message, !r.ok);
    });
  };

  const importer = (fichier: Blob) => {
    if (!e.peutEcrire) return e.informer(REFUS_IMPORT_CSV, true);
    lancer("import", async () => {
      const issue = await importerCsv(fichier, e.module, e.canal, { progression: suivre }).finally(() => suivre(null));
      if (issue.enregistrees > 0) {
        await e.recharger();
        e.onDonneesChangees?.();
      }
      e.informer(issue.message, issue.erreur);
    });
  };

  return { occupe, progression, exporter, importer };
}

export type Csv = ReturnType<typeof useCsv>;
