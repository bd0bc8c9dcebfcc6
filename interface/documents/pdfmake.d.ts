// pdfmake ships no types: only what the documents call on its browser build.
declare module "pdfmake/build/pdfmake" {
  interface DocumentPdfmake {
    getBase64(): Promise<string>;
  }
  interface Pdfmake {
    createPdf(definition: object, options?: { unbreakableOverflow?: "allowBreak" | "error" }): DocumentPdfmake;
    addVirtualFileSystem(fichiers: Record<string, string>): void;
    setFonts(polices: Record<string, Record<"normal" | "bold" | "italics" | "bolditalics", string>>): void;
    setUrlAccessPolicy(autoriser: (url: string) => boolean): void;
  }
  const pdfmake: Pdfmake;
  export default pdfmake;
}

declare module "pdfmake/build/vfs_fonts" {
  const fichiers: Record<string, string>;
  export default fichiers;
}
