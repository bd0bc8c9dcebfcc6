// Test fakes for the desktop bridge, the Android object and the few DOM pieces the
// browser routes touch. Used by test files only.
import { vi } from "vitest";
import { oublierHote } from "../choixHote";
import type { ZivaroNative } from "../hotes";

type Portes = { __ZIVARO_HOTE__?: unknown; ZivaroNative?: unknown };

export function installerBureau(reponse: (commande: string, args: Record<string, unknown>) => unknown) {
  const invoke = vi.fn(async (commande: string, args: Record<string, unknown>) => reponse(commande, args));
  (globalThis as Portes).__ZIVARO_HOTE__ = { invoke };
  return invoke;
}

export function installerMobile<T extends ZivaroNative>(natif: T): T {
  (globalThis as Portes).ZivaroNative = natif;
  return natif;
}

export function retirerHotes(): void {
  oublierHote();
  delete (globalThis as Portes).__ZIVARO_HOTE__;
  delete (globalThis as Portes).ZivaroNative;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.useRealTimers();
}

export interface FauxElement {
  balise: string;
  style: Record<string, string>;
  attributs: Record<string, string>;
  [cle: string]: unknown;
  click: ReturnType<typeof vi.fn>;
  remove: ReturnType<typeof vi.fn>;
  setAttribute(nom: string, valeur: string): void;
}

// A document whose created elements are recorded; `completer` adds what a given
// tag needs (an iframe's contentDocument, for instance).
export function installerDocument(completer: (el: FauxElement) => void = () => {}) {
  const crees: FauxElement[] = [];
  const body = { appendChild: vi.fn((el: FauxElement) => el) };
  const document = {
    body,
    createElement: vi.fn((balise: string) => {
      const el: FauxElement = {
        balise,
        style: {},
        attributs: {},
        click: vi.fn(),
        remove: vi.fn(),
        setAttribute(nom, valeur) {
          this.attributs[nom] = valeur;
        },
      };
      completer(el);
      crees.push(el);
      return el;
    }),
  };
  vi.stubGlobal("document", document);
  return { crees, body };
}

export function installerFenetre() {
  const fenetre = { print: vi.fn(), open: vi.fn() };
  vi.stubGlobal("window", fenetre);
  return fenetre;
}
