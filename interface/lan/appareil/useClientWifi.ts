import { useEffect, useState } from "preact/hooks";
import { emissionEnAttente, type Piece } from "../../core/pieces/piece";
import type { ClientWifi } from "./clientWifi";
import type { EtatClient } from "./contratClient";

export const PERIODE_ECHANGE_MS = 4000;
/** While a number asked of the principal is awaited: about one principal cycle's half. */
export const PERIODE_ATTENTE_NUMERO_MS = 1000;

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

/**
 * While a draft waits for the number the principal hands out, the exchange comes every
 * second, so that the number shows soon after the principal's cycle; an unchanged read
 * costs a revalidation only.
 */
export function useAttenteNumero(client: ClientWifi, etat: EtatClient): void {
  const attente =
    etat.token !== null && (etat.tables.pieces ?? []).some((p) => emissionEnAttente(p as unknown as Piece));
  useEffect(() => {
    if (!attente) return;
    const minuterie = setInterval(() => void client.echanger(), PERIODE_ATTENTE_NUMERO_MS);
    return () => clearInterval(minuterie);
  }, [client, attente]);
}
