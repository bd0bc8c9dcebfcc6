/**
 * The working shell: bars, menus and the current screen's body, for the signed-in account.
 * It draws; each concern is a hook of its own (session, counts, arrival, Back, menus) and
 * the screen switch is `CorpsEcran`.
 */
import type { ComponentChildren } from "preact";
import "../assets/styles/coquille.css";
import type { PartageWifi } from "../lan/principal/partageWifi";
import type { Structure } from "../profil/structure";
import { ModaleConflitsDifferee } from "../sync/ModaleConflitsDifferee";
import { useConflitsEnAttente } from "../sync/useConflitsEnAttente";
import { useAffichageFormulaire, useClavierEcran, useDispositionTelephone, useTheme } from "../ui/affichage/crochets";
import { focaliserTitre } from "../ui/focus";
import { demanderRetour } from "../ui/retour";
import type { Canal } from "../workspace/liste/canal";
import { BandeauFormation } from "./chrome/BandeauFormation";
import { BarreContextuelle } from "./chrome/BarreContextuelle";
import { BarreInferieure } from "./chrome/BarreInferieure";
import { BarreLaterale } from "./chrome/BarreLaterale";
import { DialogueProtection } from "./chrome/DialogueProtection";
import { EnTete } from "./chrome/EnTete";
import { SectionsMenu } from "./chrome/ListeMenu";
import { SectionSession } from "./chrome/SectionSession";
import { Tiroir } from "./chrome/Tiroir";
import { useMenus } from "./chrome/useMenus";
import { CorpsEcran } from "./CorpsEcran";
import type { MajStructure } from "./ecrans/parametres/useProfilEnCours";
import type { ActionCoquille, EtatCoquille } from "./navigation/etatCoquille";
import { ROUTES, peutOuvrir } from "./navigation/routes";
import { useArriveeEcran } from "./navigation/useArriveeEcran";
import { useRetourCoquille } from "./navigation/useRetourCoquille";
import { useSessionCoquille } from "./navigation/useSessionCoquille";
import type { LecteurTable } from "./recompterFiches";
import type { CompteCoquille } from "./types";
import { useComptesFiches } from "./useComptesFiches";

export interface PropsCoquilleTravail {
  /** From `useEtatCoquille`, held above the lock screen. */
  etat: EtatCoquille;
  envoyer: (action: ActionCoquille) => void;
  compte: CompteCoquille;
  structure: Structure;
  /** Adopts the profile as the settings screen edits it; absent where the profile is not editable. */
  onStructure?: MajStructure;
  estSecondaire?: boolean;
  /** Secondary device: the LAN status banner, the link state, the snapshot's tables. */
  bandeauLan?: ComponentChildren;
  lanConnecte?: boolean;
  /** Secondary device: its writes waiting to be sent to the principal. */
  ecrituresEnAttente?: number;
  lireTable?: LecteurTable;
  formation?: boolean;
  onQuitterFormation?: () => void;
  /** "S'entraîner sur ce formulaire": training mode on, for the current module. */
  onEntrainer?: () => void;
  /** Manual lock on the principal, LAN sign-out on a secondary device. */
  onVerrouiller: () => void;
  /** Goes up each time changes made elsewhere (a LAN pull) reach the store: the open list reloads. */
  revisionDonnees?: number;
  /** A collaborator's device: the module workspace reads the snapshot and sends its writes to the principal. */
  canal?: Canal;
  /** The principal's LAN sharing, shown and switched on the team screen. */
  partage?: PartageWifi;
}

export function CoquilleTravail(p: PropsCoquilleTravail) {
  const { etat, envoyer, compte } = p;
  const estSecondaire = p.estSecondaire ?? false;
  const { acces, synchronise } = useSessionCoquille(etat, envoyer, compte, estSecondaire);

  const telephone = useDispositionTelephone([compte.id, etat.ecran]);
  useClavierEcran();
  const [theme, basculerTheme] = useTheme(compte.id);
  useAffichageFormulaire(compte.id, telephone);

  const donnees = useComptesFiches({
    lireTable: p.lireTable,
    revisionDonnees: p.revisionDonnees,
    arrivees: etat.arrivees,
    accueil: etat.ecran === "accueil",
  });
  const principal = useArriveeEcran(etat.arrivees);
  useRetourCoquille(etat, envoyer);
  const menus = useMenus({ etat, envoyer, acces, basculerTheme, onVerrouiller: p.onVerrouiller });
  const conflits = useConflitsEnAttente();

  const route = ROUTES[etat.ecran];
  const barreInferieureMasquee =
    !route.afficherBarreInferieure || (etat.ecran === "module" && etat.vueModule !== "liste");

  return (
    <div class="zivaro-coquille">
      <a
        class="zivaro-lien-evitement"
        href="#contenu-principal"
        onClick={(e) => {
          e.preventDefault();
          focaliserTitre(principal.current);
        }}
      >
        Aller au contenu principal
      </a>
      {p.bandeauLan}
      {p.formation && p.onQuitterFormation && <BandeauFormation onQuitter={p.onQuitterFormation} />}
      <EnTete
        telephone={telephone}
        ecranAccueil={etat.ecran === "accueil"}
        theme={theme}
        tiroirModulesOuvert={etat.tiroirModules}
        barreLateraleRepliee={etat.barreLateraleRepliee}
        parametresPermis={peutOuvrir("parametres", acces)}
        identifiant={compte.identifiant}
        estSecondaire={estSecondaire}
        onRetour={demanderRetour}
        onMenu={() => envoyer({ type: "basculerTiroirModules" })}
        onBasculerBarreLaterale={() => envoyer({ type: "basculerBarreLaterale" })}
        onBasculerTheme={basculerTheme}
        onParametres={() => envoyer({ type: "naviguer", ecran: "parametres" })}
        onVerrouiller={menus.verrouiller}
        conflitsEnAttente={conflits.nombre}
        onConflits={conflits.rouvrir}
      />
      <div class="zivaro-cadre">
        <BarreLaterale entrees={menus.barreLaterale} repliee={etat.barreLateraleRepliee} onChoisir={menus.choisir} />
        <main ref={principal} class="zivaro-principal" id="contenu-principal">
          {route.afficherBarreContextuelle && (
            <BarreContextuelle
              titre={route.titreDefaut}
              boutonAccueil={route.afficherBoutonAccueil}
              onRetour={demanderRetour}
              onAccueil={menus.accueil}
            />
          )}
          {synchronise && peutOuvrir(etat.ecran, acces) && (
            <CorpsEcran
              key={etat.arrivees}
              {...p}
              revisionDonnees={donnees.revision}
              comptes={donnees.comptes}
              telephone={telephone}
              acces={acces}
              recompter={donnees.recompter}
              apresChangement={donnees.apresChangement}
            />
          )}
        </main>
      </div>
      {etat.actionEnAttente && (
        <DialogueProtection
          onContinuer={() => envoyer({ type: "continuerSaisie" })}
          onQuitter={() => envoyer({ type: "quitterSansEnregistrer" })}
        />
      )}
      <ModaleConflitsDifferee
        utilisateur={compte.identifiant}
        devise={p.structure.devise}
        onDonneesChangees={donnees.apresChangement}
      />
      {etat.tiroirModules && (
        <Tiroir titre="Menu principal" cote="gauche" onFermer={menus.fermerTiroirs} testId="tiroir-modules">
          <SectionsMenu sections={menus.tiroirModules} onChoisir={menus.choisir} />
          <SectionSession
            titre="Session & Affichage"
            theme={theme}
            libelleVerrou={estSecondaire ? "Déconnexion Wi-Fi" : "Verrouiller la session"}
            onBasculerTheme={menus.basculerThemeEtFermer}
            onVerrouiller={menus.verrouiller}
          />
        </Tiroir>
      )}
      {etat.tiroirPlus && (
        <Tiroir titre="Plus" cote="bas" onFermer={menus.fermerTiroirs} testId="tiroir-plus">
          <SectionsMenu sections={menus.tiroirPlus} onChoisir={menus.choisir} />
          <SectionSession
            titre="Affichage & Session"
            theme={theme}
            libelleVerrou={estSecondaire ? "Déconnexion Wi-Fi" : "Verrouiller"}
            onBasculerTheme={menus.basculerThemeEtFermer}
            onVerrouiller={menus.verrouiller}
          />
        </Tiroir>
      )}
      <BarreInferieure
        entrees={menus.barreInferieure}
        masquee={barreInferieureMasquee}
        plusOuvert={etat.tiroirPlus}
        onChoisir={menus.choisir}
        onPlus={() => envoyer({ type: "basculerTiroirPlus" })}
      />
    </div>
  );
}
