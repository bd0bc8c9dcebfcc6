import { useRef, useState } from "preact/hooks";
import { MODULES } from "../../core/catalogue";
import { paysParCode } from "../../core/pays";
import { genererExemples } from "../../core/stockage";
import { libelleRole } from "../../security/roles";
import type { Structure } from "../../profil/structure";
import { totalFiches, type Comptes, type LecteurTable } from "../recompterFiches";
import { CarteStatut } from "../../ui/CarteStatut";
import { Icone } from "../../ui/Icone";
import type { CompteCoquille } from "../types";
import { TableauDiffere } from "./tableau/TableauDiffere";

export interface PropsAccueil {
  structure: Structure;
  compte: CompteCoquille;
  comptes: Comptes;
  telephone: boolean;
  /** Principal and `peutEcrire`: who may load the samples. */
  peutChargerExemples: boolean;
  /** On a secondary device: whether the LAN link is up; absent on the principal. */
  lanConnecte?: boolean;
  /** On a secondary device: the tables of the last snapshot. */
  lireTable?: LecteurTable;
  revisionDonnees: number;
  onOuvrirModule: (moduleId: string) => void;
  /** Absent where the pieces screen does not open. */
  onOuvrirPieces?: () => void;
  /** Whether a renewal reminder may make a draft invoice. */
  peutFacturer: boolean;
  onAide: () => void;
  /** Called after the samples are written, to recount. */
  onDonneesChangees: () => void;
}

function Indicateur({ libelle, valeur }: { libelle: string; valeur: string | number }) {
  return (
    <div class="zivaro-indicateur">
      <span class="zivaro-indicateur-libelle">{libelle}</span>
      <strong class="zivaro-indicateur-valeur">{valeur}</strong>
    </div>
  );
}

export function Accueil(p: PropsAccueil) {
  const [occupe, setOccupe] = useState(false);
  const [erreur, setErreur] = useState("");
  // The button goes once the samples exist: focus moves to the counts they changed.
  const indicateurs = useRef<HTMLDivElement>(null);
  const total = totalFiches(p.comptes);
  const pays = paysParCode(p.structure.paysCode).nom;
  const role = libelleRole(p.compte.role);

  const chargerExemples = async () => {
    // The right is checked again at the write, not only when the button is drawn.
    if (!p.peutChargerExemples || occupe) return;
    setOccupe(true);
    setErreur("");
    try {
      await genererExemples(p.compte.identifiant);
      p.onDonneesChangees();
      indicateurs.current?.focus();
    } catch (e) {
      setErreur((e as Error).message || "Chargement des exemples impossible.");
    } finally {
      setOccupe(false);
    }
  };

  return (
    <div class="zivaro-ecran zivaro-accueil">
      <h2 class="zivaro-ecran-titre">Tableau de bord — {p.structure.nomOrganisme}</h2>
      {p.telephone ? (
        <div class="zivaro-puces">
          <span class="zivaro-puce">
            {pays} · {p.structure.devise}
          </span>
          <span class="zivaro-puce">
            {p.compte.nom_complet} ({role})
          </span>
        </div>
      ) : (
        <p class="zivaro-sous-titre">
          {pays} · {p.structure.devise} · Session : <strong>{p.compte.nom_complet}</strong> ({role})
        </p>
      )}
      <div class="zivaro-actions">
        {total === 0 && p.peutChargerExemples && (
          <button
            type="button"
            class="zivaro-bouton zivaro-bouton-primaire"
            aria-disabled={occupe}
            aria-busy={occupe}
            onClick={chargerExemples}
          >
            {occupe ? "Chargement des exemples…" : "Charger des exemples (5 modules)"}
          </button>
        )}
        <button type="button" class="zivaro-bouton" onClick={p.onAide}>
          <Icone nom="aide" />
          Guide interactif
        </button>
      </div>
      {erreur && <CarteStatut message={erreur} erreur onFermer={() => setErreur("")} />}
      <TableauDiffere
        compteId={p.compte.id}
        utilisateur={p.compte.identifiant}
        structure={p.structure}
        lireTable={p.lireTable}
        revisionDonnees={p.revisionDonnees}
        navigation={{ ouvrirModule: p.onOuvrirModule, ouvrirPieces: p.onOuvrirPieces }}
        peutFacturer={p.peutFacturer}
      />
      <div
        ref={indicateurs}
        class="zivaro-indicateurs"
        tabIndex={-1}
        role="group"
        aria-label="Indicateurs du tableau de bord"
      >
        <Indicateur libelle="Total enregistrements" valeur={total} />
        <Indicateur libelle="Modules intégrés" valeur={MODULES.length} />
        {p.lanConnecte !== undefined && (
          <Indicateur libelle="Mode collaborateur" valeur={p.lanConnecte ? "Wi-Fi synchronisé" : "Hors ligne"} />
        )}
      </div>
      <h3 class="zivaro-section-titre">Accès rapide aux cinq modules</h3>
      <div class="zivaro-acces-rapide">
        {MODULES.map((m) => (
          <button key={m.id} type="button" class="zivaro-acces-module" onClick={() => p.onOuvrirModule(m.id)}>
            <Icone nom={m.icone} taille={24} />
            <span class="zivaro-acces-nom">{p.telephone ? m.nomCourt || m.nom : m.nom}</span>
            <span class="zivaro-badge-gris" aria-label={`${p.comptes[m.id] ?? 0} enregistrements`}>
              {p.comptes[m.id] ?? 0}
            </span>
          </button>
        ))}
      </div>
    </div>
  );
}
