import type { DefinitionModule } from "../../../core/catalogue/types";
import type { ResultatModule } from "../../../core/formation/resultats";
import { Icone } from "../../../ui/Icone";
import { badgeModule } from "./etatEcran";

/** One module of the course: its practice count, kept note, badge and actions. */
export function CarteModuleFormation({
  module,
  resultat,
  pratiques,
  onPratiquer,
  onEvaluer,
  onCertificat,
}: {
  module: DefinitionModule;
  resultat: ResultatModule | undefined;
  pratiques: number;
  onPratiquer?: () => void;
  onEvaluer: () => void;
  onCertificat: () => void;
}) {
  const note = resultat?.note;
  const badge = badgeModule(note);
  return (
    <section class="zivaro-carte formation-module" aria-labelledby={`formation-titre-${module.id}`}>
      <div class="formation-module-entete">
        <div class="formation-module-texte">
          <strong id={`formation-titre-${module.id}`}>{module.nom}</strong>
          <p class="formation-module-detail">
            Exercice guidé sur « {module.objetCentral} » · Fiches d'entraînement créées : <strong>{pratiques}</strong> ·
            Note : <strong>{note === undefined ? "À évaluer" : `${note}/20`}</strong>
          </p>
        </div>
        <span class={`zivaro-badge-statut zivaro-badge-${badge.ton}`}>{badge.texte}</span>
      </div>
      <div class="formation-actions">
        {onPratiquer && (
          <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={onPratiquer}>
            <Icone nom="formation" />
            S'entraîner en mode formation
          </button>
        )}
        <button type="button" class="zivaro-bouton" data-testid={`evaluer-${module.id}`} onClick={onEvaluer}>
          Passer l'évaluation (/20)
        </button>
        {badge.texte === "Réussi" && (
          <button type="button" class="zivaro-bouton" data-testid={`certificat-${module.id}`} onClick={onCertificat}>
            <Icone nom="certificat" />
            Certificat officiel
          </button>
        )}
      </div>
    </section>
  );
}
