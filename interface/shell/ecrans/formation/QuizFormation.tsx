import { useEffect, useRef } from "preact/hooks";
import type { DefinitionModule } from "../../../core/catalogue/types";
import { NOMBRE_QUESTIONS } from "../../../core/formation/notation";
import { questionsEvaluation } from "../../../core/formation/questions";

/** The five questions of a module, one choice each, marked on submit. */
export function QuizFormation({
  module,
  reponses,
  occupe,
  onRepondre,
  onAnnuler,
  onNoter,
}: {
  module: DefinitionModule;
  reponses: Readonly<Record<string, number>>;
  occupe: boolean;
  onRepondre: (questionId: string, index: number) => void;
  onAnnuler: () => void;
  onNoter: () => void;
}) {
  const questions = questionsEvaluation(module);
  // The form opens above the cards: bring it into view from a card low on the page.
  const titre = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    titre.current?.scrollIntoView?.({ block: "start" });
    titre.current?.focus({ preventScroll: true });
  }, []);
  return (
    <form
      class="zivaro-carte formation-quiz"
      data-testid="quiz-formation"
      aria-busy={occupe}
      onSubmit={(e) => {
        e.preventDefault();
        onNoter();
      }}
    >
      <h3 ref={titre} tabIndex={-1}>
        Évaluation vérifiée — {module.nom} (notée sur 20)
      </h3>
      {questions.map((q, n) => (
        <fieldset key={q.id} class="formation-question">
          <legend>
            Question {n + 1}/{NOMBRE_QUESTIONS} — {q.enonce}
          </legend>
          {q.options.map((option, index) => (
            <label key={index} class="formation-option">
              <input
                type="radio"
                name={`formation-${module.id}-${q.id}`}
                value={index}
                checked={reponses[q.id] === index}
                onChange={() => onRepondre(q.id, index)}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div class="formation-actions">
        <button type="button" class="zivaro-bouton" onClick={onAnnuler}>
          Annuler
        </button>
        <button
          type="submit"
          class="zivaro-bouton zivaro-bouton-primaire"
          data-testid="soumettre-quiz-formation"
          aria-disabled={occupe}
        >
          Corriger et noter (/20)
        </button>
      </div>
    </form>
  );
}
