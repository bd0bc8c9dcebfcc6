/** The five evaluation questions of a module, built from its definition. */
import type { DefinitionModule } from "../catalogue/types";

export interface QuestionEvaluation {
  readonly id: string;
  readonly enonce: string;
  /** Three options, shown in this order. */
  readonly options: readonly [string, string, string];
  /** 0-based index of the right option. */
  readonly bonneIndex: number;
}

/** The label of the first required field, else of the first field, else "Référence". */
function libelleChampClef(module: DefinitionModule): string {
  const champ = module.champs.find((c) => c.obligatoire) ?? module.champs[0];
  return champ?.libelle ?? "Référence";
}

export function questionsEvaluation(module: DefinitionModule): QuestionEvaluation[] {
  const document = module.documents[0]?.nom ?? `Document ${module.nom} A4`;
  return [
    {
      id: "q1",
      enonce: `Quel objet métier principal gère le module « ${module.nom} » ?`,
      options: [module.objetCentral, "Un compte cloud distant", "Un réglage d'imprimante système"],
      bonneIndex: 0,
    },
    {
      id: "q2",
      enonce: `Lequel de ces champs appartient au formulaire du module « ${module.nom} » ?`,
      options: ["Clé API distante", libelleChampClef(module), "Mot de passe serveur"],
      bonneIndex: 1,
    },
    {
      id: "q3",
      enonce: "Quel document officiel ce module permet-il d'éditer ?",
      options: ["Aucun document", document, "Une page web externe"],
      bonneIndex: 1,
    },
    {
      id: "q4",
      enonce: "Où sont enregistrées vos données saisies en mode formation ?",
      options: [
        "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise",
        "Sur un serveur externe sur Internet",
      ],
      bonneIndex: 0,
    },
    {
      id: "q5",
      enonce: "Comment utiliser l'application sur le terrain en cas de coupure ou de saisie papier ?",
      options: [
        "Attendre une connexion Internet obligatoire",
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        "Supprimer la base locale avant chaque saisie",
      ],
      bonneIndex: 1,
    },
  ];
}
