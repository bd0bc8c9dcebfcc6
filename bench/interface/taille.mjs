// Size of the interface's main chunk (the script index.html loads) and of every lazy
// chunk, raw and compressed with Brotli at the asset table's quality (11).
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

const dist = new URL("../../interface/dist/", import.meta.url).pathname;
const index = readFileSync(join(dist, "index.html"), "utf8");
const principal = /<script[^>]+src="\/?(assets\/[^"]+\.js)"/.exec(index)?.[1];
const ko = (n) => `${(n / 1024).toFixed(1)} Ko`;
const brotli = (octets) => brotliCompressSync(octets, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;

for (const nom of readdirSync(join(dist, "assets")).sort()) {
  if (!/\.(js|css)$/.test(nom)) continue;
  const octets = readFileSync(join(dist, "assets", nom));
  const role =
    `assets/${nom}` === principal ? "bloc principal" : nom.endsWith(".css") ? "feuille de style" : "bloc différé";
  console.log(`${role} ${nom} : ${ko(octets.length)} brut, ${ko(brotli(octets))} Brotli`);
}
