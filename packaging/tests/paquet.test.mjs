// The Debian package built by scripts/package, as a person gets it: accepted by Debian's
// and the desktop's checkers, holding a desktop application's files, and working once
// unpacked. Runs under Xvfb (scripts/test) for the window's test.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { createInterface } from "node:readline";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";

const racine = new URL("../..", import.meta.url).pathname;
const id = "com.zivaro.orbelle";
const version = readFileSync(join(racine, "host/src/identite.hpp"), "utf8").match(/ version = "([^"]+)"/)[1];
const capture = join(racine, "packaging/capture-tableau-de-bord.png");
const executer = promisify(execFile);

const debs = readdirSync(join(racine, "build-paquet")).filter((n) => n.endsWith(".deb"));
assert.equal(debs.length, 1, `un seul paquet attendu dans build-paquet/ : ${debs.join(", ")}`);
const deb = join(racine, "build-paquet", debs[0]);
const installe = mkdtempSync(join(tmpdir(), "zivaro-paquet-"));
const executable = join(installe, "usr/bin/zivaro-orbelle");
const entree = join(installe, `usr/share/applications/${id}.desktop`);
const metainfo = join(installe, `usr/share/metainfo/${id}.metainfo.xml`);

// Exit code and whole output of a tool, whether it succeeds or not.
async function outil(programme, args) {
  try {
    const { stdout, stderr } = await executer(programme, args, { maxBuffer: 1 << 24 });
    return { code: 0, sortie: stdout + stderr };
  } catch (e) {
    if (typeof e.code !== "number") throw e;
    return { code: e.code, sortie: e.stdout + e.stderr };
  }
}

const lire = async (programme, args) => (await executer(programme, args, { maxBuffer: 1 << 24 })).stdout;

// Keys of the [Desktop Entry] group.
function entreeBureau() {
  return Object.fromEntries(
    readFileSync(entree, "utf8")
      .split("\n")
      .filter((l) => /^[A-Za-z]+=/.test(l))
      .map((l) => [l.slice(0, l.indexOf("=")), l.slice(l.indexOf("=") + 1)]),
  );
}

// Width and height from a PNG's header.
function dimensionsPng(chemin) {
  const octets = readFileSync(chemin);
  assert.equal(octets.subarray(1, 4).toString(), "PNG", `${chemin} n'est pas un PNG`);
  return [octets.readUInt32BE(16), octets.readUInt32BE(20)];
}

const env = (maison) => ({
  ...process.env,
  HOME: maison,
  XDG_DATA_HOME: join(maison, "donnees"),
  XDG_DOCUMENTS_DIR: "",
});

describe("paquet Debian", () => {
  before(() => executer("dpkg", ["-x", deb, installe]));

  const validations = [
    ["lintian ne signale aucune erreur", "lintian", () => ["--fail-on", "error", deb]],
    ["desktop-file-validate accepte l'entrée de bureau sans remarque", "desktop-file-validate", () => [entree]],
    ["appstreamcli valide les métadonnées", "appstreamcli", () => ["validate", "--no-net", metainfo]],
  ];
  for (const [nom, programme, args] of validations) {
    test(nom, async () => {
      const { code, sortie } = await outil(programme, args());
      assert.equal(code, 0, sortie);
      if (programme === "desktop-file-validate") assert.equal(sortie, "");
    });
  }

  test("le paquet contient l'exécutable, l'entrée de bureau, l'icône à chaque taille dessinée et les métadonnées", async () => {
    const contenu = new Map(
      (await lire("dpkg-deb", ["-c", deb]))
        .trim()
        .split("\n")
        .map((l) => l.split(/\s+/))
        .map((c) => [c[5].replace(/^\./, ""), { droits: c[0], proprietaire: c[1] }]),
    );
    const attendus = [
      ["/usr/bin/zivaro-orbelle", "-rwxr-xr-x"],
      [`/usr/share/applications/${id}.desktop`, "-rw-r--r--"],
      [`/usr/share/metainfo/${id}.metainfo.xml`, "-rw-r--r--"],
      [`/usr/share/icons/hicolor/scalable/apps/${id}.svg`, "-rw-r--r--"],
      ...[16, 32, 192, 256, 512].map((t) => [`/usr/share/icons/hicolor/${t}x${t}/apps/${id}.png`, "-rw-r--r--"]),
      ["/usr/share/doc/zivaro-orbelle/copyright", "-rw-r--r--"],
      ["/usr/share/doc/zivaro-orbelle/changelog.gz", "-rw-r--r--"],
    ];
    for (const [chemin, droits] of attendus) {
      assert.deepEqual(contenu.get(chemin), { droits, proprietaire: "root/root" }, chemin);
    }
    for (const [chemin] of attendus.filter(([c]) => c.endsWith(".png"))) {
      const taille = Number(chemin.match(/\/(\d+)x\d+\//)[1]);
      assert.deepEqual(dimensionsPng(join(installe, chemin)), [taille, taille], chemin);
    }
    assert.match(await lire("file", [executable]), /ELF 64-bit .*, stripped$/m);
  });

  test("la version vient de l'identité de l'hôte, les dépendances des bibliothèques que l'exécutable lie", async () => {
    const [paquet, versionPaquet, depends] = (await lire("dpkg-deb", ["-f", deb, "Package", "Version", "Depends"]))
      .trim()
      .split("\n")
      .map((l) => l.slice(l.indexOf(": ") + 2));
    assert.equal(paquet, "zivaro-orbelle");
    assert.equal(versionPaquet, version);
    assert.equal(basename(deb), `zivaro-orbelle_${version}_amd64.deb`);

    // One package per directly linked library of the host's architecture, each once.
    const multiarch = (await lire("dpkg-architecture", ["-qDEB_HOST_MULTIARCH"])).trim();
    const lies = [...(await lire("objdump", ["-p", executable])).matchAll(/^\s+NEEDED\s+(\S+)$/gm)].map((m) => m[1]);
    const proprietaires = await lire("dpkg", ["-S", ...lies.map((soname) => `*/${multiarch}/${soname}`)]);
    const fournisseurs = new Set(
      proprietaires
        .trim()
        .split("\n")
        .map((l) => l.slice(0, l.indexOf(":"))),
    );
    const dependances = depends.split(", ").map((d) => d.split(" ")[0]);
    assert.deepEqual([...dependances].sort(), [...fournisseurs].sort());
    assert.match(depends, /libwebkit2gtk-4\.1-0 \(>= [\d.]+\)/);
  });

  test("l'entrée de bureau lance l'exécutable du paquet sous son icône, et AppStream la désigne", () => {
    const e = entreeBureau();
    assert.equal(e.Name, "ZIVARO Orbelle Pro");
    assert.match(e.Comment, /hors ligne/);
    assert.equal(e.Categories, "Office;Finance;");
    assert.ok(existsSync(join(installe, "usr/bin", e.Exec)), e.Exec);
    assert.equal(e.Icon, id);
    assert.equal(e.StartupWMClass, id);

    const xml = readFileSync(metainfo, "utf8");
    const champ = (motif) => xml.match(motif)?.[1];
    assert.equal(champ(/<id>([^<]+)<\/id>/), id);
    assert.equal(champ(/<launchable type="desktop-id">([^<]+)</), basename(entree));
    assert.equal(champ(/<project_license>([^<]+)</), "LicenseRef-proprietary");
    assert.equal(champ(/<release version="([^"]+)"/), version);
    assert.match(champ(/<summary>([^<]+)</), /Gestionnaire d'activité hors ligne/);
    assert.equal(basename(champ(/<image>([^<]+)</)), basename(capture));
    assert.deepEqual(dimensionsPng(capture), [1280, 720]);
  });

  test("déballé, l'exécutable répond à --version et fait l'aller-retour du pont stdio", async () => {
    assert.equal(await lire(executable, ["--version"]), `ZIVARO Orbelle Pro ${version}\n`);

    const maison = mkdtempSync(join(tmpdir(), "zivaro-paquet-pont-"));
    const hote = spawn(executable, ["--pont-stdio"], { env: env(maison) });
    const reponses = createInterface({ input: hote.stdout })[Symbol.asyncIterator]();
    const appeler = async (id, cmd, args) => {
      hote.stdin.write(JSON.stringify({ id, cmd, args }) + "\n");
      return JSON.parse((await reponses.next()).value);
    };
    try {
      const etat = await appeler(1, "etat_serveur_wifi", {});
      assert.equal(etat.ok, true);
      assert.equal(JSON.parse(etat.resultat).actif, false);
      const contenu = "client;montant\nAtelier Kinshasa;150000\n";
      const ecrit = await appeler(2, "enregistrer_fichier_local", {
        dossierApp: "ZIVARO Orbelle Pro",
        nomFichier: "essai.csv",
        contenuBase64: Buffer.from(contenu).toString("base64"),
        ouvrirApres: false,
      });
      assert.equal(ecrit.ok, true, ecrit.erreur);
      assert.equal(readFileSync(join(maison, "Documents/ZIVARO Orbelle Pro/essai.csv"), "utf8"), contenu);
    } finally {
      hote.stdin.end();
    }
  });

  describe("sous Xvfb", () => {
    let fenetre;
    after(() => fenetre?.kill());

    test("l'exécutable déballé ouvre sa fenêtre avec la classe de son entrée de bureau", async () => {
      fenetre = spawn(executable, [], {
        env: env(mkdtempSync(join(tmpdir(), "zivaro-paquet-fenetre-"))),
        stdio: "ignore",
      });
      let ligne;
      for (let essai = 0; !ligne && essai < 200; essai++) {
        await new Promise((r) => setTimeout(r, 50));
        // A window made or destroyed during the query makes xwininfo fail: ask again.
        const arbre = await lire("xwininfo", ["-root", "-tree"]).catch(() => "");
        ligne = arbre.split("\n").find((l) => l.includes('"ZIVARO Orbelle Pro"') && / 1200x800\+/.test(l));
      }
      assert.ok(ligne, "la fenêtre ne s'ouvre pas");
      const classe = await lire("xprop", ["-id", ligne.trim().split(" ")[0], "WM_CLASS"]);
      const classeEntree = entreeBureau().StartupWMClass;
      assert.equal(classe.trim(), `WM_CLASS(STRING) = "${classeEntree}", "${classeEntree}"`);
    });
  });
});
