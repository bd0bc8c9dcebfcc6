/** A second save while one runs gets the same outcome instead of writing twice. */
import { useRef } from "preact/hooks";

export function useEnregistrementUnique<A extends unknown[], R>(
  enregistrer: (...args: A) => Promise<R>,
): (...args: A) => Promise<R> {
  const enCours = useRef<Promise<R> | null>(null);
  return (...args) => {
    if (enCours.current) return enCours.current;
    const promesse = enregistrer(...args).finally(() => {
      enCours.current = null;
    });
    enCours.current = promesse;
    return promesse;
  };
}
