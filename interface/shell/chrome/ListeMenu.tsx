import type { ComponentChildren } from "preact";
import { useId } from "preact/hooks";
import { Icone } from "../../ui/Icone";
import type { EntreeMenu, SectionMenu } from "./entreesMenu";

export function BoutonMenu({ entree, onChoisir }: { entree: EntreeMenu; onChoisir: (e: EntreeMenu) => void }) {
  return (
    <button
      type="button"
      class={entree.actif ? "zivaro-entree-menu zivaro-actif" : "zivaro-entree-menu"}
      aria-current={entree.actif ? "page" : undefined}
      onClick={() => onChoisir(entree)}
    >
      <Icone nom={entree.icone} taille={20} />
      <span>{entree.libelle}</span>
    </button>
  );
}

export function SectionTiroir({ titre, children }: { titre: string; children: ComponentChildren }) {
  const id = useId();
  return (
    <section class="zivaro-tiroir-section" aria-labelledby={id}>
      <h3 id={id} class="zivaro-tiroir-titre">
        {titre}
      </h3>
      {children}
    </section>
  );
}

/** The drawers' navigation sections; empty sections are left out. */
export function SectionsMenu({ sections, onChoisir }: { sections: SectionMenu[]; onChoisir: (e: EntreeMenu) => void }) {
  return (
    <>
      {sections
        .filter((s) => s.entrees.length > 0)
        .map((s) => (
          <SectionTiroir key={s.titre} titre={s.titre}>
            {s.entrees.map((e) => (
              <BoutonMenu key={e.cle} entree={e} onChoisir={onChoisir} />
            ))}
          </SectionTiroir>
        ))}
    </>
  );
}
