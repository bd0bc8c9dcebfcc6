/** The screen switch: the body of the current screen, mounted afresh at each arrival so that it reloads. */
import { MODULES, moduleParId } from "../core/catalogue";
import type { PartageWifi } from "../lan/principal/partageWifi";
import type { Structure } from "../profil/structure";
import type { Canal } from "../workspace/liste/canal";
import { Accueil } from "./ecrans/Accueil";
import {
  EcranAide,
  EcranAPropos,
  EcranEquipePrincipal,
  EcranFormation,
  EcranJournal,
  EcranParametres,
  EcranPieces,
  EspaceModule,
} from "./ecrans/differes";
import { suitesFiche } from "./ecrans/pieces/suitesFiches";
import type { MajStructure } from "./ecrans/parametres/useProfilEnCours";
import type { ActionCoquille, EtatCoquille } from "./navigation/etatCoquille";
import { peutOuvrir, type Acces } from "./navigation/routes";
import type { Comptes, LecteurTable } from "./recompterFiches";
import type { CompteCoquille } from "./types";

export interface PropsCorpsEcran {
  etat: EtatCoquille;
  envoyer: (action: ActionCoquille) => void;
  compte: CompteCoquille;
  structure: Structure;
  /** Absent where the profile is not editable: the settings screen is not drawn. */
  onStructure?: MajStructure;
  formation?: boolean;
  onEntrainer?: () => void;
  lanConnecte?: boolean;
  /** A collaborator's device: its writes waiting to be sent. */
  ecrituresEnAttente?: number;
  lireTable?: LecteurTable;
  /** Goes up each time records changed elsewhere: the open list reloads. */
  revisionDonnees: number;
  canal?: Canal;
  partage?: PartageWifi;
  comptes: Comptes;
  telephone: boolean;
  acces: Acces;
  recompter: () => void;
  apresChangement: () => void;
}

export function CorpsEcran(p: PropsCorpsEcran) {
  const { etat, envoyer } = p;
  const ouvrirModule = (moduleId: string) => envoyer({ type: "ouvrirModule", moduleId });
  switch (etat.ecran) {
    case "accueil":
      return (
        <Accueil
          structure={p.structure}
          compte={p.compte}
          comptes={p.comptes}
          telephone={p.telephone}
          peutChargerExemples={!p.acces.estSecondaire && p.acces.droits.peutEcrire}
          lanConnecte={p.acces.estSecondaire ? (p.lanConnecte ?? false) : undefined}
          lireTable={p.lireTable}
          revisionDonnees={p.revisionDonnees}
          onOuvrirModule={ouvrirModule}
          onOuvrirPieces={
            peutOuvrir("pieces", p.acces) ? () => envoyer({ type: "naviguer", ecran: "pieces" }) : undefined
          }
          peutFacturer={peutOuvrir("pieces", p.acces) && p.acces.droits.peutEcrire && !p.formation}
          onAide={() => envoyer({ type: "naviguer", ecran: "aide" })}
          onDonneesChangees={p.recompter}
        />
      );
    case "module":
      return (
        <EspaceModule
          module={moduleParId(etat.moduleId)}
          identifiant={p.compte.identifiant}
          role={p.compte.role}
          devise={p.structure.devise || "FCFA"}
          structure={p.structure}
          formation={p.formation ?? false}
          telephone={p.telephone}
          onSale={(sale) => envoyer({ type: "sale", sale })}
          onVue={(vue) => envoyer({ type: "vueModule", vue })}
          onEntrainer={p.onEntrainer}
          revisionDonnees={p.revisionDonnees}
          ecrituresEnAttente={p.ecrituresEnAttente}
          canal={p.canal}
          suitesFiche={
            peutOuvrir("pieces", p.acces) && p.acces.droits.peutEcrire && !p.formation
              ? suitesFiche(moduleParId(etat.moduleId), p.structure, () =>
                  envoyer({ type: "naviguer", ecran: "pieces" }),
                )
              : undefined
          }
        />
      );
    case "pieces":
      return (
        <EcranPieces
          structure={p.structure}
          utilisateur={p.compte.identifiant}
          droits={p.acces.droits}
          formation={p.formation ?? false}
        />
      );
    case "parametres":
      return p.onStructure ? (
        <EcranParametres
          structure={p.structure}
          onStructure={p.onStructure}
          compte={p.compte}
          telephone={p.telephone}
          recompter={p.recompter}
        />
      ) : null;
    case "equipe":
      return p.partage ? (
        <EcranEquipePrincipal
          compte={p.compte}
          structure={p.structure}
          partage={p.partage}
          apresImport={p.apresChangement}
          revisionComptes={p.revisionDonnees}
        />
      ) : null;
    case "journal":
      return <EcranJournal />;
    case "formation": {
      const entrainer = p.onEntrainer;
      return (
        <EcranFormation
          modules={MODULES}
          apprenant={p.compte.nom_complet}
          demarrerPratique={
            entrainer &&
            ((moduleId) => {
              entrainer();
              ouvrirModule(moduleId);
            })
          }
        />
      );
    }
    case "aide":
      return (
        <EcranAide
          formationDisponible={peutOuvrir("formation", p.acces)}
          onOuvrirModule={ouvrirModule}
          onFormation={() => envoyer({ type: "naviguer", ecran: "formation" })}
        />
      );
    case "apropos":
      return <EcranAPropos />;
    default:
      return null;
  }
}
