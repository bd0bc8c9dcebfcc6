/** The list view: header and KPI cards, tools, search, selection bar, the table for the screen, the phone action sheet. */
import type { ComponentChildren } from "preact";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { nombreReglages } from "../../documents/preferencesTableau";
import type { Droits } from "../../security/roles";
import type { ActionsModule } from "../documents/useActionsModule";
import type { useDocuments } from "../documents/useDocuments";
import type { Alignement } from "../espace/useAlignement";
import type { Csv } from "../espace/useCsv";
import type { ListeFiltree } from "../espace/useListeFiltree";
import type { Selection } from "../espace/useSelection";
import type { ActionFiche } from "../fiche/FicheDetail";
import { cleAffichage } from "../liste/affichage";
import { reglageAffiche } from "../liste/alignement";
import { BarreAlignement } from "../liste/BarreAlignement";
import { BarreOutils } from "../liste/BarreOutils";
import { BarreRecherche } from "../liste/BarreRecherche";
import { EnTeteListe } from "../liste/EnTeteListe";
import { FeuilleActions } from "../liste/FeuilleActions";
import { ligneEnTete } from "../liste/indicateurs";
import { ProgressionImport } from "../liste/ProgressionImport";
import { TableauLarge } from "../liste/TableauLarge";
import { TableauTelephone } from "../liste/TableauTelephone";
import { TOUS, triApresClic } from "../liste/vueFiltree";

export interface PropsVueListe {
  module: DefinitionModule;
  devise: string;
  telephone: boolean;
  droits: Droits;
  fiches: readonly Fiche[] | null;
  liste: ListeFiltree;
  selection: Selection;
  alignement: Alignement;
  documents: ReturnType<typeof useDocuments>;
  actions: ActionsModule;
  csv: Csv;
  /** The tools drawer of phones. */
  outils: boolean;
  onOutils: (ouvert: boolean) => void;
  /** The record whose phone action sheet is open. */
  feuille: string | null;
  onFeuille: (id: string | null) => void;
  bandeauMessage: ComponentChildren;
  onNouveau: () => void;
  onOuvrir: (fiche: Fiche) => void;
  onModifier: (fiche: Fiche) => void;
  onSupprimer: (ids: readonly string[], nom: string) => void;
  onAgir: (fiche: Fiche, action: ActionFiche) => void;
}

export function VueListe(p: PropsVueListe) {
  const { module, liste, selection, alignement, documents, actions, droits } = p;
  const { contexte, filtrees, fichesFiltrees } = liste;
  const parId = (id: string) => p.fiches?.find((f) => f.id === id);
  const ouvrirParId = (id: string) => {
    const fiche = parId(id);
    if (fiche) p.onOuvrir(fiche);
  };
  const ficheFeuille = p.feuille ? parId(p.feuille) : undefined;
  const trier = (cle: string) => liste.changerContexte(triApresClic(contexte, cle));
  const fermerOutils = () => p.onOutils(false);

  return (
    <>
      <EnTeteListe
        nom={module.nom}
        ligne={ligneEnTete(fichesFiltrees, droits.peutEcrire)}
        indicateurs={p.fiches ? liste.cartes : []}
      />
      <BarreOutils
        telephone={p.telephone}
        ouvert={p.outils}
        reglages={nombreReglages(alignement.preferences)}
        alignement={alignement.actif}
        onBasculer={() => p.onOutils(!p.outils)}
        onAlignement={() => {
          fermerOutils();
          alignement.basculer(filtrees[0]?.fiche);
        }}
        orientation={documents.orientationListe}
        lignes={filtrees.length > 0}
        occupe={actions.occupe}
        peutEcrire={droits.peutEcrire}
        csv={p.csv.occupe}
        onExporterCsv={() => {
          fermerOutils();
          p.csv.exporter(fichesFiltrees);
        }}
        onImporterCsv={(fichier) => {
          fermerOutils();
          p.csv.importer(fichier);
        }}
        onOrientation={(o) => {
          fermerOutils();
          documents.changerOrientation("liste", o);
        }}
        onApercu={() => {
          fermerOutils();
          actions.apercuListe(fichesFiltrees);
        }}
        onFicheVierge={() => {
          fermerOutils();
          actions.ficheVierge();
        }}
      />
      {p.csv.progression && <ProgressionImport progression={p.csv.progression} onAnnuler={p.csv.annuler} />}
      {alignement.actif && (
        <BarreAlignement
          cible={alignement.cible}
          portee={alignement.portee}
          affiche={reglageAffiche(alignement.preferences, alignement.cible, alignement.typeCible)}
          onPortee={alignement.setPortee}
          onValeur={alignement.regler}
          onReinitialiser={alignement.reinitialiser}
        />
      )}
      {p.bandeauMessage}
      <BarreRecherche
        module={module}
        recherche={contexte.recherche}
        filtreStatut={contexte.filtreStatut}
        peutEcrire={droits.peutEcrire}
        onRecherche={(recherche) => liste.changerContexte({ recherche })}
        onFiltre={(filtreStatut) => liste.changerContexte({ filtreStatut })}
        onNouveau={p.onNouveau}
      />
      {contexte.restriction && (
        <p class="zivaro-liste-restriction" data-testid="liste-restriction">
          <span>
            Filtre du tableau de bord : <strong>{contexte.restriction.libelle}</strong>
          </span>
          <button type="button" class="zivaro-bouton" onClick={() => liste.changerContexte({ restriction: null })}>
            Tout afficher
          </button>
        </p>
      )}
      {selection.ids.size > 0 && (
        <div class="zivaro-liste-selection">
          {droits.peutSupprimer && (
            <button
              type="button"
              class="zivaro-bouton zivaro-bouton-danger"
              onClick={() => p.onSupprimer([...selection.ids], `${selection.ids.size} élément(s) sélectionné(s)`)}
            >
              Supprimer ({selection.ids.size})
            </button>
          )}
          <button
            type="button"
            class="zivaro-bouton"
            disabled={actions.occupe !== null}
            aria-busy={actions.occupe === "selection"}
            onClick={() => actions.exporterSelection(fichesFiltrees.filter((f) => selection.ids.has(f.id)))}
          >
            Exporter PDF sélection
          </button>
        </div>
      )}
      {p.fiches === null ? (
        <div class="zivaro-liste-vide" role="status" aria-busy="true">
          Chargement des données locales...
        </div>
      ) : p.fiches.length === 0 ? (
        <div class="zivaro-liste-vide">
          <p>Aucun élément enregistré dans {module.nom}.</p>
          {droits.peutEcrire && (
            <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={p.onNouveau}>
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
            onClick={() => liste.changerContexte({ recherche: "", filtreStatut: TOUS, restriction: null })}
          >
            Effacer les filtres
          </button>
        </div>
      ) : p.telephone && !alignement.actif ? (
        <TableauTelephone
          module={module}
          lignes={filtrees}
          devise={p.devise}
          triColonne={contexte.triColonne}
          triSens={contexte.triSens}
          onTri={trier}
          onOuvrir={ouvrirParId}
          onActions={p.onFeuille}
        />
      ) : (
        <TableauLarge
          module={module}
          lignes={filtrees}
          devise={p.devise}
          preferences={alignement.preferences}
          selection={selection.ids}
          toutCoche={selection.toutCoche}
          peutEcrire={droits.peutEcrire}
          alignement={alignement.actif}
          cible={alignement.cible}
          triColonne={contexte.triColonne}
          triSens={contexte.triSens}
          onTri={trier}
          onCible={alignement.choisirCible}
          onCocher={selection.cocher}
          onToutSelectionner={selection.basculerTout}
          onOuvrir={ouvrirParId}
          onModifier={(id) => {
            const fiche = parId(id);
            if (fiche) p.onModifier(fiche);
          }}
        />
      )}
      {ficheFeuille && (
        <FeuilleActions
          nom={cleAffichage(ficheFeuille)}
          peutEcrire={droits.peutEcrire}
          peutSupprimer={droits.peutSupprimer}
          onFermer={() => p.onFeuille(null)}
          onOuvrir={() => p.onOuvrir(ficheFeuille)}
          onModifier={() => p.onModifier(ficheFeuille)}
          onApercu={() => {
            p.onFeuille(null);
            p.onAgir(ficheFeuille, "apercu");
          }}
          onImprimer={() => {
            p.onFeuille(null);
            p.onAgir(ficheFeuille, "imprimer");
          }}
          onSupprimer={() => p.onSupprimer([ficheFeuille.id], cleAffichage(ficheFeuille))}
        />
      )}
    </>
  );
}
