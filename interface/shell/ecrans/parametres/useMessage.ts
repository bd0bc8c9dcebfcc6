import { useCallback, useState } from "preact/hooks";

export interface Message {
  readonly texte: string;
  readonly erreur: boolean;
}

export type Signaler = (texte: string, erreur?: boolean) => void;

/** The screen's one message card: every action reports here, "Fermer" clears it. */
export function useMessage(): [Message | null, Signaler, () => void] {
  const [message, setMessage] = useState<Message | null>(null);
  const signaler = useCallback<Signaler>((texte, erreur = false) => setMessage({ texte, erreur }), []);
  const effacer = useCallback(() => setMessage(null), []);
  return [message, signaler, effacer];
}
