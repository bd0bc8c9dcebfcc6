// The Windows installer built by scripts/package, run as a person would under Wine, in a
// prefix and home of its own: a silent install for the user alone, the program and its
// Start-menu entry in place, the installed program answering, then a silent uninstall
// that takes the program away and leaves the user's data.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";

const racine = new URL("../..", import.meta.url).pathname;
const version = readFileSync(join(racine, "host/src/identite.hpp"), "utf8").match(/ version = "([^"]+)"/)[1];
const dossierInstalleur = join(racine, "build-windows/installeur");
const installeurs = existsSync(dossierInstalleur)
  ? readdirSync(dossierInstalleur).filter((n) => n.endsWith("-installation.exe"))
  : [];
const executer = promisify(execFile);

const temporaire = mkdtempSync(join(tmpdir(), "zivaro-installeur-"));
const env = { ...process.env, HOME: join(temporaire, "maison"), WINEPREFIX: join(temporaire, "prefixe") };
env.WINEDEBUG = "-all";
// No Mono, Gecko nor desktop menus: nothing here uses them.
env.WINEDLLOVERRIDES = "mscoree,mshtml,winemenubuilder.exe=";
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;

// Exit code and standard output of a Windows program (its stdout's line ends kept).
async function wine(args, delai = 180_000) {
  try {
    const { stdout } = await executer("wine", args, { env, timeout: delai, maxBuffer: 1 << 24 });
    return { code: 0, sortie: stdout };
  } catch (e) {
    if (typeof e.code !== "number") throw e;
    return { code: e.code, sortie: e.stdout };
  }
}
// Until every program of the prefix has ended (the uninstaller runs from a copy of itself).
const attendreFin = () => executer("wineserver", ["-w"], { env, timeout: 180_000 });
const variable = async (nom) => {
  const windows = (await wine(["cmd", "/c", "echo", `%${nom}%`])).sortie.trim();
  return (await executer("winepath", ["-u", windows], { env })).stdout.trim();
};
const cleDesinstallation = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\com.zivaro.orbelle";

describe(
  "Installeur Windows sous Wine",
  { skip: installeurs.length === 0 && "pas d'installeur (SDK WebView2 non restauré)" },
  () => {
    let donneesLocales, raccourci, dossier;

    before(async () => {
      mkdirSync(env.HOME, { recursive: true });
      await executer("wineboot", ["--init"], { env, timeout: 300_000 });
      await attendreFin();
      donneesLocales = await variable("LOCALAPPDATA");
      raccourci = join(await variable("APPDATA"), "Microsoft/Windows/Start Menu/Programs/ZIVARO Orbelle Pro.lnk");
      dossier = join(donneesLocales, "Programs/ZIVARO Orbelle Pro");
    });

    after(async () => {
      await executer("wineserver", ["-k"], { env }).catch(() => undefined);
      rmSync(temporaire, { recursive: true, force: true });
    });

    test("s'installe en silence pour l'utilisateur, avec son entrée du menu Démarrer", async () => {
      assert.equal(installeurs.length, 1, `un seul installeur attendu : ${installeurs.join(", ")}`);
      const { code } = await wine([join(dossierInstalleur, installeurs[0]), "/S"]);
      await attendreFin();
      assert.equal(code, 0);
      for (const f of ["zivaro-orbelle.exe", "WebView2Loader.dll", "WebView2-LICENCE.txt", "desinstaller.exe"])
        assert.ok(existsSync(join(dossier, f)), `${f} absent de ${dossier}`);
      assert.ok(existsSync(raccourci), `raccourci absent : ${raccourci}`);
      const cle = await wine(["reg", "query", cleDesinstallation, "/v", "DisplayVersion"]);
      assert.match(cle.sortie, new RegExp(`DisplayVersion\\s+REG_SZ\\s+${version.replaceAll(".", "\\.")}`));
    });

    test("le programme installé répond et signale le runtime WebView2 absent", async () => {
      const programme = join(dossier, "zivaro-orbelle.exe");
      const versionAffichee = await wine([programme, "--version"]);
      assert.equal(versionAffichee.code, 0);
      assert.equal(versionAffichee.sortie.trim(), `ZIVARO Orbelle Pro ${version}`);
      const sansRuntime = await wine([programme, "--sans-dialogue"]);
      assert.notEqual(sansRuntime.code, 0);
      assert.match(sansRuntime.sortie, /Microsoft Edge WebView2 Runtime/);
    });

    test("se désinstalle en silence et garde les données de l'utilisateur", async () => {
      const donnees = [
        join(donneesLocales, "com.zivaro.orbelle/vue-web/Default/IndexedDB/base.ldb"),
        join(donneesLocales, "ZIVARO/com.zivaro.orbelle/wifi_state.json"),
      ];
      for (const f of donnees) {
        mkdirSync(join(f, ".."), { recursive: true });
        writeFileSync(f, "données");
      }
      const { code } = await wine([join(dossier, "desinstaller.exe"), "/S"]);
      await attendreFin();
      assert.equal(code, 0);
      assert.ok(!existsSync(dossier), `${dossier} reste après la désinstallation`);
      assert.ok(!existsSync(raccourci), "le raccourci reste après la désinstallation");
      assert.notEqual((await wine(["reg", "query", cleDesinstallation])).code, 0);
      for (const f of donnees) assert.equal(readFileSync(f, "utf8"), "données", `${f} perdu`);
    });
  },
);
