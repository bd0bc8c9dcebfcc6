/** The part of the PDF writer's page description that documents use. */
import type { Orientation } from "./description";
import type { AlignementHorizontal } from "./preferencesTableau";

/** Left, top, right, bottom. */
export type Marges = [number, number, number, number];

export interface FormePdf {
  type: "rect" | "line";
  x?: number;
  y?: number;
  w?: number;
  h?: number;
  x1?: number;
  y1?: number;
  x2?: number;
  y2?: number;
  color?: string;
  lineWidth?: number;
  lineColor?: string;
}

/** Receives the table as the writer hands it to the layout functions. */
interface TableMesuree {
  table: { body: unknown[][]; widths: unknown[] };
}

export interface DispositionTableau {
  hLineWidth(i: number, noeud: TableMesuree): number;
  vLineWidth(i: number, noeud: TableMesuree): number;
  hLineColor(i: number, noeud: TableMesuree): string;
  vLineColor(i: number, noeud: TableMesuree): string;
  paddingLeft(): number;
  paddingRight(): number;
  paddingTop(): number;
  paddingBottom(): number;
}

export interface TablePdf {
  headerRows: number;
  /** Rows stay whole; the writer still splits one taller than a page. */
  dontBreakRows: boolean;
  widths: (string | number)[];
  body: NoeudPdf[][];
}

export interface NoeudPdf {
  text?: string;
  stack?: NoeudPdf[];
  columns?: NoeudPdf[];
  columnGap?: number;
  width?: string | number;
  image?: string;
  fit?: [number, number];
  canvas?: FormePdf[];
  table?: TablePdf;
  layout?: DispositionTableau;
  unbreakable?: boolean;
  fontSize?: number;
  /** Multiple of the font size. */
  lineHeight?: number;
  bold?: boolean;
  italics?: boolean;
  color?: string;
  fillColor?: string;
  alignment?: AlignementHorizontal;
  margin?: Marges;
}

export interface DefinitionPdf {
  pageSize: "A4";
  pageOrientation: Orientation;
  pageMargins: Marges;
  info: { title: string };
  defaultStyle: { font: string; fontSize: number; color: string };
  content: NoeudPdf[];
  footer(page: number, pages: number): NoeudPdf;
  /** Printed across every page, under the content (a draft's mark). */
  watermark?: { text: string; color: string; opacity: number; bold: boolean };
}
