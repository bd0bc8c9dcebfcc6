/** The record sheet: every field of one record, read-only, with the record's actions. */
import "../../assets/styles/fiche.css";
import type { DefinitionModule } from "../../core/catalogue/types";
import { estChampMontant, formaterMontant } from "../../core/nombres";
import type { Fiche } from "../../core/stockage";
import type { Orientation } from "../../documents/description";
import { SelecteurOrientation } from "../../documents/SelecteurOrientation";
import { referenceFiche } from "../documents/descriptions";
import { BadgeStatut } from "../liste/cellules";
import { libelleCourtChamp } from "../presentation";
import { texteValeur } from "../../core/texteValeur";

/** A value longer than this takes the whole width of the grid. */
const LONGUEUR_DEMI_LARGEUR = 26;

export type ActionFiche = "apercu" | "imprimer" | "exporter" | "whatsapp";

/** A step that follows from the record and leaves the register (a quote from a project, say). */
export interface SuiteFiche {
  libelle: string;
  agir: () => void;
}

export interface PropsFicheDetail {
  module: DefinitionModule;
  fiche: Fiche;
  devise: string;
  telephone: boolean;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  orientation: Orientation;
  /** The action running now, whose button waits. */
  occupe: string | null;
  onOrientation: (orientation: Orientation) => void;
  onSupprimer: () => void;
  onModifier: () => void;
  onAction: (action: ActionFiche) => void;
  suites?: readonly SuiteFiche[];
}

function texteAffiche(valeur: unknown): string {
  const texte = texteValeur(valeur);
  return texte === "" ? "—" : texte;
}

export function titreFiche(module: DefinitionModule, fiche: Fiche): string {
  return `Fiche ${module.objetCentral} — ${referenceFiche(module, fiche)}`;
}

export function FicheDetail(p: PropsFicheDetail) {
  const { module, fiche } = p;
  const statut = module.champs.find((c) => c.type === "statut");
  const occupe = (nom: ActionFiche) => ({ disabled: p.occupe !== null, "aria-busy": p.occupe === nom });
  return (
    <article class="zivaro-fiche" data-testid="fiche-detail" aria-labelledby="fiche-detail-titre">
      <header class="zivaro-fiche-entete">
        <div>
          <h2 id="fiche-detail-titre">{titreFiche(module, fiche)}</h2>
          <p class="zivaro-sous-titre">Version {texteValeur(fiche.version_enregistrement)}</p>
        </div>
        {statut && fiche[statut.cle] !== undefined && fiche[statut.cle] !== "" && (
          <BadgeStatut valeur={fiche[statut.cle]} />
        )}
      </header>
      <dl class="zivaro-fiche-grille">
        {module.champs.map((champ) => {
          const valeur = fiche[champ.cle];
          const texte = estChampMontant(champ.cle, champ.type)
            ? formaterMontant(valeur, p.devise)
            : texteAffiche(valeur);
          const large = champ.type === "textarea" || texte.length > LONGUEUR_DEMI_LARGEUR;
          return (
            <div key={champ.cle} class={large ? "zivaro-fiche-item zivaro-fiche-large" : "zivaro-fiche-item"}>
              <dt title={champ.libelle}>{libelleCourtChamp(champ, p.devise)}</dt>
              <dd>{champ.type === "statut" && texte !== "—" ? <BadgeStatut valeur={valeur} /> : texte}</dd>
            </div>
          );
        })}
      </dl>
      <div class="zivaro-fiche-actions">
        {p.peutSupprimer && (
          <button type="button" class="zivaro-bouton zivaro-bouton-danger" onClick={p.onSupprimer}>
            Supprimer
          </button>
        )}
        {p.peutEcrire && (
          <button type="button" class="zivaro-bouton" onClick={p.onModifier}>
            Modifier
          </button>
        )}
        <button type="button" class="zivaro-bouton" {...occupe("whatsapp")} onClick={() => p.onAction("whatsapp")}>
          WhatsApp
        </button>
        <SelecteurOrientation
          orientation={p.orientation}
          type="fiche"
          compact
          prefixe="orientation-fiche"
          onChange={p.onOrientation}
        />
        <button type="button" class="zivaro-bouton" {...occupe("apercu")} onClick={() => p.onAction("apercu")}>
          Aperçu
        </button>
        {p.suites?.map((suite) => (
          <button
            key={suite.libelle}
            type="button"
            class="zivaro-bouton"
            disabled={p.occupe !== null}
            onClick={suite.agir}
          >
            {suite.libelle}
          </button>
        ))}
        <button type="button" class="zivaro-bouton" {...occupe("imprimer")} onClick={() => p.onAction("imprimer")}>
          Imprimer
        </button>
        {p.telephone ? (
          <button
            type="button"
            class="zivaro-bouton zivaro-bouton-primaire"
            {...occupe("apercu")}
            onClick={() => p.onAction("apercu")}
          >
            PDF interne
          </button>
        ) : (
          <button
            type="button"
            class="zivaro-bouton zivaro-bouton-primaire"
            {...occupe("exporter")}
            onClick={() => p.onAction("exporter")}
          >
            Exporter PDF
          </button>
        )}
      </div>
    </article>
  );
}
