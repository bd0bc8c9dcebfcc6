/** The inactivity and background watch that locks the principal (or signs a phone out). */

export const SEUIL_PRINCIPAL_MS = 900000;
export const SEUIL_APPAREIL_SECONDAIRE_MS = 300000;
export const PERIODE_CONTROLE_MS = 15000;

export type CauseExpiration = "inactivite" | "arriere-plan";

/** Time sources: a monotonic clock and the wall clock, both in milliseconds. */
export interface Horloges {
  monotone(): number;
  murale(): number;
}

export interface Minuteries {
  setInterval(action: () => void, periodeMs: number): unknown;
  clearInterval(minuterie: unknown): void;
}

/** A document as far as the watch sees it: its visibility and its events. */
export interface DocumentVisible extends EventTarget {
  readonly hidden: boolean;
}

export interface OptionsSurveillance {
  onExpiration: (cause: CauseExpiration) => void;
  seuilMs?: number;
  periodeMs?: number;
  horloges?: Horloges;
  minuteries?: Minuteries;
  fenetre?: EventTarget;
  document?: DocumentVisible;
}

/** An instant on both clocks, so elapsed time can be read on each. */
interface Instant {
  monotone: number;
  murale: number;
}

const ACTIVITES = ["pointerdown", "keydown"] as const;

/**
 * Armed while unlocked. Elapsed time is the larger of the two clocks' spans:
 * the monotonic one ignores a wall clock set back, and the wall clock still
 * counts a machine's sleep, which the monotonic one may skip. Calls
 * `onExpiration` once and disarms itself.
 */
export class SurveillanceInactivite {
  private readonly seuilMs: number;
  private readonly periodeMs: number;
  private readonly horloges: Horloges;
  private readonly minuteries: Minuteries;
  private readonly fenetre: EventTarget;
  private readonly document: DocumentVisible;
  private readonly onExpiration: (cause: CauseExpiration) => void;
  private derniereActivite: Instant;
  private cacheeDepuis: Instant | null = null;
  private minuterie: unknown = null;

  constructor(options: OptionsSurveillance) {
    this.onExpiration = options.onExpiration;
    this.seuilMs = options.seuilMs ?? SEUIL_PRINCIPAL_MS;
    this.periodeMs = options.periodeMs ?? PERIODE_CONTROLE_MS;
    this.horloges = options.horloges ?? { monotone: () => performance.now(), murale: () => Date.now() };
    this.minuteries = options.minuteries ?? {
      setInterval: (action, ms) => globalThis.setInterval(action, ms),
      clearInterval: (m) => globalThis.clearInterval(m as ReturnType<typeof setInterval>),
    };
    this.fenetre = options.fenetre ?? window;
    this.document = options.document ?? document;
    this.derniereActivite = this.maintenant();
  }

  get armee(): boolean {
    return this.minuterie !== null;
  }

  /** Starts watching from a fresh last-activity time (start, set-up, sign-in). */
  armer(): void {
    this.noterActivite();
    this.cacheeDepuis = this.document.hidden ? this.maintenant() : null;
    if (this.armee) return;
    for (const type of ACTIVITES)
      this.fenetre.addEventListener(type, this.surActivite, { capture: true, passive: true });
    this.document.addEventListener("visibilitychange", this.surVisibilite);
    this.minuterie = this.minuteries.setInterval(this.controler, this.periodeMs);
  }

  desarmer(): void {
    if (!this.armee) return;
    this.minuteries.clearInterval(this.minuterie);
    this.minuterie = null;
    for (const type of ACTIVITES) this.fenetre.removeEventListener(type, this.surActivite, { capture: true });
    this.document.removeEventListener("visibilitychange", this.surVisibilite);
    this.cacheeDepuis = null;
  }

  /** Resets the inactivity clock. */
  noterActivite(): void {
    this.derniereActivite = this.maintenant();
  }

  private maintenant(): Instant {
    return { monotone: this.horloges.monotone(), murale: this.horloges.murale() };
  }

  private ecouleDepuis(depart: Instant): number {
    const maintenant = this.maintenant();
    return Math.max(maintenant.monotone - depart.monotone, maintenant.murale - depart.murale);
  }

  private expirer(cause: CauseExpiration): void {
    this.desarmer();
    this.onExpiration(cause);
  }

  private readonly surActivite = (): void => {
    this.noterActivite();
  };

  private readonly controler = (): void => {
    if (this.ecouleDepuis(this.derniereActivite) >= this.seuilMs) this.expirer("inactivite");
  };

  private readonly surVisibilite = (): void => {
    if (this.document.hidden) {
      this.cacheeDepuis ??= this.maintenant();
      return;
    }
    const depuis = this.cacheeDepuis;
    this.cacheeDepuis = null;
    if (depuis && this.ecouleDepuis(depuis) >= this.seuilMs) this.expirer("arriere-plan");
  };
}
