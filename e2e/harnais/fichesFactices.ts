// Records shaped like each module's samples, written straight to the store in bulk for
// the benches: one save each through the record store would take minutes at bench sizes.
import { MODULES } from "../../interface/core/catalogue";
import { nouvelUuid, ouvrirBase } from "../../interface/core/stockage";

/** A record shaped like the module's samples, with its own id and metadata. */
export function ficheFactice(moduleIndex: number, n: number): Record<string, unknown> {
  const module = MODULES[moduleIndex]!;
  const exemple = module.exemples[n % module.exemples.length]!;
  const instant = new Date(Date.UTC(2026, 0, 1) + n * 60_000).toISOString();
  return {
    ...exemple,
    id: `bench-${module.id}-${n}`,
    op_uuid: nouvelUuid(),
    version_enregistrement: 1,
    cree_le: instant,
    modifie_le: instant,
    est_exemple: false,
    est_formation: false,
  };
}

/** Writes `nombre` records into each listed module table, one transaction per table. */
export async function remplirTables(moduleIndexes: number[], nombre: number): Promise<void> {
  const base = await ouvrirBase();
  for (const i of moduleIndexes) {
    const tx = base.transaction(MODULES[i]!.table, "readwrite");
    for (let n = 0; n < nombre; n++) void tx.store.put(ficheFactice(i, n));
    await tx.done;
  }
}
