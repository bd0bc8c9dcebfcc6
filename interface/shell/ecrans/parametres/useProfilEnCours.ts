import { useRef, useState } from "preact/hooks";
import { importerImage } from "../../../profil/image";
import { enregistrerProfil, MESSAGE_PROFIL_ENREGISTRE } from "../../../profil/profil";
import { appliquerPays, type ChampImage, type DrapeauImage, type Structure } from "../../../profil/structure";
import type { Signaler } from "./useMessage";

/** Changes the profile held by the shell from what it is now. */
export type MajStructure = (maj: (actuelle: Structure) => Structure) => void;

export interface ProfilEnCours {
  /** Edits in memory only: the home title follows at once, nothing is written. */
  modifier: (changements: Partial<Structure>) => void;
  /** The country's code, currency and header mentions, in memory like any edit. */
  choisirPays: (code: string) => void;
  /** Writes the whole in-memory profile with the changes, then adopts them; false when the write was refused. */
  enregistrer: (changements: Partial<Structure>, message?: string) => Promise<boolean>;
  importer: (champ: ChampImage, drapeau: DrapeauImage, fichier: Blob) => Promise<void>;
  /** The image being prepared, while a large photo is decoded and scaled. */
  imageEnCours: ChampImage | null;
}

/**
 * The profile as the settings screen edits it. Every save writes the in-memory
 * profile, pending identity edits included, and adopts only what it changed, so
 * that a key typed while the write runs is not lost.
 */
export function useProfilEnCours(
  structure: Structure,
  maj: MajStructure,
  utilisateur: string,
  signaler: Signaler,
): ProfilEnCours {
  const courante = useRef(structure);
  courante.current = structure;
  const [imageEnCours, setImageEnCours] = useState<ChampImage | null>(null);

  const modifier = (changements: Partial<Structure>) => maj((s) => ({ ...s, ...changements }));

  const choisirPays = (code: string) => maj((s) => appliquerPays(s, code));

  const enregistrer = async (changements: Partial<Structure>, message = MESSAGE_PROFIL_ENREGISTRE) => {
    const resultat = await enregistrerProfil({ ...courante.current, ...changements }, utilisateur, message);
    if (resultat.ok) modifier(changements);
    signaler(resultat.message, !resultat.ok);
    return resultat.ok;
  };

  const importer = async (champ: ChampImage, drapeau: DrapeauImage, fichier: Blob) => {
    setImageEnCours(champ);
    try {
      const resultat = await importerImage(() => courante.current, fichier, champ, drapeau, utilisateur);
      if (resultat.ok) modifier({ [champ]: resultat.structure[champ], [drapeau]: true });
      signaler(resultat.message, !resultat.ok);
    } finally {
      setImageEnCours(null);
    }
  };

  return { modifier, choisirPays, enregistrer, importer, imageEnCours };
}
