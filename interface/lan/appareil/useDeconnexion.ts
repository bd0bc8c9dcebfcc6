import { useState } from "preact/hooks";
import type { ClientWifi } from "./clientWifi";

export interface Deconnexion {
  /** Writes that could not be sent, waiting for the person's answer; null when nothing is asked. */
  restantes: number | null;
  occupe: boolean;
  demander(): void;
  /** Removes the unsent writes and signs out. */
  confirmer(): void;
  annuler(): void;
}

/** "Déconnexion": the waiting writes are sent; those that cannot be are removed only once the person agrees. */
export function useDeconnexion(client: ClientWifi): Deconnexion {
  const [restantes, setRestantes] = useState<number | null>(null);
  const [occupe, setOccupe] = useState(false);
  const lancer = async (abandonner: boolean) => {
    setOccupe(true);
    try {
      const n = await client.deconnexionVolontaire(abandonner);
      setRestantes(n > 0 ? n : null);
    } finally {
      setOccupe(false);
    }
  };
  return {
    restantes,
    occupe,
    demander: () => void lancer(false),
    confirmer: () => void lancer(true),
    annuler: () => setRestantes(null),
  };
}
