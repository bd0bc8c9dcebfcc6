import { describe, expect, it } from "vitest";
import {
  AUCUN_ECHEC,
  apresEchec,
  dureeAttente,
  examinerTentative,
  messageAttente,
  messagePinIncorrect,
  type EchecsPin,
} from "./tentativesPin";

const T0 = 1_767_225_600_000; // 2026-01-01T00:00:00Z

/** `nombre` wrong PINs, the last at `T0`. */
function apres(nombre: number): EchecsPin {
  return { nombre, dernier: T0 };
}

describe("règle des PIN faux", () => {
  it.each([
    [0, 0],
    [9, 0],
    [10, 30_000],
    [11, 60_000],
    [12, 120_000],
    [13, 240_000],
    [14, 480_000],
    [15, 900_000],
    [16, 900_000],
    [5000, 900_000],
  ])("après %i PIN faux de suite, %i ms d'attente", (nombre, ms) => {
    expect(dureeAttente(nombre)).toBe(ms);
  });

  it.each([
    ["9 échecs : la 10e tentative passe", apres(9), T0, 0],
    ["10 échecs : la 11e attend 30 s", apres(10), T0, 30_000],
    ["… encore 1 ms à 29 999 ms", apres(10), T0 + 29_999, 1],
    ["… et passe à 30 s pile", apres(10), T0 + 30_000, 0],
    ["11 échecs : 60 s", apres(11), T0 + 1_000, 59_000],
    ["plafond de 15 minutes", apres(40), T0 + 60_000, 840_000],
    ["un compte sans échec passe", AUCUN_ECHEC, T0, 0],
  ])("%s", (_cas, echecs, maintenant, attenteMs) => {
    expect(examinerTentative(echecs, maintenant)).toEqual({ attenteMs, echecs });
  });

  it("une horloge reculée relance l'attente depuis maintenant, sans l'allonger du recul", () => {
    const recul = T0 - 86_400_000;
    const examen = examinerTentative(apres(10), recul);
    expect(examen).toEqual({ attenteMs: 30_000, echecs: { nombre: 10, dernier: recul } });
    expect(examinerTentative(examen.echecs, recul + 30_000).attenteMs).toBe(0);
  });

  it("compte chaque PIN faux à son instant", () => {
    expect(apresEchec(apres(10), T0 + 31_000)).toEqual({ nombre: 11, dernier: T0 + 31_000 });
    expect(apresEchec(AUCUN_ECHEC, T0)).toEqual({ nombre: 1, dernier: T0 });
  });

  it.each([
    [1, "Code PIN incorrect. Veuillez réessayer."],
    [10, "Code PIN incorrect. Veuillez réessayer."],
    [11, "Trop de tentatives. Réessayez dans 60 secondes."],
    [15, "Trop de tentatives. Réessayez dans 900 secondes."],
  ])("le %ie PIN faux de suite : %s", (nombre, message) => {
    expect(messagePinIncorrect(apres(nombre))).toBe(message);
  });

  it.each([
    [30_000, "Trop de tentatives. Réessayez dans 30 secondes."],
    [29_001, "Trop de tentatives. Réessayez dans 30 secondes."],
    [1_001, "Trop de tentatives. Réessayez dans 2 secondes."],
    [1_000, "Trop de tentatives. Réessayez dans 1 seconde."],
    [1, "Trop de tentatives. Réessayez dans 1 seconde."],
  ])("%i ms restantes : %s", (ms, message) => {
    expect(messageAttente(ms)).toBe(message);
  });
});
