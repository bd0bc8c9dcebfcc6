import { texteErreur } from "../../../core/erreurs";
import { CartePartageWifi } from "../../../lan/principal/CartePartageWifi";
import type { PartageWifi } from "../../../lan/principal/partageWifi";
import { useEtatPartage } from "../../../lan/principal/usePartageWifi";
import type { Structure } from "../../../profil/structure";
import { EcranEquipe } from "../../../security/equipe/EcranEquipe";
import { telephoneParDefaut } from "../../../security/equipe/telephone";
import { BoutonsPaquetSync } from "../../../sync/BoutonsPaquetSync";
import type { CompteCoquille } from "../../types";

interface Props {
  compte: CompteCoquille;
  structure: Structure;
  partage: PartageWifi;
  /** After a packet import: recount and reload what is open. */
  apresImport: () => void;
  revisionComptes?: number;
}

/** The team screen on the principal, with the LAN sharing card first and the packet buttons last. */
export function EcranEquipePrincipal({ compte, structure, partage, apresImport, revisionComptes }: Props) {
  const etat = useEtatPartage(partage);
  return (
    <EcranEquipe
      compte={compte}
      telephoneParDefaut={telephoneParDefaut(structure.paysCode)}
      adresseServeur={etat.actif ? etat.url_base : undefined}
      revisionComptes={revisionComptes}
      carteWifi={(ligneMessage, signaler) => (
        <CartePartageWifi
          etat={etat}
          message={ligneMessage}
          onBasculer={async () => signaler(await partage.basculerPartageWifi(compte.identifiant))}
          onRevoquer={async (token, libelle) => {
            try {
              signaler(await partage.revoquerAppareil(token, libelle, compte.identifiant));
            } catch (e) {
              signaler(`Révocation de l'appareil impossible : ${texteErreur(e)}`);
            }
          }}
        />
      )}
      actionsPaquet={(signaler) => (
        <BoutonsPaquetSync utilisateur={compte.identifiant} signaler={signaler} onDonneesChangees={apresImport} />
      )}
    />
  );
}
