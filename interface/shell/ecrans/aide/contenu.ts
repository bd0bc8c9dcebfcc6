/** What a module's help page names, taken from the module's own definition. */
import type { MODULES } from "../../../core/catalogue";

type Module = (typeof MODULES)[number];

/** Required fields in definition order; the first four when none is required. */
export function champsAExpliquer(module: Module): string[] {
  const requis = module.champs.filter((c) => c.obligatoire === true);
  return (requis.length > 0 ? requis : module.champs.slice(0, 4)).map((c) => c.libelle);
}

export function documentAssocie(module: Module): string {
  return module.documents[0]?.nom ?? "Document A4";
}
