/** The A4 preview of what the screen asked to see, with its document actions. */
import { useMemo } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { PreferencesTableau } from "../../documents/preferencesTableau";
import type { Structure } from "../../profil/structure";
import { ApercuDiffere } from "./ApercuDiffere";
import { nomFichierApercu } from "./messages";
import type { useDocuments } from "./useDocuments";

export function ApercuModule(p: {
  module: DefinitionModule;
  documents: ReturnType<typeof useDocuments>;
  preferences: PreferencesTableau;
  structure: Structure;
  devise: string;
  message: string | undefined;
  onEchec: (texte: string) => void;
}) {
  const { documents } = p;
  const apercu = documents.apercu;
  // Built once per request, not on every render: a list description holds a setting per cell.
  const description = useMemo(
    () => apercu && documents.decrire(apercu),
    [apercu, p.preferences, p.structure, p.devise, p.module],
  );
  if (!apercu || !description) return null;
  return (
    <ApercuDiffere
      onEchec={p.onEchec}
      description={description}
      genererPdf={() => documents.genererPdf(description)}
      nomFichierPdf={nomFichierApercu(p.module.id, apercu.orientation)}
      message={p.message}
      onOrientation={(o) => documents.changerOrientation(apercu.type, o)}
      onImprimer={() => documents.imprimer(apercu)}
      onEnregistrer={() => documents.exporter(apercu)}
      onOuvrirExterne={() => documents.exporter(apercu, true)}
      onPartager={apercu.fiches.length === 1 ? () => documents.partagerWhatsApp(apercu.fiches[0]!) : undefined}
      onFermer={documents.fermerApercu}
    />
  );
}
