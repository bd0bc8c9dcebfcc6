/** Writes the rows a list shows to a CSV file; the message to show and whether it failed. */
import type { DefinitionModule } from "../../core/catalogue/types";
import { enregistrerFichier, texteVersBase64 } from "../../hote";
import { TYPE_CSV, nomFichierCsv, texteCsv } from "./exportCsv";
import { messageExportCsv } from "./messages";

export async function exporterCsv(
  module: DefinitionModule,
  lignes: readonly Readonly<Record<string, unknown>>[],
  maintenant: Date = new Date(),
): Promise<{ ok: boolean; message: string }> {
  const r = await enregistrerFichier(
    nomFichierCsv(module, maintenant),
    TYPE_CSV,
    texteVersBase64(texteCsv(module, lignes)),
    false,
  );
  return { ok: r.ok, message: r.ok ? messageExportCsv(lignes.length, r.message) : r.message };
}
