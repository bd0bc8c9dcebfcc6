/** The layered Back: the innermost open layer closes first, the history pops last. */

export interface CouchesOuvertes {
  readonly calendrier: boolean;
  readonly protection: boolean;
  /** Synchronisation conflicts wait: Back drops them, as "Reporter" does. */
  readonly conflits: boolean;
  readonly tiroir: boolean;
}

export type EtapeRetour = "calendrier" | "protection" | "conflits" | "tiroirs" | "module";

/** The first layer Back closes; "module" offers Back to the workspace, then to the history. */
export function etapeRetour(couches: CouchesOuvertes): EtapeRetour {
  if (couches.calendrier) return "calendrier";
  if (couches.protection) return "protection";
  if (couches.conflits) return "conflits";
  if (couches.tiroir) return "tiroirs";
  return "module";
}
