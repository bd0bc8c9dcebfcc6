/** An icon of the application's set: decorative, hidden from assistive technology. */
export function Icone({ nom, taille = 20, classe }: { nom: string; taille?: number; classe?: string }) {
  return (
    <img
      src={`/icones/${nom}.svg`}
      class={classe ? `zivaro-icone ${classe}` : "zivaro-icone"}
      width={taille}
      height={taille}
      alt=""
      aria-hidden="true"
      draggable={false}
    />
  );
}
