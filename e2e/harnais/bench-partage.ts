// Benchmark page for LAN sharing, opened on the application's own origin: fills the
// five registers of the store the application then opens, and makes the records a
// device sends. The driver times the application itself.
import { fermerBase } from "../../interface/core/stockage";
import { ficheFactice, remplirTables } from "./fichesFactices";

const banc = {
  /** `nombre` records in each of the five registers. */
  async remplir(nombre: number): Promise<void> {
    await remplirTables([0, 1, 2, 3, 4], nombre);
    await fermerBase();
  },
  /** New projects as a device's form would send them, each with a client name of its own (none a prefix of another). */
  nouvellesFiches(nombre: number, prefixe: string): Record<string, unknown>[] {
    return Array.from({ length: nombre }, (_, n) => {
      const nom = `${prefixe}${String(n).padStart(3, "0")}`;
      return {
        ...ficheFactice(0, 1_000_000 + n),
        id: crypto.randomUUID(),
        op_uuid: crypto.randomUUID(),
        nom_client: nom,
      };
    });
  },
};
export type Banc = typeof banc;

(window as unknown as { zivaroBancPartage: Banc }).zivaroBancPartage = banc;
document.body.dataset.pret = "oui";
