/** The three views of the module workspace and the title each one gives the shell. */
import type { DefinitionModule } from "../core/catalogue/types";
import type { Fiche } from "../core/stockage";

export type VueEspace = "liste" | "formulaire" | "fiche";

/** The record open in the form (null for a new one) and the version the edit started from. */
export interface Edition {
  readonly fiche: Fiche | null;
  readonly versionBase: number | null;
}

export function titreVue(
  module: DefinitionModule,
  vue: VueEspace,
  edition: Edition | null,
  separateur = " — ",
): string {
  if (vue === "liste") return module.nom;
  if (vue === "fiche") return "Fiche" + separateur + module.objetCentral;
  return (edition?.fiche ? "Modifier" : "Nouveau") + separateur + module.objetCentral;
}
