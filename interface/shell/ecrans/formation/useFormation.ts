/** The training screen's state and its two writes: an evaluation marked, a title opened. */
import { useEffect, useReducer, useState } from "preact/hooks";
import type { DefinitionModule } from "../../../core/catalogue/types";
import { dateDuJour } from "../../../core/dates";
import { chargerFormation, enregistrerEvaluation } from "../../../core/formation/enregistrement";
import { MESSAGE_EVALUATION_INCOMPLETE, corriger, messageEvaluation } from "../../../core/formation/notation";
import { questionsEvaluation } from "../../../core/formation/questions";
import { demandeCertificat, demandeDiplome } from "../../../core/formation/titres";
import { ETAT_INITIAL, reduireFormation } from "./etatEcran";

export function useFormation(modules: readonly DefinitionModule[], apprenant: string) {
  const [etat, envoyer] = useReducer(reduireFormation, ETAT_INITIAL);
  const [notation, setNotation] = useState(false);

  useEffect(() => {
    let actif = true;
    chargerFormation(apprenant).then(
      ({ resultats, pratiques }) => actif && envoyer({ type: "charge", resultats, pratiques }),
      (e: Error) => actif && envoyer({ type: "annoncer", message: e.message || "Lecture de la formation impossible." }),
    );
    return () => {
      actif = false;
    };
  }, [apprenant, modules]);

  const module = modules.find((m) => m.id === etat.enEvaluation) ?? null;

  const noter = async () => {
    if (!module || notation) return;
    const correction = corriger(questionsEvaluation(module), etat.reponses);
    if (!correction) {
      envoyer({ type: "annoncer", message: MESSAGE_EVALUATION_INCOMPLETE });
      return;
    }
    setNotation(true);
    try {
      const fiche = await enregistrerEvaluation(apprenant, module.id, correction);
      envoyer({ type: "noter", fiche, message: messageEvaluation(module.nom, correction) });
    } catch (e) {
      envoyer({ type: "annoncer", message: `Évaluation non enregistrée : ${(e as Error).message}` });
    } finally {
      setNotation(false);
    }
  };

  const ouvrirCertificat = (m: DefinitionModule) => {
    const resultat = etat.resultats[m.id];
    if (resultat) envoyer({ type: "ouvrirTitre", titre: demandeCertificat(apprenant, m.nom, resultat, dateDuJour()) });
  };

  const ouvrirDiplome = () =>
    envoyer({ type: "ouvrirTitre", titre: demandeDiplome(apprenant, dateDuJour(), Date.now()) });

  return { etat, envoyer, module, noter, notation, ouvrirCertificat, ouvrirDiplome };
}
