import { describe, expect, it } from "vitest";
import { messageExemplesCrees, messageExemplesSupprimes, messageOrientation, TYPES_ORIENTATION } from "./messages";

describe("messages de l'écran Paramètres", () => {
  it("orientation de chaque type, en Paysage ou Portrait", () => {
    expect(
      TYPES_ORIENTATION.map((t, i) => messageOrientation(t.debutMessage, i === 1 ? "portrait" : "landscape")),
    ).toEqual([
      "Orientation des fiches individuelles enregistrée : Paysage.",
      "Orientation des états récapitulatifs enregistrée : Portrait.",
      "Orientation des fiches vierges enregistrée : Paysage.",
    ]);
  });

  it("exemples créés et supprimés, zéro compris", () => {
    expect([messageExemplesCrees(15), messageExemplesCrees(0), messageExemplesSupprimes(15)]).toEqual([
      "15 exemples créés.",
      "0 exemples créés.",
      "15 exemples supprimés (vos fiches réelles sont préservées).",
    ]);
  });
});
