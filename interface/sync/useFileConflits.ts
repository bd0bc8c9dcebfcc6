import { useEffect, useState } from "preact/hooks";
import { fileConflits } from "./conflits";
import type { EtatFile, FileConflits } from "./fileConflits";

/** The queue's state, followed as it changes. */
export function useFileConflits(file: FileConflits = fileConflits): EtatFile {
  const [etat, setEtat] = useState(file.lire());
  useEffect(() => {
    setEtat(file.lire());
    return file.abonner(setEtat);
  }, [file]);
  return etat;
}
