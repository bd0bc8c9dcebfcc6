// The plain browser's route: a download of an object URL, released once the
// browser has had time to start reading it.
const DELAI_LIBERATION_MS = 1500;

export function telecharger(nomFichier: string, typeContenu: string, octets: Uint8Array<ArrayBuffer>): void {
  const url = URL.createObjectURL(new Blob([octets], { type: typeContenu }));
  try {
    const lien = document.createElement("a");
    lien.href = url;
    lien.download = nomFichier;
    lien.rel = "noopener";
    lien.style.display = "none";
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
  } finally {
    setTimeout(() => URL.revokeObjectURL(url), DELAI_LIBERATION_MS);
  }
}
