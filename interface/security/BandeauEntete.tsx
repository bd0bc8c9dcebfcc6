import { APPLICATION } from "../core/identite";
import "../assets/styles/securite.css";

/** The header strip above the set-up and lock screens: identity only, nothing to press. */
export function BandeauEntete() {
  return (
    <header class="securite-bandeau">
      <img class="securite-bandeau-logo" src="/favicon.svg" width={36} height={36} alt="" />
      <span class="securite-bandeau-titre">{APPLICATION.nom}</span>
      <span class="securite-bandeau-editeur">
        <img src="/medias/logos/zivaro.svg" width={90} height={24} alt="ZIVARO" />
      </span>
    </header>
  );
}
