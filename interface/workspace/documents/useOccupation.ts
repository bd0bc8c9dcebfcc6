import { useRef, useState } from "preact/hooks";

/**
 * One document action at a time: a press while another runs is ignored, and the
 * running one is named so that its button shows it is busy.
 */
export function useOccupation(): [string | null, (nom: string, action: () => Promise<unknown>) => void] {
  const [occupe, setOccupe] = useState<string | null>(null);
  const enCours = useRef(false);
  const lancer = (nom: string, action: () => Promise<unknown>) => {
    if (enCours.current) return;
    enCours.current = true;
    setOccupe(nom);
    void action().finally(() => {
      enCours.current = false;
      setOccupe(null);
    });
  };
  return [occupe, lancer];
}
