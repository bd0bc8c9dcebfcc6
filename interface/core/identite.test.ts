import { readFileSync } from "node:fs";
import { expect, it } from "vitest";
import { APPLICATION } from "./identite";

// The desktop host's identity as its header spells it: `nom = "…"` and the like.
function identiteDeLHote(): Map<string, string> {
  const entete = readFileSync(new URL("../../host/src/identite.hpp", import.meta.url), "utf8");
  return new Map(Array.from(entete.matchAll(/string_view (\w+) = "([^"]*)"/g), (m) => [m[1]!, m[2]!]));
}

it.each([
  ["nom", APPLICATION.nom],
  // The interface's version is its package.json's.
  ["version", APPLICATION.version],
  ["identifiantPaquet", APPLICATION.identifiantPaquet],
])("l'hôte et l'interface portent le même %s (%s)", (cle, valeur) => {
  expect(identiteDeLHote().get(cle)).toBe(valeur);
});
