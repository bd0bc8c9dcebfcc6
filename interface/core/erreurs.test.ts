import { expect, it } from "vitest";
import { texteErreur } from "./erreurs";

it.each<[string, unknown, string]>([
  ["une erreur donne son message", new Error("Caractère base64 invalide"), "Caractère base64 invalide"],
  ["une erreur de la plateforme aussi", new DOMException("Quota exceeded", "QuotaExceededError"), "Quota exceeded"],
  ["une erreur sans message donne son nom", new TypeError(), "TypeError"],
  [
    "un texte rejeté par l'hôte reste tel quel",
    "Création dossier impossible : refusé",
    "Création dossier impossible : refusé",
  ],
  ["toute autre valeur devient du texte", 42, "42"],
])("%s", (_cas, erreur, attendu) => {
  expect(texteErreur(erreur)).toBe(attendu);
});
