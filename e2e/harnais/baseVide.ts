// Every harness page starts its tests on an empty record store.
import * as stockage from "../../interface/core/stockage";

/** Closes the shared connection and deletes the database: the next use opens a new one. */
export async function reinitialiser(): Promise<void> {
  await stockage.fermerBase();
  await new Promise<void>((resolu, rejete) => {
    const demande = indexedDB.deleteDatabase(stockage.NOM_BASE);
    demande.onsuccess = () => resolu();
    demande.onerror = () => rejete(demande.error);
  });
}
