// Accounts written straight into the interface's store, as the team screen will write
// them, so that tests can sign in with any role from the lock screen.
import type { Page } from "@playwright/test";
import { pbkdf2Sync, randomBytes, randomUUID } from "node:crypto";

export function compte(identifiant: string, pin: string, role: string) {
  const sel = randomBytes(16).toString("hex");
  return {
    id: randomUUID(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: "Nom de " + identifiant,
    role,
    sel_hex: sel,
    pin_hash_hex: pbkdf2Sync(pin, Buffer.from(sel, "hex"), 600000, 32, "sha256").toString("hex"),
    actif: true,
    cree_le: new Date().toISOString(),
  };
}

export async function ajouterCompte(page: Page, fiche: ReturnType<typeof compte>): Promise<void> {
  await page.evaluate(
    (f) =>
      new Promise<void>((resolu, rejete) => {
        const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
        ouverture.onerror = () => rejete(ouverture.error);
        ouverture.onsuccess = () => {
          const tx = ouverture.result.transaction("comptes", "readwrite");
          tx.objectStore("comptes").put(f);
          tx.oncomplete = () => (ouverture.result.close(), resolu());
          tx.onerror = () => rejete(tx.error);
        };
      }),
    fiche,
  );
}
