const RUBRIQUES = [
  ["parametres-identite", "Identité"],
  ["parametres-visuels", "Visuels A4"],
  ["parametres-orientation", "Orientation"],
  ["parametres-affichage", "Affichage"],
] as const;

/** On phones, links that bring each block up under the bars and move the focus to its heading. */
export function RubriquesParametres() {
  const aller = (e: MouseEvent, id: string) => {
    e.preventDefault();
    const bloc = document.getElementById(id);
    bloc?.scrollIntoView({ block: "start" });
    bloc?.querySelector<HTMLElement>("h3")?.focus({ preventScroll: true });
  };
  return (
    <nav class="parametres-rubriques" aria-label="Rubriques des paramètres">
      {RUBRIQUES.map(([id, libelle]) => (
        <a key={id} href={`#${id}`} class="zivaro-puce" onClick={(e) => aller(e, id)}>
          {libelle}
        </a>
      ))}
    </nav>
  );
}
