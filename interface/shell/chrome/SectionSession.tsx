import type { Theme } from "../../ui/affichage/theme";
import { Icone } from "../../ui/Icone";
import { SectionTiroir } from "./ListeMenu";

/** The drawers' last section: the theme entry and the lock (or LAN sign-out) entry. */
export function SectionSession({
  titre,
  theme,
  libelleVerrou,
  onBasculerTheme,
  onVerrouiller,
}: {
  titre: string;
  theme: Theme;
  libelleVerrou: string;
  onBasculerTheme: () => void;
  onVerrouiller: () => void;
}) {
  return (
    <SectionTiroir titre={titre}>
      <button type="button" class="zivaro-entree-menu" onClick={onBasculerTheme}>
        <Icone nom={theme === "clair" ? "mode-sombre" : "mode-clair"} />
        <span>{theme === "clair" ? "Mode sombre" : "Mode clair"}</span>
      </button>
      <button type="button" class="zivaro-entree-menu zivaro-entree-danger" onClick={onVerrouiller}>
        <Icone nom="cadenas" />
        <span>{libelleVerrou}</span>
      </button>
    </SectionTiroir>
  );
}
