// Timed launches of a desktop program that prints "nom_epoch_ms=…" lines (the host with
// --mesurer-demarrage, the bare WebKitGTK window).
import { spawn } from "node:child_process";

export const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

/** Spawns the program and resolves, relative to the spawn, each instant it prints. */
export function lancer(programme, args, env) {
  return new Promise((resolve, reject) => {
    const t0 = Date.now();
    const p = spawn(programme, args, { env, stdio: ["ignore", "pipe", "inherit"] });
    let sortie = "";
    p.stdout.on("data", (d) => (sortie += d));
    p.on("error", reject);
    p.on("exit", (code) => {
      if (code !== 0) return reject(new Error(`${programme} : code ${code}`));
      const instants = {};
      for (const [, nom, ms] of sortie.matchAll(/^(\w+)_epoch_ms=(\d+)$/gm)) instants[nom] = Number(ms) - t0;
      resolve(instants);
    });
  });
}
