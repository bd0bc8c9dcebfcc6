// Debian's Chromium through the end-to-end tests' Playwright, launched as the tests launch it.
import { createRequire } from "node:module";
import { join } from "node:path";
import { LANCEMENT_CHROMIUM } from "../../e2e/outils/chromium.mjs";

export function lancerChromium(racine) {
  const { chromium } = createRequire(join(racine, "e2e/package.json"))("@playwright/test");
  return chromium.launch(LANCEMENT_CHROMIUM);
}
