// The real host started with --pont-stdio in a home of its own: one JSON line per call.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";

export function demarrerHote(racine) {
  const binaire = join(process.env.ZIVARO_BUILD_DIR ?? join(racine, "build"), "bin/zivaro-orbelle");
  const maison = mkdtempSync(join(tmpdir(), "zivaro-bench-hote-"));
  const processus = spawn(binaire, ["--pont-stdio"], {
    env: { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees"), LOCALAPPDATA: maison },
    stdio: ["pipe", "pipe", "inherit"],
  });
  const attente = new Map();
  let suivant = 1;
  createInterface({ input: processus.stdout }).on("line", (ligne) => {
    const r = JSON.parse(ligne);
    attente.get(r.id)?.(r);
    attente.delete(r.id);
  });
  /** The raw answer: { ok, resultat } or { ok: false, erreur }. */
  const reponse = (cmd, args = {}) =>
    new Promise((resoudre) => {
      const id = suivant++;
      attente.set(id, resoudre);
      processus.stdin.write(JSON.stringify({ id, cmd, args }) + "\n");
    });
  return {
    pid: processus.pid,
    reponse,
    appeler: async (cmd, args) => {
      const r = await reponse(cmd, args);
      if (!r.ok) throw new Error(`${cmd} : ${r.erreur}`);
      return r.resultat;
    },
    fermer: async () => {
      processus.stdin.end();
      await new Promise((r) => processus.on("close", r));
      rmSync(maison, { recursive: true, force: true });
    },
  };
}
