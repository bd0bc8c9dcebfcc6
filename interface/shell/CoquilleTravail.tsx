import type { ComponentChildren } from "preact";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import "../assets/styles/coquille.css";
import { MODULES, moduleParId } from "../core/catalogue";
import { droitsDuRole } from "../security/roles";
import { fileConflits } from "../sync/conflits";
import { ModaleConflitsSync } from "../sync/ModaleConflitsSync";
import { EcranEquipePrincipal } from "./ecrans/equipe/EcranEquipePrincipal";
import type { PartageWifi } from "../lan/principal/partageWifi";
import { EspaceModule } from "../workspace/EspaceModule";
import type { Canal } from "../workspace/liste/canal";
import { useAffichageFormulaire, useClavierEcran, useDispositionTelephone, useTheme } from "../ui/affichage/crochets";
import { BandeauFormation } from "./chrome/BandeauFormation";
import { BarreContextuelle } from "./chrome/BarreContextuelle";
import { BarreInferieure } from "./chrome/BarreInferieure";
import { BarreLaterale } from "./chrome/BarreLaterale";
import { DialogueProtection } from "./chrome/DialogueProtection";
import { EnTete } from "./chrome/EnTete";
import {
  entreesBarreInferieure,
  entreesBarreLaterale,
  sectionsTiroirModules,
  sectionsTiroirPlus,
  type EntreeMenu,
} from "./chrome/entreesMenu";
import { SectionsMenu } from "./chrome/ListeMenu";
import { SectionSession } from "./chrome/SectionSession";
import { Tiroir } from "./chrome/Tiroir";
import { Accueil } from "./ecrans/Accueil";
import { EcranAide } from "./ecrans/aide/EcranAide";
import { EcranAPropos } from "./ecrans/apropos/EcranAPropos";
import { EcranFormation } from "./ecrans/formation/EcranFormation";
import { EcranJournal } from "./ecrans/journal/EcranJournal";
import { EcranParametres } from "./ecrans/parametres/EcranParametres";
import type { MajStructure } from "./ecrans/parametres/useProfilEnCours";
import type { ActionCoquille, EtatCoquille } from "./navigation/etatCoquille";
import {
  EVENEMENT_RETOUR,
  EVENEMENT_RETOUR_CALENDRIER,
  calendrierOuvert,
  demanderRetour,
  proposerRetourAuModule,
} from "../ui/retour";
import { focaliserTitre } from "../ui/focus";
import { etapeRetour } from "./navigation/etapeRetour";
import { ROUTES, peutOuvrir, type Acces } from "./navigation/routes";
import { recompterFiches, type Comptes, type LecteurTable } from "./recompterFiches";
import type { Structure } from "../profil/structure";
import type { CompteCoquille } from "./types";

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
  lireTable?: LecteurTable;
  formation?: boolean;
  onQuitterFormation?: () => void;
  /** "S'entraîner sur ce formulaire": training mode on, for the current module. */
  onEntrainer?: () => void;
  /** Manual lock on the principal, LAN sign-out on a secondary device. */
  onVerrouiller: () => void;
  /** Goes up each time changes made elsewhere (a LAN pull) reach the store: the open list reloads. */
  revisionDonnees?: number;
  /** Team screen: the stored invitation list after each change. */
  /** A collaborator's device: the module workspace reads the snapshot and sends its writes to the principal. */
  canal?: Canal;
  /** The principal's LAN sharing, shown and switched on the team screen. */
  partage?: PartageWifi;
}

/** The working shell: bars, menus and the current screen's body, for the signed-in account. */
export function CoquilleTravail(p: PropsCoquilleTravail) {
  const { etat, envoyer, compte } = p;
  const estSecondaire = p.estSecondaire ?? false;
  // Rights come from the account shown now, never from the state of a previous session.
  const acces: Acces = { droits: droitsDuRole(compte.role), estSecondaire };
  const synchronise = etat.compteId === compte.id;

  useLayoutEffect(() => {
    envoyer({ type: "deverrouiller", compteId: compte.id, acces });
    // Unmounting is the lock: nothing of an open form or dialog survives it.
    return () => envoyer({ type: "verrouiller" });
  }, [compte.id, compte.role, estSecondaire]);

  const telephone = useDispositionTelephone([compte.id, etat.ecran]);
  useClavierEcran();
  const [theme, basculerTheme] = useTheme(compte.id);
  useAffichageFormulaire(compte.id, telephone);

  const [comptes, setComptes] = useState<Comptes>({});
  const lireTable = p.lireTable;
  const recompter = useCallback(() => {
    recompterFiches(lireTable).then(setComptes, () => undefined);
  }, [lireTable]);
  // A settled conflict or an imported packet rewrote records: the open list reloads, as after a LAN pull.
  const [revisionConflits, setRevisionConflits] = useState(0);
  const apresChangement = useCallback(() => {
    recompter();
    setRevisionConflits((r) => r + 1);
  }, [recompter]);

  // Changes brought in from elsewhere move the home counts too.
  useEffect(() => {
    if (p.revisionDonnees) recompter();
  }, [p.revisionDonnees]);

  const principal = useRef<HTMLElement>(null);
  useEffect(() => {
    window.scrollTo?.(0, 0);
    if (etat.ecran === "accueil") recompter();
    focaliserTitre(principal.current);
  }, [etat.arrivees]);

  // The back handler reads the latest state through a ref: it is installed once.
  const courant = useRef(etat);
  courant.current = etat;
  useEffect(() => {
    const auRetour = () => {
      const e = courant.current;
      switch (
        etapeRetour({
          calendrier: calendrierOuvert(),
          protection: e.actionEnAttente !== null,
          conflits: fileConflits.lire().conflits.length > 0,
          tiroir: e.tiroirModules || e.tiroirPlus,
        })
      ) {
        case "calendrier":
          window.dispatchEvent(new Event(EVENEMENT_RETOUR_CALENDRIER));
          return;
        case "protection":
          envoyer({ type: "continuerSaisie" });
          return;
        case "conflits":
          fileConflits.reporter();
          return;
        case "tiroirs":
          envoyer({ type: "fermerTiroirs" });
          return;
        case "module":
          if (!proposerRetourAuModule()) envoyer({ type: "retour" });
      }
    };
    window.addEventListener(EVENEMENT_RETOUR, auRetour);
    return () => window.removeEventListener(EVENEMENT_RETOUR, auRetour);
  }, [envoyer]);

  const choisir = (entree: EntreeMenu) => envoyer(entree.action);
  const accueil = () => envoyer({ type: "naviguer", ecran: "accueil", reinitialiser: true });
  const verrouiller = () => {
    envoyer({ type: "fermerTiroirs" });
    p.onVerrouiller();
  };
  const basculerThemeEtFermer = () => {
    basculerTheme();
    envoyer({ type: "fermerTiroirs" });
  };

  const route = ROUTES[etat.ecran];
  const barreInferieureMasquee =
    !route.afficherBarreInferieure || (etat.ecran === "module" && etat.vueModule !== "liste");
  const etatMenus = { ...etat, acces };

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
        onVerrouiller={verrouiller}
      />
      <div class="zivaro-cadre">
        <BarreLaterale
          entrees={entreesBarreLaterale(etatMenus)}
          repliee={etat.barreLateraleRepliee}
          onChoisir={choisir}
        />
        <main ref={principal} class="zivaro-principal" id="contenu-principal">
          {route.afficherBarreContextuelle && (
            <BarreContextuelle
              titre={route.titreDefaut}
              boutonAccueil={route.afficherBoutonAccueil}
              onRetour={demanderRetour}
              onAccueil={accueil}
            />
          )}
          {synchronise && peutOuvrir(etat.ecran, acces) && (
            <Corps
              key={etat.arrivees}
              {...p}
              revisionDonnees={(p.revisionDonnees ?? 0) + revisionConflits}
              comptes={comptes}
              telephone={telephone}
              acces={acces}
              recompter={recompter}
              apresChangement={apresChangement}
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
      <ModaleConflitsSync utilisateur={compte.identifiant} onDonneesChangees={apresChangement} />
      {etat.tiroirModules && (
        <Tiroir
          titre="Menu principal"
          cote="gauche"
          onFermer={() => envoyer({ type: "fermerTiroirs" })}
          testId="tiroir-modules"
        >
          <SectionsMenu sections={sectionsTiroirModules(etatMenus)} onChoisir={choisir} />
          <SectionSession
            titre="Session & Affichage"
            theme={theme}
            libelleVerrou={estSecondaire ? "Déconnexion Wi-Fi" : "Verrouiller la session"}
            onBasculerTheme={basculerThemeEtFermer}
            onVerrouiller={verrouiller}
          />
        </Tiroir>
      )}
      {etat.tiroirPlus && (
        <Tiroir titre="Plus" cote="bas" onFermer={() => envoyer({ type: "fermerTiroirs" })} testId="tiroir-plus">
          <SectionsMenu sections={sectionsTiroirPlus(etatMenus)} onChoisir={choisir} />
          <SectionSession
            titre="Affichage & Session"
            theme={theme}
            libelleVerrou={estSecondaire ? "Déconnexion Wi-Fi" : "Verrouiller"}
            onBasculerTheme={basculerThemeEtFermer}
            onVerrouiller={verrouiller}
          />
        </Tiroir>
      )}
      <BarreInferieure
        entrees={entreesBarreInferieure(etatMenus)}
        masquee={barreInferieureMasquee}
        plusOuvert={etat.tiroirPlus}
        onChoisir={choisir}
        onPlus={() => envoyer({ type: "basculerTiroirPlus" })}
      />
    </div>
  );
}

/** The body of the current screen; mounted afresh at each arrival so that it reloads. */
function Corps(
  p: PropsCoquilleTravail & {
    comptes: Comptes;
    telephone: boolean;
    acces: Acces;
    recompter: () => void;
    apresChangement: () => void;
  },
) {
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
          onOuvrirModule={ouvrirModule}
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
          canal={p.canal}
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
