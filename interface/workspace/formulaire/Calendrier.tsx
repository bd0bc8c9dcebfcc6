import { useEffect, useRef, useState } from "preact/hooks";
import { ATTRIBUT_CALENDRIER_OUVERT } from "../../ui/retour";
import {
  ANNEE_MAX,
  ANNEE_MIN,
  JOURS_SEMAINE,
  NOMS_MOIS,
  dateChoisie,
  decalerAnnees,
  grilleMois,
  jourActif,
  moisAOuvrir,
  type MoisAffiche,
} from "./calendrier";

const ANNEES = Array.from({ length: ANNEE_MAX - ANNEE_MIN + 1 }, (_, i) => ANNEE_MIN + i);

/** The date field's popover: month and year lists, ±10 years, a Monday-first grid, today and the system picker. */
export function Calendrier({
  libelle,
  valeur,
  onChoisir,
  onAujourdhui,
  onSysteme,
  onFermer,
}: {
  libelle: string;
  valeur: string;
  onChoisir: (texte: string) => void;
  onAujourdhui: () => void;
  onSysteme: () => void;
  onFermer: () => void;
}) {
  const [affiche, setAffiche] = useState<MoisAffiche>(() => moisAOuvrir(valeur, new Date()));
  const boite = useRef<HTMLDivElement>(null);
  const { vides, jours } = grilleMois(affiche);
  const actif = jourActif(valeur, affiche);

  useEffect(() => {
    const cible =
      boite.current?.querySelector<HTMLElement>("[aria-pressed=true]") ?? boite.current?.querySelector("select");
    cible?.focus();
  }, []);

  return (
    <div
      ref={boite}
      class="formulaire-calendrier"
      role="dialog"
      aria-label={"Calendrier " + libelle}
      {...{ [ATTRIBUT_CALENDRIER_OUVERT]: "" }}
    >
      <div class="formulaire-calendrier-tete">
        <button
          type="button"
          class="zivaro-bouton"
          title="Reculer de 10 ans"
          onClick={() => setAffiche({ ...affiche, annee: decalerAnnees(affiche.annee, -10) })}
        >
          -10a
        </button>
        <select
          aria-label="Mois"
          value={String(affiche.mois)}
          onChange={(e) => setAffiche({ ...affiche, mois: Number(e.currentTarget.value) })}
        >
          {NOMS_MOIS.map((nom, i) => (
            <option key={nom} value={String(i + 1)}>
              {nom}
            </option>
          ))}
        </select>
        <select
          aria-label="Année"
          value={String(affiche.annee)}
          onChange={(e) => setAffiche({ ...affiche, annee: Number(e.currentTarget.value) })}
        >
          {ANNEES.map((a) => (
            <option key={a} value={String(a)}>
              {a}
            </option>
          ))}
        </select>
        <button
          type="button"
          class="zivaro-bouton"
          title="Avancer de 10 ans"
          onClick={() => setAffiche({ ...affiche, annee: decalerAnnees(affiche.annee, 10) })}
        >
          +10a
        </button>
      </div>
      <div class="formulaire-calendrier-grille">
        {JOURS_SEMAINE.map((j) => (
          <span key={j} class="formulaire-calendrier-jour-semaine" aria-hidden="true">
            {j}
          </span>
        ))}
        {Array.from({ length: vides }, (_, i) => (
          <span key={"vide" + i} />
        ))}
        {Array.from({ length: jours }, (_, i) => i + 1).map((jour) => (
          <button
            key={jour}
            type="button"
            class={"formulaire-calendrier-jour" + (jour === actif ? " formulaire-calendrier-actif" : "")}
            aria-pressed={jour === actif}
            aria-label={jour + " " + NOMS_MOIS[affiche.mois - 1] + " " + affiche.annee}
            onClick={() => onChoisir(dateChoisie(jour, affiche))}
          >
            {jour}
          </button>
        ))}
      </div>
      <div class="formulaire-calendrier-pied">
        <button type="button" class="zivaro-bouton" onClick={onAujourdhui}>
          Aujourd'hui
        </button>
        <button type="button" class="zivaro-bouton" title="Sélecteur système" onClick={onSysteme}>
          Système
        </button>
        <button type="button" class="zivaro-bouton" onClick={onFermer}>
          Fermer
        </button>
      </div>
    </div>
  );
}
