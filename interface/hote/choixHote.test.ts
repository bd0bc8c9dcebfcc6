import { afterEach, expect, it } from "vitest";
import { installerBureau, installerFenetre, retirerHotes } from "./essais/fauxHotes";
import { ouvrirWhatsApp } from "./ouvrirWhatsApp";

afterEach(retirerHotes);

it("garde la voie choisie au premier usage, même si un pont apparaît ensuite", async () => {
  const fenetre = installerFenetre();
  await ouvrirWhatsApp("Bonjour", "242");
  const invoke = installerBureau(() => null);
  await ouvrirWhatsApp("Bonjour", "242");
  expect(invoke).not.toHaveBeenCalled();
  expect(fenetre.open).toHaveBeenCalledTimes(2);
});
