/** Phone layout and on-screen keyboard: pure rules over what the window reports. */

export interface Fenetre {
  readonly largeur?: number;
  readonly hauteur?: number;
  readonly pointeurGrossier: boolean;
}

/** At most 639 px wide, or a touch screen held sideways (height ≤ 500, width ≤ 920). */
export function estDispositionTelephone({ largeur = 1024, hauteur = 800, pointeurGrossier }: Fenetre): boolean {
  return largeur <= 639 || (pointeurGrossier && hauteur <= 500 && largeur <= 920);
}

const TYPES_SANS_CLAVIER = new Set(["checkbox", "range", "file"]);

export interface ElementFocalise {
  readonly balise: string;
  readonly type?: string;
}

export interface MesuresClavier {
  readonly largeurFenetre: number;
  readonly hauteurFenetre: number;
  readonly hauteurVisible?: number;
  readonly focalise: ElementFocalise | null;
}

/** Only narrow windows have an on-screen keyboard worth making room for. */
export function clavierOuvert({ largeurFenetre, hauteurFenetre, hauteurVisible, focalise }: MesuresClavier): boolean {
  if (largeurFenetre >= 640) return false;
  if (hauteurVisible !== undefined && hauteurVisible < hauteurFenetre * 0.78) return true;
  if (!focalise) return false;
  const balise = focalise.balise.toLowerCase();
  if (balise === "textarea" || balise === "select") return true;
  return balise === "input" && !TYPES_SANS_CLAVIER.has((focalise.type ?? "text").toLowerCase());
}
