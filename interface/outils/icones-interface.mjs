// Copies the interface's icons from lucide-static into assets/icones/ (one SVG per icon
// name of assets/icones.json, tinted with the accent colour) with the set's licence.
// Run after changing the table; the results are committed.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const assets = new URL("../assets/", import.meta.url).pathname;
const lucide = new URL("../node_modules/lucide-static/", import.meta.url).pathname;
const table = JSON.parse(readFileSync(join(assets, "icones.json"), "utf8"));

mkdirSync(join(assets, "icones"), { recursive: true });
for (const [nom, nomLucide] of Object.entries(table)) {
  if (nom.startsWith("_")) continue;
  const svg = readFileSync(join(lucide, "icons", `${nomLucide}.svg`), "utf8")
    .replace(/^<!--.*?-->\s*/s, "")
    .replace('stroke="currentColor"', 'stroke="#1D3F91"');
  writeFileSync(join(assets, "icones", `${nom}.svg`), svg);
}
mkdirSync(join(assets, "licences"), { recursive: true });
writeFileSync(join(assets, "licences", "lucide.txt"), readFileSync(join(lucide, "LICENSE")));
console.log(`${Object.keys(table).length - 1} icônes copiées`);
