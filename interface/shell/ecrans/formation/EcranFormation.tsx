import "../../../assets/styles/formation.css";
import { useEffect, useRef } from "preact/hooks";
import type { DefinitionModule } from "../../../core/catalogue/types";
import { APPLICATION } from "../../../core/identite";
import { SEUIL_REUSSITE, modulesReussis } from "../../../core/formation/notation";
import { CarteStatut } from "../../../ui/CarteStatut";
import { Icone } from "../../../ui/Icone";
import { CarteModuleFormation } from "./CarteModuleFormation";
import { DialogueTitre } from "./DialogueTitre";
import { QuizFormation } from "./QuizFormation";
import { useFocusApresQuiz } from "./useFocusApresQuiz";
import { useFormation } from "./useFormation";

/**
 * The course: a guided practice and a five-question evaluation per module, the
 * certificates of passed modules and, all passed, the diploma.
 */
export function EcranFormation({
  modules,
  apprenant,
  demarrerPratique,
}: {
  modules: readonly DefinitionModule[];
  apprenant: string;
  /** Absent where training mode cannot be turned on (a collaborator's device). */
  demarrerPratique?: (moduleId: string) => void;
}) {
  const { etat, envoyer, module, noter, notation, ouvrirCertificat, ouvrirDiplome } = useFormation(modules, apprenant);
  const reussis = modulesReussis(
    modules.map((m) => m.id),
    etat.resultats,
  ).length;
  const tousReussis = modules.length > 0 && reussis === modules.length;
  // A mark is told above the cards: bring it into view from a form closed lower down.
  const message = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (etat.message) message.current?.scrollIntoView?.({ block: "nearest" });
  }, [etat.message]);
  useFocusApresQuiz(etat.enEvaluation, etat.message, message);

  return (
    <div class="zivaro-ecran formation" data-testid="ecran-formation">
      <div class="formation-entete">
        <h2 class="zivaro-ecran-titre">Formation officielle — {APPLICATION.nom}</h2>
        <p class="formation-progression">
          Apprenant : <strong>{apprenant}</strong> · Progression : <strong>{reussis}</strong> module(s) réussi(s) sur{" "}
          <strong>{modules.length}</strong> (seuil de réussite : {SEUIL_REUSSITE}/20).
        </p>
      </div>
      {etat.message && (
        <div ref={message} class="formation-message" tabIndex={-1}>
          <CarteStatut message={etat.message} onFermer={() => envoyer({ type: "fermerMessage" })} />
        </div>
      )}
      {module && (
        <QuizFormation
          key={module.id}
          module={module}
          reponses={etat.reponses}
          occupe={notation}
          onRepondre={(questionId, index) => envoyer({ type: "repondre", questionId, index })}
          onAnnuler={() => envoyer({ type: "annuler" })}
          onNoter={noter}
        />
      )}
      {modules.map((m) => (
        <CarteModuleFormation
          key={m.id}
          module={m}
          resultat={etat.resultats[m.id]}
          pratiques={etat.pratiques[m.id] ?? 0}
          onPratiquer={demarrerPratique && (() => demarrerPratique(m.id))}
          onEvaluer={() => envoyer({ type: "ouvrirEvaluation", moduleId: m.id })}
          onCertificat={() => ouvrirCertificat(m)}
        />
      ))}
      {tousReussis && (
        <section class="zivaro-carte formation-diplome">
          <strong>Diplôme officiel ZIVARO de fin de formation acquis</strong>
          <p>
            Tous les {modules.length} modules ont atteint le seuil de {SEUIL_REUSSITE}/20.
          </p>
          <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={ouvrirDiplome}>
            <Icone nom="diplome" />
            Ouvrir le diplôme officiel ZIVARO
          </button>
        </section>
      )}
      {etat.titre && (
        <DialogueTitre
          key={etat.titre.reference}
          titre={etat.titre}
          onFermer={() => envoyer({ type: "fermerTitre" })}
          onMessage={(message) => envoyer({ type: "annoncer", message })}
        />
      )}
    </div>
  );
}
