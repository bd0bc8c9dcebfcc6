/** CSV export of the rows shown and import of a chosen file, one at a time. */
import { useRef } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { chargeur } from "../../ui/differe/chargeur";
import { MESSAGE_CSV_INDISPONIBLE, REFUS_IMPORT_CSV } from "../csv/messages";
import { useOccupation } from "../documents/useOccupation";
import type { Canal } from "../liste/canal";
import { useProgressionImport } from "./useProgressionImport";

// The CSV code loads on the first export or import: most visits to a list use neither.
const codeExport = chargeur(() => import("../csv/exporterCsv"));
const codeImport = chargeur(() => import("../csv/importerCsv"));
const indisponible = () => null;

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
  // The running import's stop: the rows saved before it stay.
  const arret = useRef<AbortController | null>(null);

  const exporter = (lignes: readonly Fiche[]) => {
    if (lignes.length === 0) return;
    lancer("export", async () => {
      const code = await codeExport.charger().catch(indisponible);
      if (!code) return e.informer(MESSAGE_CSV_INDISPONIBLE, true);
      const r = await code.exporterCsv(e.module, lignes);
      e.informer(r.message, !r.ok);
    });
  };

  const importer = (fichier: Blob) => {
    if (!e.peutEcrire) return e.informer(REFUS_IMPORT_CSV, true);
    lancer("import", async () => {
      const code = await codeImport.charger().catch(indisponible);
      if (!code) return e.informer(MESSAGE_CSV_INDISPONIBLE, true);
      arret.current = new AbortController();
      const issue = await code
        .importerCsv(fichier, e.module, e.canal, {
          progression: suivre,
          arret: arret.current.signal,
        })
        .finally(() => {
          arret.current = null;
          suivre(null);
        });
      if (issue.enregistrees > 0) {
        await e.recharger();
        e.onDonneesChangees?.();
      }
      e.informer(issue.message, issue.erreur);
    });
  };

  const annuler = () => arret.current?.abort();

  return { occupe, progression, exporter, importer, annuler };
}

export type Csv = ReturnType<typeof useCsv>;
