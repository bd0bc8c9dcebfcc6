/**
 * The one generic screen of the five registers: the list, and the record form or sheet in its place.
 * Over 300 lines: its actions (open, close, after a save or a deletion) change the view state
 * this file owns; the view state itself is a reducer apart, each concern a hook of its own.
 */
import { useMemo, useReducer, useRef, useState } from "preact/hooks";
import "../assets/styles/liste.css";
import type { DefinitionModule } from "../core/catalogue/types";
import type { Fiche } from "../core/stockage";
import type { Structure } from "../profil/structure";
import { droitsDuRole } from "../security/roles";
import { ApercuModule } from "./documents/ApercuModule";
import { useActionsModule } from "./documents/useActionsModule";
import { useDocuments } from "./documents/useDocuments";
import { restaurerDefilement } from "./espace/defilement";
import { ETAT_ESPACE_INITIAL, fermetureRetenue, reduireEspace } from "./espace/etatEspace";
import { useAlignement } from "./espace/useAlignement";
import { useCsv } from "./espace/useCsv";
import { useEnregistrementUnique } from "./espace/useEnregistrementUnique";
import { useFicheOuverte } from "./espace/useFicheOuverte";
import { useFocusVue } from "./espace/useFocusVue";
import { useFichesModule } from "./espace/useFichesModule";
import { useListeFiltree } from "./espace/useListeFiltree";
import { useRetourModule } from "./espace/useRetourModule";
import { useSelection } from "./espace/useSelection";
import { useSuppression } from "./espace/useSuppression";
import { useSignalerVue } from "./espace/useSignalerVue";
import { FormulaireFiche } from "./formulaire/FormulaireFiche";
import { canalPrincipal, type Canal } from "./liste/canal";
import { useFileEnvoyee } from "./espace/useFileEnvoyee";
import { lireContexte } from "./liste/contexteListe";
import { DialogueSuppression } from "./liste/DialogueSuppression";
import { MessageInfo } from "./liste/MessageInfo";
import { issueSuppression, refusLecteur } from "./liste/suppression";
import { titreVue, type VueEspace } from "./titreVue";
import { BarreSousVue } from "./vues/BarreSousVue";
import { VueFiche } from "./vues/VueFiche";
import type { SuiteFiche } from "./fiche/FicheDetail";
import { VueListe } from "./vues/VueListe";

export { titreVue, type VueEspace } from "./titreVue";

export interface PropsEspaceModule {
  module: DefinitionModule;
  identifiant: string;
  role: string;
  devise: string;
  /** The company profile, for the documents built from this screen. */
  structure: Structure;
  formation: boolean;
  telephone: boolean;
  /** A secondary device's snapshot and mutations; the record store otherwise. */
  canal?: Canal;
  onSale: (sale: boolean) => void;
  onVue: (vue: VueEspace, titre: string) => void;
  /** After a save or a deletion made on this screen. */
  onDonneesChangees?: () => void;
  onEntrainer?: () => void;
  /** Goes up when changes made elsewhere reach the store: the rows reload, the view stays. */
  revisionDonnees?: number;
  /** A collaborator's device: how many of its writes wait to be sent to the principal. */
  ecrituresEnAttente?: number;
  /** Steps offered on a record's sheet beyond the register's own actions. */
  suitesFiche?: (fiche: Fiche) => readonly SuiteFiche[];
}

/** Each module, training flag and account is a visit of its own: its state starts afresh. */
export function EspaceModule(p: PropsEspaceModule) {
  const canal = useMemo(
    () => p.canal ?? canalPrincipal(p.identifiant, p.formation),
    [p.canal, p.identifiant, p.formation],
  );
  return <VisiteModule key={`${p.module.id}|${p.formation}|${p.identifiant}`} {...p} canal={canal} />;
}

function VisiteModule(p: PropsEspaceModule & { canal: Canal }) {
  const { module, canal } = p;
  const droits = droitsDuRole(p.role);

  const [etat, envoyer] = useReducer(reduireEspace, ETAT_ESPACE_INITIAL);
  const { vue, edition, message, protection } = etat;
  const [defilementInitial] = useState(() => lireContexte(module).scrollY);
  const informer = (texte: string, erreur = false) => envoyer({ type: "informer", texte, erreur });
  const setProtection = (ouverte: boolean) => envoyer({ type: "protection", ouverte });
  const setOutils = (ouverts: boolean) => envoyer({ type: "outils", ouverts });
  const setFeuille = (id: string | null) => envoyer({ type: "feuille", id });

  useFileEnvoyee(p.ecrituresEnAttente, envoyer);
  const fiches = useFichesModule({
    canal,
    module,
    revisionDonnees: p.revisionDonnees,
    informer,
    onPremierChargement: () => restaurerDefilement(defilementInitial),
  });
  const liste = useListeFiltree(module, fiches.fiches, p.devise);
  const selection = useSelection(liste.idsMontres);
  const alignement = useAlignement(module);
  const documents = useDocuments({
    module,
    structure: p.structure,
    devise: p.devise,
    preferences: alignement.preferences,
    informer,
  });
  const actions = useActionsModule(module, documents);
  const [ouverte, setOuverte] = useFicheOuverte(fiches.fiches, () => {
    if (vue !== "fiche") return;
    envoyer({ type: "ficheDisparue" });
    restaurerDefilement(liste.contexte.scrollY);
  });
  const suppression = useSuppression({
    canal,
    module,
    peutSupprimer: droits.peutSupprimer,
    informer,
    onResultat: (resultat) => {
      const issue = issueSuppression(selection.ids, resultat);
      selection.remplacer(issue.selection);
      informer(issue.message, issue.erreur);
      if (resultat.supprimes.length === 0) return;
      fiches.retirer(resultat.supprimes);
      p.onDonneesChangees?.();
    },
  });
  const csv = useCsv({
    canal,
    module,
    peutEcrire: droits.peutEcrire,
    informer,
    recharger: fiches.recharger,
    onDonneesChangees: p.onDonneesChangees,
  });
  const enregistrer = useEnregistrementUnique((fiche: Fiche, versionBase: number | null) =>
    canal.enregistrer(module, fiche, versionBase),
  );
  useSignalerVue(p, vue, etat.sale, titreVue(module, vue, edition));
  const ecran = useRef<HTMLDivElement>(null);
  useFocusVue(ecran, vue);

  const ouvrirFormulaire = (fiche: Fiche | null) => {
    if (!droits.peutEcrire) {
      informer(refusLecteur(fiche !== null), true);
      return;
    }
    liste.changerContexte({});
    documents.fermerApercu();
    envoyer({
      type: "ouvrirFormulaire",
      edition: { fiche, versionBase: fiche ? Number(fiche.version_enregistrement) || 1 : null },
    });
  };

  const ouvrirFiche = (fiche: Fiche) => {
    liste.changerContexte({});
    setOuverte(fiche);
    envoyer({ type: "ouvrirFiche" });
    window.scrollTo({ top: 0, behavior: "instant" });
  };

  const fermerVue = (force: boolean) => {
    if (fermetureRetenue(etat, force)) {
      setProtection(true);
      return;
    }
    envoyer({ type: "fermerVue" });
    documents.fermerApercu();
    restaurerDefilement(liste.contexte.scrollY);
  };

  const apresEnregistrement = (enregistree: Fiche, texte: string, enAttente: boolean) => {
    envoyer({ type: "informer", texte, erreur: false, enAttente });
    if (ouverte?.id === enregistree.id) setOuverte(enregistree);
    fermerVue(true);
    fiches.remplacer(enregistree);
    p.onDonneesChangees?.();
  };

  const apresEchec = (texte: string, conflit: boolean) => {
    informer(texte, true);
    setProtection(false);
    if (conflit) fermerVue(true);
  };

  const demanderSuppression = (ids: readonly string[], nom: string) => {
    setFeuille(null);
    suppression.demander(ids, nom);
  };

  // Back closes the innermost layer of the workspace; with nothing open it is left to the shell.
  useRetourModule(() => {
    if (protection) setProtection(false);
    else if (etat.outils) setOutils(false);
    else if (etat.feuille) setFeuille(null);
    else if (suppression.annuler()) return true;
    else if (documents.apercu) documents.fermerApercu();
    else if (vue !== "liste") fermerVue(false);
    else return false;
    return true;
  });

  const bandeauMessage = message && (
    <MessageInfo message={message.texte} erreur={message.erreur} onFermer={() => envoyer({ type: "effacerMessage" })} />
  );
  const barreSousVue = (
    <BarreSousVue
      telephone={p.telephone}
      titre={titreVue(module, vue, edition, " · ")}
      fiche={vue === "fiche"}
      onFermer={() => fermerVue(false)}
    />
  );

  let corps;
  if (vue === "fiche" && ouverte) {
    corps = (
      <VueFiche
        entete={
          <>
            {barreSousVue}
            {bandeauMessage}
          </>
        }
        module={module}
        fiche={ouverte}
        devise={p.devise}
        telephone={p.telephone}
        droits={droits}
        documents={documents}
        actions={actions}
        onSupprimer={() => demanderSuppression([ouverte.id], `cette fiche (${module.objetCentral})`)}
        onModifier={() => ouvrirFormulaire(ouverte)}
        suites={p.suitesFiche?.(ouverte)}
      />
    );
  } else if (vue === "formulaire") {
    corps = (
      <>
        {barreSousVue}
        {bandeauMessage}
        <FormulaireFiche
          module={module}
          fiche={edition?.fiche ?? null}
          formation={p.formation}
          devise={p.devise}
          telephone={p.telephone}
          protectionOuverte={protection}
          onProtection={setProtection}
          onSale={(sale) => envoyer({ type: "sale", sale })}
          onFermer={fermerVue}
          enregistrer={enregistrer}
          onEnregistre={apresEnregistrement}
          onEchec={apresEchec}
          onEntrainer={p.onEntrainer}
          peutEcrire={droits.peutEcrire}
        />
      </>
    );
  } else {
    corps = (
      <VueListe
        module={module}
        devise={p.devise}
        telephone={p.telephone}
        droits={droits}
        fiches={fiches.fiches}
        liste={liste}
        selection={selection}
        alignement={alignement}
        documents={documents}
        actions={actions}
        csv={csv}
        outils={etat.outils}
        onOutils={setOutils}
        feuille={etat.feuille}
        onFeuille={setFeuille}
        bandeauMessage={bandeauMessage}
        onNouveau={() => ouvrirFormulaire(null)}
        onOuvrir={ouvrirFiche}
        onModifier={ouvrirFormulaire}
        onSupprimer={demanderSuppression}
        onAgir={actions.agirFiche}
      />
    );
  }

  return (
    <div ref={ecran} class="zivaro-ecran zivaro-espace" data-testid="ecran-module" data-module={module.id}>
      {corps}
      {vue !== "formulaire" && suppression.demande && (
        <DialogueSuppression
          nom={suppression.demande.nom}
          enCours={suppression.enCours}
          onAnnuler={suppression.annuler}
          onConfirmer={() => void suppression.confirmer()}
        />
      )}
      {vue !== "formulaire" && (
        <ApercuModule
          module={module}
          documents={documents}
          preferences={alignement.preferences}
          structure={p.structure}
          devise={p.devise}
          message={message?.texte}
          onEchec={(texte) => informer(texte, true)}
        />
      )}
    </div>
  );
}
