import type { ComponentChildren } from "preact";
import "../../assets/styles/coquille.css";
import { texteConflitsEnAttente } from "../../sync/presentationConflit";
import type { Theme } from "../../ui/affichage/theme";
import { Marque } from "../../ui/BandeauEntete";
import { Icone } from "../../ui/Icone";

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
  /** Synchronisation conflicts waiting, shown or set aside; 0 hides the reminder. */
  conflitsEnAttente: number;
  onConflits: () => void;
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
          libelle="Modules (menu principal)"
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
        {p.conflitsEnAttente > 0 && (
          <button type="button" class="zivaro-entete-conflits" id="bouton-conflits-en-attente" onClick={p.onConflits}>
            {texteConflitsEnAttente(p.conflitsEnAttente)}
          </button>
        )}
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
