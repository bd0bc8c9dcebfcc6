/** The PDF writer, loaded with its fonts on the first PDF only: it is the largest part of the interface. */
import { chargementUnique } from "./chargementUnique";
import { POLICE_DOCUMENTS } from "./definitionPdf";
import type { DefinitionPdf } from "./typesPdf";

const chargerEcrivain = chargementUnique(async () => {
  const [{ default: pdfmake }, { default: polices }] = await Promise.all([
    import("pdfmake/build/pdfmake"),
    import("pdfmake/build/vfs_fonts"),
  ]);
  pdfmake.addVirtualFileSystem(polices);
  pdfmake.setFonts({
    [POLICE_DOCUMENTS]: {
      normal: "Roboto-Regular.ttf",
      bold: "Roboto-Medium.ttf",
      italics: "Roboto-Italic.ttf",
      bolditalics: "Roboto-MediumItalic.ttf",
    },
  });
  // Documents embed data URLs only: nothing is ever fetched from an address.
  pdfmake.setUrlAccessPolicy(() => false);
  return pdfmake;
});

/** The PDF file as base64; rejects when the writer cannot be loaded or cannot make the file. */
export async function pdfEnBase64(definition: DefinitionPdf): Promise<string> {
  const pdfmake = await chargerEcrivain();
  // Rows and the signature block are kept whole; one taller than a page is split
  // rather than cut or failing, and starts at the top of a page.
  return pdfmake.createPdf(definition, { unbreakableOverflow: "allowBreak" }).getBase64();
}
