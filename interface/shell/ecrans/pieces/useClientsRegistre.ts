/** The clients register as the pieces pick their client from it, read once per visit. */
import { useEffect, useState } from "preact/hooks";
import type { ClientRegistre } from "./ChoixClient";
import { useSourcePieces } from "./contexteSource";

const texte = (v: unknown) => (typeof v === "string" ? v : typeof v === "number" ? String(v) : "");

export function useClientsRegistre(formation: boolean): ClientRegistre[] {
  const source = useSourcePieces();
  const [clients, setClients] = useState<ClientRegistre[]>([]);
  useEffect(() => {
    let actif = true;
    source.lireClients().then(
      (fiches) =>
        actif &&
        setClients(
          fiches
            .filter((f) => formation || f.est_formation !== true)
            .map((f) => ({
              id: texte(f.id),
              nom: texte(f.nom_organisation),
              contact: texte(f.interlocuteur),
              telephone: texte(f.telephone),
            }))
            .filter((c) => c.nom !== "")
            .sort((a, b) => a.nom.localeCompare(b.nom, "fr")),
        ),
      () => undefined,
    );
    return () => {
      actif = false;
    };
  }, [source, formation]);
  return clients;
}
