import { describe, expect, it } from "vitest";
import { SurveillanceInactivite, type CauseExpiration } from "./surveillance";

const S = 1000;
const MIN = 60 * S;

class FauxDocument extends EventTarget {
  hidden = false;
}

/**
 * A watch on fake clocks and a fake 15-second timer. `attendre` moves both
 * clocks and runs the timer's ticks, unless the page is suspended.
 */
function banc(options: { seuilMs?: number; phaseMs?: number } = {}) {
  let monotone = 0;
  let murale = Date.parse("2026-03-01T08:00:00Z");
  let action: (() => void) | null = null;
  let prochainTic = 0;
  const fenetre = new EventTarget();
  const doc = new FauxDocument();
  const causes: { cause: CauseExpiration; a: number }[] = [];
  const surveillance = new SurveillanceInactivite({
    onExpiration: (cause) => causes.push({ cause, a: monotone }),
    seuilMs: options.seuilMs,
    horloges: { monotone: () => monotone, murale: () => murale },
    minuteries: {
      setInterval: (a, periode) => {
        action = a;
        prochainTic = monotone + periode;
        return 1;
      },
      clearInterval: () => {
        action = null;
      },
    },
    fenetre,
    document: doc,
  });
  monotone = options.phaseMs ?? 0;
  return {
    surveillance,
    causes,
    attendre(ms: number, { suspendue = false, decalageMural = 0 } = {}) {
      const fin = monotone + ms;
      murale += decalageMural;
      while (!suspendue && action && prochainTic <= fin) {
        murale += prochainTic - monotone;
        monotone = prochainTic;
        prochainTic += 15 * S;
        action();
      }
      murale += fin - monotone;
      monotone = fin;
    },
    /** Moves the wall clock only: a machine asleep, or a clock changed by hand. */
    deplacerMurale(ms: number) {
      murale += ms;
    },
    presser(type = "keydown") {
      fenetre.dispatchEvent(new Event(type));
    },
    visibilite(cachee: boolean) {
      doc.hidden = cachee;
      doc.dispatchEvent(new Event("visibilitychange"));
    },
  };
}

describe("SurveillanceInactivite", () => {
  it("une touche à 14 min 50 s repousse le verrouillage de 15 minutes", () => {
    const b = banc();
    b.surveillance.armer();
    b.attendre(14 * MIN + 50 * S);
    b.presser();
    b.attendre(14 * MIN + 59 * S);
    expect(b.causes).toEqual([]);
    b.attendre(16 * S);
    expect(b.causes.map((c) => c.cause)).toEqual(["inactivite"]);
  });

  it.each([0, 1 * S, 7 * S, 14 * S])(
    "verrouille dans les 15 s qui suivent les 15 minutes (armée à %i ms du tic)",
    (phaseMs) => {
      const b = banc({ phaseMs });
      b.surveillance.armer();
      b.attendre(20 * MIN);
      expect(b.causes).toHaveLength(1);
      const ecoule = b.causes[0]!.a - phaseMs;
      expect(ecoule).toBeGreaterThanOrEqual(15 * MIN);
      expect(ecoule).toBeLessThan(15 * MIN + 15 * S);
      expect(b.surveillance.armee).toBe(false);
    },
  );

  it("déplacer le pointeur sans appuyer ne compte pas ; un appui du pointeur compte", () => {
    const b = banc();
    b.surveillance.armer();
    b.attendre(10 * MIN);
    b.presser("pointermove");
    b.attendre(5 * MIN + 15 * S);
    expect(b.causes.map((c) => c.cause)).toEqual(["inactivite"]);

    const c = banc();
    c.surveillance.armer();
    c.attendre(10 * MIN);
    c.presser("pointerdown");
    c.attendre(10 * MIN);
    expect(c.causes).toEqual([]);
  });

  it("10 minutes en arrière-plan puis retour ne verrouille pas, et l'heure de masquage est oubliée", () => {
    const b = banc();
    b.surveillance.armer();
    b.visibilite(true);
    b.attendre(10 * MIN, { suspendue: true });
    b.visibilite(false);
    b.presser();
    b.attendre(2 * MIN);
    b.visibilite(true);
    b.attendre(6 * MIN, { suspendue: true });
    b.visibilite(false);
    expect(b.causes).toEqual([]);
  });

  it("15 minutes en arrière-plan verrouillent au retour, avec la cause arrière-plan", () => {
    const b = banc();
    b.surveillance.armer();
    b.visibilite(true);
    b.attendre(15 * MIN, { suspendue: true });
    expect(b.causes).toEqual([]);
    b.visibilite(false);
    expect(b.causes.map((c) => c.cause)).toEqual(["arriere-plan"]);
  });

  it("armer repart d'une activité fraîche : une longue installation ne verrouille pas aussitôt", () => {
    const b = banc();
    b.attendre(40 * MIN);
    b.surveillance.armer();
    b.attendre(14 * MIN);
    expect(b.causes).toEqual([]);
  });

  it("une horloge murale reculée ne retarde pas le verrouillage", () => {
    const b = banc();
    b.surveillance.armer();
    b.deplacerMurale(-2 * 60 * MIN);
    b.attendre(15 * MIN + 15 * S);
    expect(b.causes.map((c) => c.cause)).toEqual(["inactivite"]);
  });

  it("une mise en veille que l'horloge monotone ignore compte quand même", () => {
    const b = banc();
    b.surveillance.armer();
    b.attendre(1 * MIN);
    b.deplacerMurale(30 * MIN);
    b.attendre(15 * S);
    expect(b.causes.map((c) => c.cause)).toEqual(["inactivite"]);
  });

  it("désarmée, elle ne verrouille plus ni n'écoute ; le seuil d'un appareil secondaire est de 5 minutes", () => {
    const b = banc();
    b.surveillance.armer();
    b.surveillance.desarmer();
    b.attendre(60 * MIN);
    b.visibilite(true);
    b.visibilite(false);
    expect(b.causes).toEqual([]);

    const secondaire = banc({ seuilMs: 300000 });
    secondaire.surveillance.armer();
    secondaire.attendre(5 * MIN + 15 * S);
    expect(secondaire.causes.map((c) => c.cause)).toEqual(["inactivite"]);
  });
});
