// Draws the application's PNG and ICO icons from assets/favicon.svg (run after
// changing the drawing; the results are committed). Needs rsvg-convert (librsvg2-bin).
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const assets = new URL("../assets/", import.meta.url).pathname;
const source = join(assets, "favicon.svg");

function png(taille) {
  return execFileSync("rsvg-convert", ["-w", String(taille), "-h", String(taille), source]);
}

for (const [nom, taille] of [
  ["favicon-16x16.png", 16],
  ["favicon-32x32.png", 32],
  ["icon-192.png", 192],
  ["icon-256.png", 256],
  ["icon-512.png", 512],
]) {
  writeFileSync(join(assets, nom), png(taille));
}

// ICO container holding PNG images (accepted by every current system).
const images = [16, 32, 48, 256].map((t) => ({ t, donnees: png(t) }));
const entete = Buffer.alloc(6 + 16 * images.length);
entete.writeUInt16LE(0, 0);
entete.writeUInt16LE(1, 2);
entete.writeUInt16LE(images.length, 4);
let decalage = entete.length;
images.forEach(({ t, donnees }, i) => {
  const o = 6 + 16 * i;
  entete.writeUInt8(t >= 256 ? 0 : t, o);
  entete.writeUInt8(t >= 256 ? 0 : t, o + 1);
  entete.writeUInt16LE(1, o + 4);
  entete.writeUInt16LE(32, o + 6);
  entete.writeUInt32LE(donnees.length, o + 8);
  entete.writeUInt32LE(decalage, o + 12);
  decalage += donnees.length;
});
writeFileSync(join(assets, "favicon.ico"), Buffer.concat([entete, ...images.map((i) => i.donnees)]));
console.log(`Icônes écrites depuis ${source} (${readFileSync(source).length} octets)`);
