/** Which rows of a long table are rendered: those on screen plus a margin on each side. */
import type { RefObject } from "preact";
import { useEffect, useLayoutEffect, useState } from "preact/hooks";

export interface Tranche {
  readonly debut: number;
  readonly fin: number;
}

/** Rows rendered before the first measure: enough for a tall window. */
export const LIGNES_INITIALES = 60;
const MARGE = 15;

/**
 * `hautCorps` is the body's top relative to the viewport (negative once scrolled past);
 * rows have a uniform height since cells never wrap.
 */
export function calculerTranche(hautCorps: number, hauteurVue: number, hauteurLigne: number, nombre: number): Tranche {
  const h = Math.max(1, hauteurLigne);
  const premier = Math.floor(Math.max(0, -hautCorps) / h);
  const visibles = Math.ceil(Math.max(0, hauteurVue - Math.max(0, hautCorps)) / h) + 1;
  const debut = Math.min(Math.max(0, premier - MARGE), Math.max(0, nombre - 1));
  return { debut: Math.max(0, debut), fin: Math.min(nombre, premier + visibles + MARGE) };
}

/** Follows the window's scroll and size; the row height is measured on the first rendered row. */
export function useTranche(
  corps: RefObject<HTMLElement | null>,
  nombre: number,
  hauteurParDefaut: number,
): Tranche & { hauteur: number } {
  const [etat, setEtat] = useState({ debut: 0, fin: Math.min(nombre, LIGNES_INITIALES), hauteur: hauteurParDefaut });

  const mesurer = () => {
    const element = corps.current;
    if (!element) return;
    const ligne = element.querySelector<HTMLElement>("tr[data-ligne]");
    const hauteur = ligne?.offsetHeight || hauteurParDefaut;
    const t = calculerTranche(element.getBoundingClientRect().top, window.innerHeight, hauteur, nombre);
    setEtat((e) => (e.debut === t.debut && e.fin === t.fin && e.hauteur === hauteur ? e : { ...t, hauteur }));
  };

  useLayoutEffect(mesurer, [nombre]);
  useEffect(() => {
    let image = 0;
    const planifier = () => {
      if (image) return;
      image = requestAnimationFrame(() => {
        image = 0;
        mesurer();
      });
    };
    window.addEventListener("scroll", planifier, { passive: true });
    window.addEventListener("resize", planifier);
    return () => {
      cancelAnimationFrame(image);
      window.removeEventListener("scroll", planifier);
      window.removeEventListener("resize", planifier);
    };
  }, [nombre]);
  return etat;
}
