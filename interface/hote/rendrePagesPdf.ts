import { hoteActif } from "./choixHote";

// The pages of a PDF as images, drawn by the platform itself; null where it cannot
// (everywhere but the Android container) or when it fails: the caller draws its own.
export async function rendrePagesPdf(pdfBase64: string, largeurMax: number): Promise<string[] | null> {
  const rendre = hoteActif().rendrePages;
  if (!rendre) return null;
  try {
    const pages = await rendre(pdfBase64, largeurMax);
    return pages.length > 0 ? pages : null;
  } catch {
    return null;
  }
}

export function rendPagesPdf(): boolean {
  return hoteActif().rendrePages !== undefined;
}
