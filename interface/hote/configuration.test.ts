import { readFileSync } from "node:fs";
import { expect, it } from "vitest";
import { lienWhatsApp } from "./ouvrirWhatsApp";

// The desktop host's allow-list as its header spells it: the constants that
// `prefixesAutorises` names, in order.
function listeDeLHote(): { prefixeWhatsApp: string | undefined; autorises: string[] } {
  const entete = readFileSync(new URL("../../host/src/fichiers/configuration.hpp", import.meta.url), "utf8");
  const constantes = new Map(Array.from(entete.matchAll(/(\w+) = "([^"]*)"/g), (m) => [m[1]!, m[2]!]));
  const noms = /prefixesAutorises = \{([^}]*)\}/.exec(entete)?.[1]?.split(",") ?? [];
  return {
    prefixeWhatsApp: constantes.get("prefixeWhatsApp"),
    autorises: noms.map((nom) => constantes.get(nom.trim()) ?? `constante inconnue ${nom.trim()}`),
  };
}

const hote = listeDeLHote();

it("l'hôte n'autorise que des préfixes https, un hôte et une barre finale", () => {
  expect(hote.autorises).toHaveLength(3);
  for (const prefixe of hote.autorises) expect(prefixe).toMatch(/^https:\/\/[a-z0-9.-]+\/$/);
});

it.each([
  ["Bonjour Ama", "+242 06 111 22 33", /^\d{8,15}\?text=/],
  ["Devis n°1 & acompte", "+225 07 12 34 56 78", /^\d{8,15}\?text=/],
  ["a", "pas de numéro", /^\?text=/],
  ["a", "", /^\?text=/],
])(
  "le lien de %j pour %j passe par le préfixe WhatsApp de l'hôte, avec un numéro complet ou sans",
  (message, numero, suite) => {
    const lien = lienWhatsApp(message, numero);
    const prefixe = hote.autorises.find((p) => lien.startsWith(p));
    expect(prefixe).toBeDefined();
    expect(prefixe).toBe(hote.prefixeWhatsApp);
    expect(lien.slice(prefixe!.length)).toMatch(suite);
  },
);
