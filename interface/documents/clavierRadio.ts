/** Keys of a radio group: arrows step through the choices and wrap around, Home and End go to either end. */
const PAS: Readonly<Record<string, -1 | 1>> = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };

/** The choice a key moves to from `rang` among `nombre`, or null for a key the group leaves alone. */
export function rangApresTouche(touche: string, rang: number, nombre: number): number | null {
  if (touche === "Home") return 0;
  if (touche === "End") return nombre - 1;
  const pas = PAS[touche];
  return pas === undefined ? null : (rang + pas + nombre) % nombre;
}
