import { readFileSync } from "node:fs";
import { expect, it } from "vitest";
import { NUMERO_WHATSAPP_DEFAUT, PREFIXE_WHATSAPP } from "./configuration";

it("le préfixe WhatsApp est celui que l'hôte autorise", () => {
  const hote = readFileSync(new URL("../../../host/src/fichiers/configuration.hpp", import.meta.url), "utf8");
  const autorise = /prefixeWhatsApp = "([^"]+)"/.exec(hote)?.[1];
  expect(autorise).toBe(PREFIXE_WHATSAPP);
  expect(PREFIXE_WHATSAPP).toMatch(/^https:\/\/[a-z0-9.-]+\/$/);
});

it("le numéro par défaut a des chiffres", () => {
  expect(NUMERO_WHATSAPP_DEFAUT.replace(/\D/g, "")).toMatch(/^\d{8,15}$/);
});
