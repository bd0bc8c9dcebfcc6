/** The one generic screen of the five registers: the list, and the record form or sheet in its place. */
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import "../assets/styles/liste.css";
import type { DefinitionModule } from "../core/catalogue/types";
import type { Fiche } from "../core/stockage";
import {
  enregistrerPreferencesTableau,
  lirePreferencesTableau,
  nombreReglages,
  reinitialiserPreferences,
  type PreferencesTableau,
  type ReglageCellule,
} from "../documents/preferencesTableau";
import type { Structure } from "../profil/structure";
import { droitsDuRole } from "../security/roles";
import { EVENEMENT_RETOUR_MODULE } from "../ui/retour";
import type { ResultatEnregistrement } from "./contrat";
import { ApercuDiffere } from "./documents/ApercuDiffere";
import { nomFichierApercu } from "./documents/messages";
import { useDocuments, type Cible } from "./documents/useDocuments";
import { useOccupation } from "./documents/useOccupation";
import { FicheDetail, type ActionFiche } from "./fiche/FicheDetail";
import { FormulaireFiche } from "./formulaire/FormulaireFiche";
import { cleAffichage } from "./liste/affichage";
import {
  appliquerReglage,
  reglageAffiche,
  type CibleAlignement,
  type GroupeAlignement,
  type Portee,
} from "./liste/alignement";
import { BarreAlignement } from "./liste/BarreAlignement";
import { BarreOutils } from "./liste/BarreOutils";
import { BarreRecherche } from "./liste/BarreRecherche";
import { canalPrincipal, messageEchec, type Canal } from "./liste/canal";
import { ecrireContexte, lireContexte, type ContexteListe } from "./liste/contexteListe";
import { DialogueSuppression } from "./liste/DialogueSuppression";
import { EnTeteListe } from "./liste/EnTeteListe";
import { FeuilleActions } from "./liste/FeuilleActions";
import { indicateurs, ligneEnTete } from "./liste/indicateurs";
import { MessageInfo } from "./liste/MessageInfo";
import { basculerTout, toutSelectionne } from "./liste/selection";
import { issueSuppression, REFUS_SUPPRESSION } from "./liste/suppression";
import { TableauLarge } from "./liste/TableauLarge";
import { TableauTelephone } from "./liste/TableauTelephone";
import { filtrerLignes, preparerLignes, TOUS, triApresClic, trierLignes } from "./liste/vueFiltree";

export type VueEspace = "liste" | "formulaire" | "fiche";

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
  onDonneesChangees: () => void;
  onEntrainer?: () => void;
  /** Goes up when changes made elsewhere reach the store: the rows reload, the view stays. */
  revisionDonnees?: number;
}

interface Edition {
  readonly fiche: Fiche | null;
  readonly versionBase: number | null;
}

interface DemandeSuppression {
  readonly ids: readonly string[];
  readonly nom: string;
}

/** Alignment mode survives a change of module, as the rest of the view state does not. */
let alignementMemorise = false;

export function titreVue(
  module: DefinitionModule,
  vue: VueEspace,
  edition: Edition | null,
  separateur = " — ",
): string {
  if (vue === "liste") return module.nom;
  if (vue === "fiche") return "Fiche" + separateur + module.objetCentral;
  return (edition?.fiche ? "Modifier" : "Nouveau") + separateur + module.objetCentral;
}

function restaurerDefilement(y: number): void {
  requestAnimationFrame(() => window.scrollTo({ top: y, behavior: "instant" }));
}

export function EspaceModule(p: PropsEspaceModule) {
  const { module } = p;
  const droits = droitsDuRole(p.role);
  const canal = useMemo(
    () => p.canal ?? canalPrincipal(p.identifiant, p.formation),
    [p.canal, p.identifiant, p.formation],
  );

  const [fiches, setFiches] = useState<Fiche[] | null>(null);
  const [contexte, setContexte] = useState<ContexteListe>(() => lireContexte(module));
  const [vue, setVue] = useState<VueEspace>("liste");
  const [edition, setEdition] = useState<Edition | null>(null);
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const [message, setMessage] = useState<{ texte: string; erreur: boolean } | null>(null);
  const [suppression, setSuppression] = useState<DemandeSuppression | null>(null);
  const [suppressionEnCours, setSuppressionEnCours] = useState(false);
  const [sale, setSale] = useState(false);
  const [protection, setProtection] = useState(false);
  const [outils, setOutils] = useState(false);
  const [feuille, setFeuille] = useState<string | null>(null);
  const [ouverte, setOuverte] = useState<Fiche | null>(null);
  const [alignement, setAlignementEtat] = useState(alignementMemorise);
  const [portee, setPortee] = useState<Portee>("cellule");
  const [cible, setCible] = useState<CibleAlignement | null>(null);
  const [preferences, setPreferences] = useState<PreferencesTableau>(() => lirePreferencesTableau(module.id));
  const enCours = useRef({ suppression: false, enregistrement: null as Promise<ResultatEnregistrement> | null });
  const chargement = useRef(0);

  const setAlignement = (actif: boolean) => {
    alignementMemorise = actif;
    setAlignementEtat(actif);
  };

  const informer = (texte: string, erreur = false) => setMessage({ texte, erreur });
  const [occupe, lancer] = useOccupation();
  const documents = useDocuments({
    module,
    structure: p.structure,
    devise: p.devise,
    preferences,
    cleVisite: `${module.id}|${p.formation}`,
    informer,
  });

  /** The latest load wins: an older one finishing late is dropped. */
  const charger = () => {
    const numero = ++chargement.current;
    return canal.lire(module).then(
      (lues) => numero === chargement.current && setFiches(lues),
      (erreur) => {
        if (numero !== chargement.current) return;
        setFiches((f) => f ?? []);
        informer(messageEchec("Chargement des données", erreur), true);
      },
    );
  };

  // A layout effect: the read starts before the loading card is painted, not one frame later.
  useLayoutEffect(() => {
    const repris = lireContexte(module);
    setContexte(repris);
    setVue("liste");
    setEdition(null);
    setSelection(new Set());
    setMessage(null);
    setSuppression(null);
    setSale(false);
    setProtection(false);
    setOutils(false);
    setFeuille(null);
    setOuverte(null);
    setCible(null);
    setPreferences(lirePreferencesTableau(module.id));
    setFiches(null);
    void charger().then(() => restaurerDefilement(repris.scrollY));
  }, [module.id, p.formation, canal]);

  const revisionVue = useRef(p.revisionDonnees);
  useEffect(() => {
    if (revisionVue.current === p.revisionDonnees) return;
    revisionVue.current = p.revisionDonnees;
    void charger();
  }, [p.revisionDonnees]);

  useEffect(() => p.onSale(vue === "formulaire" && sale), [vue, sale]);
  useEffect(() => p.onVue(vue, titreVue(module, vue, edition)), [vue, edition, module]);

  // The open sheet follows each reload: the row with its id, or back to the list when it is gone.
  useEffect(() => {
    if (!ouverte || fiches === null) return;
    const rechargee = fiches.find((f) => f.id === ouverte.id);
    if (rechargee === ouverte) return;
    setOuverte(rechargee ?? null);
    if (!rechargee && vue === "fiche") {
      setVue("liste");
      restaurerDefilement(contexte.scrollY);
    }
  }, [fiches]);

  const lignes = useMemo(() => preparerLignes(fiches ?? []), [fiches]);
  // Search texts are built after the first paint, in short slices, so that typing stays fluid.
  useEffect(() => {
    let i = 0;
    let minuterie: ReturnType<typeof setTimeout>;
    const preparer = () => {
      for (const fin = Math.min(lignes.length, i + 1000); i < fin; i++) void lignes[i]!.texte;
      if (i < lignes.length) minuterie = setTimeout(preparer, 0);
    };
    minuterie = setTimeout(preparer, 50);
    return () => clearTimeout(minuterie);
  }, [lignes]);
  const triees = useMemo(
    () => trierLignes(lignes, module, contexte.triColonne, contexte.triSens),
    [lignes, module, contexte.triColonne, contexte.triSens],
  );
  const filtrees = useMemo(
    () => filtrerLignes(triees, module, contexte.recherche, contexte.filtreStatut),
    [triees, module, contexte.recherche, contexte.filtreStatut],
  );
  const fichesFiltrees = useMemo(() => filtrees.map((l) => l.fiche), [filtrees]);
  const idsMontres = useMemo(() => fichesFiltrees.map((f) => f.id), [fichesFiltrees]);
  const toutCoche = useMemo(() => toutSelectionne(selection, idsMontres), [selection, idsMontres]);
  const cartes = useMemo(() => indicateurs(module, fichesFiltrees, p.devise), [module, fichesFiltrees, p.devise]);

  const changerContexte = (modif: Partial<ContexteListe>) => {
    const suivant = { ...contexte, ...modif, scrollY: window.scrollY };
    ecrireContexte(module.id, suivant);
    setContexte(suivant);
  };

  const ouvrirFormulaire = (fiche: Fiche | null) => {
    if (!droits.peutEcrire) {
      informer(
        fiche
          ? "Rôle Lecteur : la modification n'est pas autorisée."
          : "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.",
        true,
      );
      return;
    }
    changerContexte({});
    setFeuille(null);
    setOutils(false);
    setMessage(null);
    documents.fermerApercu();
    setEdition({ fiche, versionBase: fiche ? Number(fiche.version_enregistrement) || 1 : null });
    setVue("formulaire");
  };

  const ouvrirFiche = (fiche: Fiche) => {
    changerContexte({});
    setFeuille(null);
    setOutils(false);
    setOuverte(fiche);
    setVue("fiche");
    window.scrollTo({ top: 0, behavior: "instant" });
  };

  const ouvrirFicheParId = (id: string) => {
    const fiche = fiches?.find((f) => f.id === id);
    if (fiche) ouvrirFiche(fiche);
  };

  const fermerVue = (force: boolean) => {
    if (!force && vue === "formulaire" && sale) {
      setProtection(true);
      return;
    }
    setSale(false);
    setProtection(false);
    documents.fermerApercu();
    setVue("liste");
    setEdition(null);
    restaurerDefilement(contexte.scrollY);
  };

  const demanderSuppression = (ids: readonly string[], nom: string) => {
    setFeuille(null);
    if (!droits.peutSupprimer) return informer(REFUS_SUPPRESSION, true);
    if (ids.length > 0) setSuppression({ ids, nom });
  };

  const confirmerSuppression = async () => {
    // A second press while the first deletion runs is ignored.
    if (!suppression || enCours.current.suppression) return;
    enCours.current.suppression = true;
    setSuppressionEnCours(true);
    try {
      const resultat = await canal.supprimer(module, suppression.ids);
      const issue = issueSuppression(selection, resultat);
      setSelection(issue.selection);
      informer(issue.message, issue.erreur);
      if (resultat.supprimes.length > 0) {
        await charger();
        p.onDonneesChangees();
      }
    } catch (erreur) {
      informer(messageEchec("Suppression", erreur), true);
    } finally {
      enCours.current.suppression = false;
      setSuppressionEnCours(false);
      setSuppression(null);
    }
  };

  /** A second save while one runs gets the same outcome instead of writing twice. */
  const enregistrer = (fiche: Fiche, versionBase: number | null): Promise<ResultatEnregistrement> => {
    const actuel = enCours.current.enregistrement;
    if (actuel) return actuel;
    const promesse = canal.enregistrer(module, fiche, versionBase).finally(() => {
      enCours.current.enregistrement = null;
    });
    enCours.current.enregistrement = promesse;
    return promesse;
  };

  const apresEnregistrement = (enregistree: Fiche, texte: string) => {
    informer(texte);
    if (ouverte?.id === enregistree.id) setOuverte(enregistree);
    fermerVue(true);
    void charger();
    p.onDonneesChangees();
  };

  const apresEchec = (texte: string, conflit: boolean) => {
    informer(texte, true);
    setProtection(false);
    if (conflit) fermerVue(true);
  };

  // Back closes the innermost layer of the workspace; with nothing open it is left to the shell.
  const couches = useRef({ protection, outils, feuille, suppression, apercu: documents.apercu, vue, fermerVue });
  couches.current = { protection, outils, feuille, suppression, apercu: documents.apercu, vue, fermerVue };
  useEffect(() => {
    const auRetour = (e: Event) => {
      const c = couches.current;
      if (c.protection) setProtection(false);
      else if (c.outils) setOutils(false);
      else if (c.feuille) setFeuille(null);
      else if (c.suppression) {
        if (!enCours.current.suppression) setSuppression(null);
      } else if (c.apercu) documents.fermerApercu();
      else if (c.vue !== "liste") c.fermerVue(false);
      else return;
      e.preventDefault();
    };
    window.addEventListener(EVENEMENT_RETOUR_MODULE, auRetour);
    return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, auRetour);
  }, []);

  const choisirCible = (nouvelle: CibleAlignement) => {
    setCible(nouvelle);
    setPortee(nouvelle.entete ? "colonne" : "cellule");
    setAlignement(true);
  };

  const basculerAlignement = () => {
    setOutils(false);
    const actif = !alignement;
    setAlignement(actif);
    const premiere = filtrees[0]?.fiche;
    const cle = module.colonnes[0];
    if (actif && !cible && premiere && cle) {
      const libelle = module.champs.find((c) => c.cle === cle)?.libelle ?? cle;
      setCible({ ligne: premiere.id, cle, entete: false, libelle, position: 1 });
      setPortee("cellule");
    }
  };

  const regler = (groupe: GroupeAlignement, valeur: string) => {
    const suivantes = appliquerReglage(
      preferences,
      cible,
      portee,
      groupe,
      valeur as Required<ReglageCellule>[typeof groupe],
    );
    setPreferences(enregistrerPreferencesTableau(module.id, suivantes));
  };

  const cibleFiche = (fiche: Fiche): Cible => ({
    titre: module.objetCentral,
    fiches: [fiche],
    type: "fiche",
    orientation: documents.orientationFiche,
  });

  const agirFiche = (fiche: Fiche, action: ActionFiche) => {
    const cible = cibleFiche(fiche);
    if (action === "apercu") documents.ouvrirApercu(cible);
    else if (action === "imprimer") lancer("imprimer", () => documents.imprimer(cible));
    else if (action === "exporter") lancer("exporter", () => documents.exporter(cible));
    else lancer("whatsapp", () => documents.partagerWhatsApp(fiche));
  };

  const apercuListe = () => {
    setOutils(false);
    documents.ouvrirApercu({
      titre: `État — ${module.nom}`,
      fiches: fichesFiltrees,
      type: "liste",
      orientation: documents.orientationListe,
    });
  };

  const exporterSelection = () =>
    lancer("selection", () =>
      documents.exporter({
        titre: `${module.nom} — Sélection`,
        fiches: fichesFiltrees.filter((f) => selection.has(f.id)),
        type: "liste",
        orientation: documents.orientationListe,
      }),
    );

  const apercu = documents.apercu;
  // Built once per request, not on every render: a list description holds a setting per cell.
  const descriptionApercu = useMemo(
    () => apercu && documents.decrire(apercu),
    [apercu, preferences, p.structure, p.devise, module],
  );
  const visualiseur = apercu && descriptionApercu && (
    <ApercuDiffere
      onEchec={(texte) => informer(texte, true)}
      description={descriptionApercu}
      genererPdf={() => documents.genererPdf(descriptionApercu)}
      nomFichierPdf={nomFichierApercu(module.id, apercu.orientation)}
      message={message?.texte}
      onOrientation={(o) => documents.changerOrientation(apercu.type, o)}
      onImprimer={() => documents.imprimer(apercu)}
      onEnregistrer={() => documents.exporter(apercu)}
      onOuvrirExterne={() => documents.exporter(apercu, true)}
      onPartager={apercu.fiches.length === 1 ? () => documents.partagerWhatsApp(apercu.fiches[0]!) : undefined}
      onFermer={documents.fermerApercu}
    />
  );

  const bandeauMessage = message && (
    <MessageInfo message={message.texte} erreur={message.erreur} onFermer={() => setMessage(null)} />
  );

  const dialogueSuppression = suppression && (
    <DialogueSuppression
      nom={suppression.nom}
      enCours={suppressionEnCours}
      onAnnuler={() => setSuppression(null)}
      onConfirmer={() => void confirmerSuppression()}
    />
  );

  const typeCible = cible ? (module.champs.find((c) => c.cle === cible.cle)?.type ?? "texte") : "texte";
  const ficheFeuille = feuille ? fiches?.find((f) => f.id === feuille) : undefined;
  const tableTelephone = p.telephone && !alignement;

  const barreSousVue = p.telephone ? (
    <div class="zivaro-sous-vue-barre">
      <button type="button" class="zivaro-bouton" onClick={() => fermerVue(false)}>
        Retour
      </button>
      <strong>{titreVue(module, vue, edition, " · ")}</strong>
      <button type="button" class="zivaro-bouton" onClick={() => fermerVue(false)}>
        {vue === "fiche" ? "Fermer" : "Annuler"}
      </button>
    </div>
  ) : (
    <button type="button" class="zivaro-bouton zivaro-retour-liste" onClick={() => fermerVue(false)}>
      Retour à la liste
    </button>
  );

  if (vue === "fiche" && ouverte) {
    return (
      <div class="zivaro-ecran zivaro-espace" data-testid="ecran-module" data-module={module.id}>
        {barreSousVue}
        {bandeauMessage}
        <FicheDetail
          module={module}
          fiche={ouverte}
          devise={p.devise}
          telephone={p.telephone}
          peutEcrire={droits.peutEcrire}
          peutSupprimer={droits.peutSupprimer}
          orientation={documents.orientationFiche}
          occupe={occupe}
          onOrientation={(o) => documents.changerOrientation("fiche", o)}
          onSupprimer={() => demanderSuppression([ouverte.id], `cette fiche (${module.objetCentral})`)}
          onModifier={() => ouvrirFormulaire(ouverte)}
          onAction={(action) => agirFiche(ouverte, action)}
        />
        {dialogueSuppression}
        {visualiseur}
      </div>
    );
  }

  if (vue === "formulaire") {
    return (
      <div class="zivaro-ecran zivaro-espace" data-testid="ecran-module" data-module={module.id}>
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
          onSale={setSale}
          onFermer={fermerVue}
          enregistrer={enregistrer}
          onEnregistre={apresEnregistrement}
          onEchec={apresEchec}
          onEntrainer={p.onEntrainer}
          peutEcrire={droits.peutEcrire}
        />
      </div>
    );
  }

  return (
    <div class="zivaro-ecran zivaro-espace" data-testid="ecran-module" data-module={module.id}>
      <EnTeteListe
        nom={module.nom}
        ligne={ligneEnTete(fichesFiltrees, droits.peutEcrire)}
        indicateurs={fiches ? cartes : []}
      />
      <BarreOutils
        telephone={p.telephone}
        ouvert={outils}
        reglages={nombreReglages(preferences)}
        alignement={alignement}
        onBasculer={() => setOutils(!outils)}
        onAlignement={basculerAlignement}
        orientation={documents.orientationListe}
        lignes={filtrees.length > 0}
        occupe={occupe}
        onOrientation={(o) => {
          setOutils(false);
          documents.changerOrientation("liste", o);
        }}
        onApercu={apercuListe}
        onFicheVierge={() => {
          setOutils(false);
          lancer("vierge", documents.ficheVierge);
        }}
      />
      {alignement && (
        <BarreAlignement
          cible={cible}
          portee={portee}
          affiche={reglageAffiche(preferences, cible, typeCible)}
          onPortee={setPortee}
          onValeur={regler}
          onReinitialiser={() => setPreferences(reinitialiserPreferences(module.id))}
        />
      )}
      {bandeauMessage}
      <BarreRecherche
        module={module}
        recherche={contexte.recherche}
        filtreStatut={contexte.filtreStatut}
        peutEcrire={droits.peutEcrire}
        onRecherche={(recherche) => changerContexte({ recherche })}
        onFiltre={(filtreStatut) => changerContexte({ filtreStatut })}
        onNouveau={() => ouvrirFormulaire(null)}
      />
      {selection.size > 0 && (
        <div class="zivaro-liste-selection">
          {droits.peutSupprimer && (
            <button
              type="button"
              class="zivaro-bouton zivaro-bouton-danger"
              onClick={() => demanderSuppression([...selection], `${selection.size} élément(s) sélectionné(s)`)}
            >
              Supprimer ({selection.size})
            </button>
          )}
          <button
            type="button"
            class="zivaro-bouton"
            disabled={occupe !== null}
            aria-busy={occupe === "selection"}
            onClick={exporterSelection}
          >
            Exporter PDF sélection
          </button>
        </div>
      )}
      {fiches === null ? (
        <div class="zivaro-liste-vide" role="status" aria-busy="true">
          Chargement des données locales...
        </div>
      ) : fiches.length === 0 ? (
        <div class="zivaro-liste-vide">
          <p>Aucun élément enregistré dans {module.nom}.</p>
          {droits.peutEcrire && (
            <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={() => ouvrirFormulaire(null)}>
              Créer le premier élément
            </button>
          )}
        </div>
      ) : filtrees.length === 0 ? (
        <div class="zivaro-liste-vide">
          <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
          <button
            type="button"
            class="zivaro-bouton"
            onClick={() => changerContexte({ recherche: "", filtreStatut: TOUS })}
          >
            Effacer les filtres
          </button>
        </div>
      ) : tableTelephone ? (
        <TableauTelephone
          module={module}
          lignes={filtrees}
          devise={p.devise}
          triColonne={contexte.triColonne}
          triSens={contexte.triSens}
          onTri={(cle) => changerContexte(triApresClic(contexte, cle))}
          onOuvrir={ouvrirFicheParId}
          onActions={setFeuille}
        />
      ) : (
        <TableauLarge
          module={module}
          lignes={filtrees}
          devise={p.devise}
          preferences={preferences}
          selection={selection}
          toutCoche={toutCoche}
          peutEcrire={droits.peutEcrire}
          alignement={alignement}
          cible={cible}
          triColonne={contexte.triColonne}
          triSens={contexte.triSens}
          onTri={(cle) => changerContexte(triApresClic(contexte, cle))}
          onCible={choisirCible}
          onCocher={(id, coche) => {
            const suivante = new Set(selection);
            if (coche) suivante.add(id);
            else suivante.delete(id);
            setSelection(suivante);
          }}
          onToutSelectionner={() => setSelection(basculerTout(selection, idsMontres))}
          onOuvrir={ouvrirFicheParId}
          onModifier={(id) => ouvrirFormulaire(fiches.find((f) => f.id === id) ?? null)}
        />
      )}
      {ficheFeuille && (
        <FeuilleActions
          nom={cleAffichage(ficheFeuille)}
          peutEcrire={droits.peutEcrire}
          peutSupprimer={droits.peutSupprimer}
          onFermer={() => setFeuille(null)}
          onOuvrir={() => ouvrirFiche(ficheFeuille)}
          onModifier={() => ouvrirFormulaire(ficheFeuille)}
          onApercu={() => {
            setFeuille(null);
            agirFiche(ficheFeuille, "apercu");
          }}
          onImprimer={() => {
            setFeuille(null);
            agirFiche(ficheFeuille, "imprimer");
          }}
          onSupprimer={() => demanderSuppression([ficheFeuille.id], cleAffichage(ficheFeuille))}
        />
      )}
      {dialogueSuppression}
      {visualiseur}
    </div>
  );
}
