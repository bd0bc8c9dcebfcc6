// The accounts the server sends back after a first access: its whole list, possibly
// older than ours. Only what a device may change is taken from it — the salt, the two
// digests and the first-access flag — never `actif` or `role`, so that an account
// revoked here since the last pull stays revoked.
import type { Compte } from "../../security/compte";
import { estObjet } from "../../core/stockage/types";

const HEX = /^[0-9a-f]+$/i;

/** The local accounts that change, with the server's credentials laid over them. */
export function comptesAMettreAJour(locaux: readonly Compte[], recus: readonly unknown[]): Compte[] {
  const parId = new Map(locaux.map((c) => [c.id, c]));
  const changes: Compte[] = [];
  for (const recu of recus) {
    if (!estObjet(recu) || typeof recu.id !== "string") continue;
    const local = parId.get(recu.id);
    if (!local) continue;
    const { sel_hex: sel, pin_hash_hex: pin, mot_de_passe_hash_hex: mdp, premier_acces: premier } = recu;
    if (typeof sel !== "string" || !HEX.test(sel) || typeof pin !== "string" || !HEX.test(pin)) continue;
    const nouveau: Compte = { ...local, sel_hex: sel, pin_hash_hex: pin };
    if (typeof mdp === "string" && HEX.test(mdp)) nouveau.mot_de_passe_hash_hex = mdp;
    if (typeof premier === "boolean") nouveau.premier_acces = premier;
    const differe =
      nouveau.sel_hex !== local.sel_hex ||
      nouveau.pin_hash_hex !== local.pin_hash_hex ||
      nouveau.mot_de_passe_hash_hex !== local.mot_de_passe_hash_hex ||
      nouveau.premier_acces !== local.premier_acces;
    if (differe) changes.push(nouveau);
  }
  return changes;
}
