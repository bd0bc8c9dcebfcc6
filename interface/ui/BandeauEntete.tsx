import "../assets/styles/coquille.css";
import { useLayoutEffect, useRef } from "preact/hooks";
import { APPLICATION } from "../core/identite";
import { ajusterTitre, liberterTitre } from "./affichage/ajustementTitre";

/** Application logo, the maker's logo on desktop widths, and the application name fitted on phones. */
export function Marque({ telephone }: { telephone: boolean }) {
  const titre = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => {
    const element = titre.current;
    if (!element) return;
    if (!telephone) {
      liberterTitre(element);
      return;
    }
    const ajuster = () => ajusterTitre(element);
    ajuster();
    window.addEventListener("resize", ajuster);
    return () => window.removeEventListener("resize", ajuster);
  }, [telephone]);
  return (
    <div class="zivaro-marque">
      <img src="/favicon.svg" class="zivaro-logo-appli" width={36} height={36} alt="" />
      <span class="zivaro-puce-blanche zivaro-bureau-seul">
        <img src="/medias/logos/zivaro.svg" height={22} alt="ZIVARO" />
      </span>
      <h1 ref={titre} class="zivaro-entete-titre">
        {APPLICATION.nom}
      </h1>
    </div>
  );
}

/** The header strip without buttons, for the faces shown before the working shell. */
export function BandeauEntete({ telephone }: { telephone: boolean }) {
  return (
    <header class="zivaro-entete">
      <Marque telephone={telephone} />
    </header>
  );
}
