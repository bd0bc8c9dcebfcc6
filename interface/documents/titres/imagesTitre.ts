/** The publisher's logo, signature and stamp as data URLs: the PDF writer is refused every address. */
import { octetsVersBase64 } from "../../hote";
import { EDITEUR } from "../../ui/editeur";
import { chargementUnique } from "../chargementUnique";
import type { ImagesTitre } from "./definitionTitre";

/** One image's data URL from its address; rejects with a readable reason. */
export type LireImage = (adresse: string) => Promise<string>;

export async function chargerImagesTitre(lire: LireImage): Promise<ImagesTitre> {
  const [logo, signature, cachet] = await Promise.all([
    lire(EDITEUR.titres.logo),
    lire(EDITEUR.titres.signature),
    lire(EDITEUR.titres.cachet),
  ]);
  return { logo, signature, cachet };
}

async function lireImageServie(adresse: string): Promise<string> {
  const reponse = await fetch(adresse);
  if (!reponse.ok) throw new Error(`image « ${adresse} » indisponible (HTTP ${reponse.status})`);
  // The files are PNG whatever type the serving host announces.
  return `data:image/png;base64,${octetsVersBase64(new Uint8Array(await reponse.arrayBuffer()))}`;
}

/** The images served with the page, fetched once while it stays open (a failure is retried next time). */
export const imagesTitreServies = chargementUnique(() => chargerImagesTitre(lireImageServie));
