import { useEffect, useMemo, useState } from "preact/hooks";
import { BanniereWifi } from "../lan/appareil/BanniereWifi";
import { DialogueDeconnexionWifi } from "../lan/appareil/DialogueDeconnexionWifi";
import { useDeconnexion } from "../lan/appareil/useDeconnexion";
import { ClientWifi } from "../lan/appareil/clientWifi";
import { brancherConflitsWifi, fileConflitsPourClient } from "../lan/appareil/conflitsWifi";
import type { InformationLan } from "../lan/appareil/detection";
import { EcranRejoindreEquipe } from "../lan/appareil/rejoindre/EcranRejoindreEquipe";
import { useAttenteNumero, useEchangePeriodique, useEtatClient } from "../lan/appareil/useClientWifi";
import { completerStructure } from "../profil/structure";
import { SEUIL_APPAREIL_SECONDAIRE_MS, SurveillanceInactivite } from "../security/surveillance";
import { fileConflits } from "../sync/conflits";
import { canalSecondaire } from "../workspace/liste/canalSecondaire";
import { sourcePiecesWifi } from "../lan/appareil/sourcePiecesWifi";
import { ContexteSourcePieces } from "./ecrans/pieces/contexteSource";
import { CoquilleTravail } from "./CoquilleTravail";
import type { ActionCoquille, EtatCoquille } from "./navigation/etatCoquille";

const EXPIRATION = {
  inactivite: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
  "arriere-plan": "Session Wi-Fi fermée après 5 minutes d'inactivité.",
} as const;

/** One client for the page's life, settling its LAN conflicts in the shared queue. */
function useClient(): ClientWifi {
  const client = useMemo(() => new ClientWifi({ conflits: fileConflitsPourClient(fileConflits) }), []);
  useEffect(() => {
    const debrancher = brancherConflitsWifi(fileConflits, client);
    // A token kept by this tab: the session goes on after a reload.
    if (client.etat.token) void client.rafraichirSnapshot();
    return debrancher;
  }, [client]);
  return client;
}

/** Five minutes without a press, or in the background, sign the collaborator out. */
function useInactivite(client: ClientWifi, connecte: boolean): void {
  useEffect(() => {
    if (!connecte) return;
    const surveillance = new SurveillanceInactivite({
      seuilMs: SEUIL_APPAREIL_SECONDAIRE_MS,
      onExpiration: (cause) => void client.deconnecter(EXPIRATION[cause]),
    });
    surveillance.armer();
    return () => surveillance.desarmer();
  }, [client, connecte]);
}

interface Props {
  info: InformationLan;
  etat: EtatCoquille;
  envoyer: (action: ActionCoquille) => void;
}

/** A collaborator's device: the join screen until signed in, then the shell over the principal's data. */
export function AppareilSecondaire({ info, etat, envoyer }: Props) {
  const client = useClient();
  const lan = useEtatClient(client);
  const connecte = lan.token !== null && lan.compte !== null;
  useEchangePeriodique(client, connecte);
  useAttenteNumero(client, lan);
  useInactivite(client, connecte);
  const [synchronisation, setSynchronisation] = useState(false);
  const deconnexion = useDeconnexion(client);
  const canal = useMemo(
    () =>
      canalSecondaire({
        lire: (table) => client.etat.tables[table] ?? [],
        envoyer: (changement, options) => client.envoyerMutationExterne(changement, options),
        rafraichir: () => client.rafraichirSnapshot(),
      }),
    [client],
  );
  const pieces = useMemo(() => sourcePiecesWifi(client), [client]);

  if (!connecte) {
    return (
      <EcranRejoindreEquipe
        key={lan.message}
        info={info}
        message={lan.message}
        onConnecte={(c) => {
          client.adopterConnexion(c.token, c.compte, c.structure);
          void client.rafraichirSnapshot();
        }}
      />
    );
  }

  const compte = lan.compte!;
  const identifiant = String(compte.identifiant ?? "");
  const synchroniser = async () => {
    setSynchronisation(true);
    try {
      await client.echanger();
    } finally {
      setSynchronisation(false);
    }
  };
  return (
    <ContexteSourcePieces.Provider value={pieces}>
      <CoquilleTravail
        etat={etat}
        envoyer={envoyer}
        compte={{
          id: String(compte.id ?? identifiant),
          identifiant,
          nom_complet: String(compte.nom_complet ?? identifiant),
          role: String(compte.role ?? ""),
        }}
        structure={completerStructure(lan.structure)}
        estSecondaire
        bandeauLan={
          <>
            <BanniereWifi
              etat={lan}
              synchronisation={synchronisation}
              onSynchroniser={() => void synchroniser()}
              onDeconnecter={deconnexion.demander}
            />
            <DialogueDeconnexionWifi deconnexion={deconnexion} />
          </>
        }
        lanConnecte={lan.enLigne}
        ecrituresEnAttente={lan.enAttente}
        lireTable={(table) => lan.tables[table] ?? []}
        canal={canal}
        revisionDonnees={lan.revision}
        onVerrouiller={deconnexion.demander}
      />
    </ContexteSourcePieces.Provider>
  );
}
