// Takes the screenshot that the AppStream metadata shows: the dashboard of a fresh
// installation with the sample records, 1280 × 720, from build/bin/zivaro-orbelle.
// Rerun when the dashboard changes:
//   xvfb-run -a -s "-screen 0 1920x1080x24" node packaging/capturer.mjs
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PiloteBureau, attendre, installerProprietaire } from "../e2e/outils/webdriver.mjs";

const racine = new URL("..", import.meta.url).pathname;
const sortie = join(racine, "packaging/capture-tableau-de-bord.png");
const maison = mkdtempSync(join(tmpdir(), "zivaro-capture-"));
const env = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees"), XDG_DOCUMENTS_DIR: "" };

const pilote = await PiloteBureau.demarrer({ binaire: join(racine, "build/bin/zivaro-orbelle"), env });
try {
  const session = await pilote.ouvrirSession();
  await session.rectangle({ width: 1280, height: 720 });
  await installerProprietaire(session, "123456");
  // With the sample records, the dashboard shows what the modules hold.
  await session.cliquer(".zivaro-actions .zivaro-bouton-primaire");
  await attendre(
    () => session.executer(`return !document.querySelector(".zivaro-actions .zivaro-bouton-primaire");`),
    20000,
    "les exemples ne se chargent pas",
  );
  // Lets the last images and transitions settle before the shot.
  await new Promise((r) => setTimeout(r, 1000));
  const png = await session.capture();
  writeFileSync(sortie, png);
  console.log(`${sortie} : ${png.length} octets`);
  await session.fermer();
} finally {
  pilote.arreter();
}
