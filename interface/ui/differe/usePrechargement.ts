import { useEffect } from "preact/hooks";

/**
 * Once `actif` and the current face has painted, starts loading `composants`, so that
 * opening them later waits on nothing; the start itself never waits on them.
 */
export function usePrechargement(actif: boolean, ...composants: readonly { precharger(): void }[]): void {
  useEffect(() => {
    if (!actif) return;
    let minuterie: ReturnType<typeof setTimeout> | undefined;
    const image = requestAnimationFrame(() => {
      minuterie = setTimeout(() => composants.forEach((c) => c.precharger()));
    });
    return () => {
      cancelAnimationFrame(image);
      clearTimeout(minuterie);
    };
  }, [actif]);
}
