import { useEffect, useState } from "preact/hooks";
import type { ClientWifi } from "./clientWifi";
import type { EtatClient } from "./contratClient";

export const PERIODE_ECHANGE_MS = 4000;

/** The client's state, following each change. */
export function useEtatClient(client: ClientWifi): EtatClient {
  const [etat, setEtat] = useState(client.etat);
  useEffect(() => {
    setEtat(client.etat);
    return client.abonner(setEtat);
  }, [client]);
  return etat;
}

/** Every four seconds while signed in: the waiting writes first, else a read of the snapshot. */
export function useEchangePeriodique(client: ClientWifi, connecte: boolean): void {
  useEffect(() => {
    if (!connecte) return;
    const minuterie = setInterval(() => void client.echanger(), PERIODE_ECHANGE_MS);
    return () => clearInterval(minuterie);
  }, [client, connecte]);
}
