/** Shrinks a title until it fits: size first, then letter spacing, then size again to a floor. */

export interface BornesTitre {
  /** Starting size in px. */
  readonly depart: number;
  /** Size reached in 0.4 px steps before the letter spacing tightens. */
  readonly palier: number;
  /** Size reached in 0.3 px steps once the spacing is at its tightest. */
  readonly plancher: number;
}

export const BORNES_ENTETE: BornesTitre = { depart: 16.5, palier: 11.2, plancher: 10 };
/** The lock screen's title: from 20 px down to 14 px. */
export const BORNES_VERROUILLAGE: BornesTitre = { depart: 20, palier: 14, plancher: 14 };

export interface EtatTitre {
  readonly taillePx: number;
  readonly espacementEm: number;
}

const ESPACEMENT_MIN = -0.04;
export const TOURS_MAX = 60;

// Steps are counted in hundredths and thousandths so that repeated decrements land on the bounds exactly.
const arrondi = (n: number, chiffres: number) => Number(n.toFixed(chiffres));

/** The next, tighter setting; null when nothing more can be taken. */
export function pasSuivant(etat: EtatTitre, bornes: BornesTitre): EtatTitre | null {
  if (etat.taillePx > bornes.palier) {
    return { ...etat, taillePx: Math.max(bornes.palier, arrondi(etat.taillePx - 0.4, 2)) };
  }
  if (etat.espacementEm > ESPACEMENT_MIN) {
    return { ...etat, espacementEm: Math.max(ESPACEMENT_MIN, arrondi(etat.espacementEm - 0.005, 3)) };
  }
  if (etat.taillePx > bornes.plancher) {
    return { ...etat, taillePx: Math.max(bornes.plancher, arrondi(etat.taillePx - 0.3, 2)) };
  }
  return null;
}

/** Steps from the start while `deborde` says the text overflows, at most 60 rounds. */
export function ajuster(bornes: BornesTitre, deborde: (etat: EtatTitre) => boolean): EtatTitre {
  let etat: EtatTitre = { taillePx: bornes.depart, espacementEm: 0 };
  for (let tour = 0; tour < TOURS_MAX && deborde(etat); tour++) {
    const suivant = pasSuivant(etat, bornes);
    if (!suivant) break;
    etat = suivant;
  }
  return etat;
}

/** Fits the element's text in its box; too narrow an element (under 40 px) is left alone. */
export function ajusterTitre(element: HTMLElement, bornes: BornesTitre = BORNES_ENTETE): void {
  if (element.clientWidth < 40) return;
  const poser = (etat: EtatTitre) => {
    element.style.fontSize = `${etat.taillePx}px`;
    element.style.letterSpacing = etat.espacementEm === 0 ? "normal" : `${etat.espacementEm}em`;
  };
  poser(
    ajuster(bornes, (etat) => {
      poser(etat);
      return element.scrollWidth - element.clientWidth > 0.5;
    }),
  );
}

/** Outside phone layouts the title takes its size from the style sheet. */
export function liberterTitre(element: HTMLElement): void {
  element.style.removeProperty("font-size");
  element.style.removeProperty("letter-spacing");
}
