import type { ComponentChildren } from "preact";
import "../../assets/styles/coquille.css";
import { useLayoutEffect, useRef } from "preact/hooks";
import { APPLICATION } from "../../core/identite";
import { ajusterTitre, liberterTitre } from "../affichage/ajustementTitre";
import type { Theme } from "../affichage/theme";
import { Icone } from "../ui/Icone";

/** Application logo, the maker's logo on desktop widths, and the application name fitted on phones. */
function Marque({ telephone }: { telephone: boolean }) {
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

function BoutonEntete({
  icone,
  libelle,
  infobulle,
  classe = "",
  texte,
  ...reste
}: {
  icone: string;
  libelle: string;
  infobulle?: string;
  classe?: string;
  texte?: ComponentChildren;
  onClick: () => void;
  id?: string;
  "aria-expanded"?: boolean;
  "aria-haspopup"?: "dialog";
}) {
  return (
    <button
      type="button"
      class={`zivaro-entete-bouton ${classe}`}
      aria-label={libelle}
      title={infobulle ?? libelle}
      {...reste}
    >
      <Icone nom={icone} taille={22} />
      {texte}
    </button>
  );
}

export interface PropsEnTete {
  telephone: boolean;
  ecranAccueil: boolean;
  theme: Theme;
  tiroirModulesOuvert: boolean;
  barreLateraleRepliee: boolean;
  parametresPermis: boolean;
  identifiant: string;
  estSecondaire: boolean;
  onRetour: () => void;
  onMenu: () => void;
  onBasculerBarreLaterale: () => void;
  onBasculerTheme: () => void;
  onParametres: () => void;
  onVerrouiller: () => void;
}

export function EnTete(p: PropsEnTete) {
  return (
    <header class="zivaro-entete">
      <div class="zivaro-entete-gauche">
        {!p.ecranAccueil && (
          <BoutonEntete icone="chevron-gauche" libelle="Retour" classe="zivaro-tablette-seul" onClick={p.onRetour} />
        )}
        <BoutonEntete
          icone="menu"
          libelle="Menu principal"
          classe="zivaro-entete-menu zivaro-tactile-seul"
          texte={<span class="zivaro-pas-telephone">Modules</span>}
          aria-expanded={p.tiroirModulesOuvert}
          aria-haspopup="dialog"
          onClick={p.onMenu}
        />
        <button
          type="button"
          class="zivaro-bouton zivaro-bureau-seul"
          aria-expanded={!p.barreLateraleRepliee}
          onClick={p.onBasculerBarreLaterale}
        >
          {p.barreLateraleRepliee ? "Afficher menu" : "Masquer menu"}
        </button>
        <Marque telephone={p.telephone} />
      </div>
      <div class="zivaro-entete-droite">
        <BoutonEntete
          icone={p.theme === "clair" ? "mode-sombre" : "mode-clair"}
          libelle="Changer de thème"
          classe="zivaro-pas-telephone"
          onClick={p.onBasculerTheme}
        />
        {p.parametresPermis && (
          <BoutonEntete
            icone="parametres"
            libelle="Paramètres"
            classe="zivaro-pas-telephone"
            onClick={p.onParametres}
          />
        )}
        {p.estSecondaire ? (
          <BoutonEntete
            icone="cadenas"
            libelle="Déconnecter la session Wi-Fi"
            infobulle={`Déconnexion (${p.identifiant})`}
            id="bouton-verrouiller"
            onClick={p.onVerrouiller}
          />
        ) : (
          <BoutonEntete
            icone="cadenas"
            libelle="Verrouiller la session"
            infobulle={`Verrouiller (${p.identifiant})`}
            id="bouton-verrouiller"
            onClick={p.onVerrouiller}
          />
        )}
      </div>
    </header>
  );
}
