import type { DemandeTitre } from "../../../core/formation/titres";
import { CarteStatut } from "../../../ui/CarteStatut";
import { Dialogue } from "../../../ui/Dialogue";
import { Icone } from "../../../ui/Icone";
import { RenduTitre } from "./RenduTitre";
import { useTelechargementTitre } from "./useTelechargementTitre";

/** A certificate or the diploma on screen, with its download as a PDF file. */
export function DialogueTitre({
  titre,
  onFermer,
  onMessage,
}: {
  titre: DemandeTitre;
  onFermer: () => void;
  /** The screen's message line, which outlives the dialog. */
  onMessage: (message: string) => void;
}) {
  const { telecharger, occupe, resultat } = useTelechargementTitre(titre, onMessage);
  return (
    <Dialogue
      titre={titre.typeTitre === "diplome" ? "Diplôme officiel ZIVARO" : "Certificat de réussite ZIVARO"}
      libelle="Titre officiel ZIVARO"
      classe="formation-dialogue-titre"
      testId="dialogue-titre"
      onFermer={onFermer}
      occupe={occupe}
      focusInitial=".formation-dialogue-fermer"
    >
      <button type="button" class="zivaro-bouton formation-dialogue-fermer" onClick={onFermer}>
        <Icone nom="fermer" />
        Fermer
      </button>
      <RenduTitre titre={titre} />
      {resultat && <CarteStatut message={resultat.message} erreur={!resultat.ok} />}
      <div class="formation-actions">
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          data-testid="telecharger-titre-pdf"
          aria-disabled={occupe}
          aria-busy={occupe}
          onClick={telecharger}
        >
          <Icone nom="exporter" />
          {occupe ? "Génération du PDF…" : "Télécharger en PDF officiel"}
        </button>
      </div>
    </Dialogue>
  );
}
