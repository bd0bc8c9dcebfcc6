/** The five business registers: fixed definitions, in catalogue order, and their look-ups. */

import { caisse } from "./catalogue/caisse";
import { clients } from "./catalogue/clients";
import { hebergements } from "./catalogue/hebergements";
import { offres } from "./catalogue/offres";
import { projets } from "./catalogue/projets";
import type { DefinitionChamp, DefinitionModule } from "./catalogue/types";

/** The catalogue, in catalogue order: menus, sample generation, backups, packets and snapshots follow it. */
export const MODULES: readonly DefinitionModule[] = [projets, offres, hebergements, clients, caisse];

/** Module by identifier; an unknown identifier gives the first module. */
export function moduleParId(id: string | null | undefined): DefinitionModule {
  return MODULES.find((m) => m.id === id) ?? (MODULES[0] as DefinitionModule);
}

/** Module whose records live in the given table, if any. */
export function moduleParTable(table: string): DefinitionModule | undefined {
  return MODULES.find((m) => m.table === table);
}

/** Field of a module by key, if any. */
export function champParCle(module: DefinitionModule, cle: string): DefinitionChamp | undefined {
  return module.champs.find((c) => c.cle === cle);
}

/** Names of the five module tables, in catalogue order. */
export const TABLES_MODULES: readonly string[] = MODULES.map((m) => m.table);
