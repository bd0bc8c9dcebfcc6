// A bridge shim for plain Chromium: the page's window.__ZIVARO_HOTE__.invoke is
// forwarded to a real host started with --pont-stdio, one JSON line per call.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { createInterface } from "node:readline";
import type { Page } from "@playwright/test";

export const binaireHote = new URL("../../build/bin/zivaro-orbelle", import.meta.url).pathname;

type Reponse = { id: number; ok: boolean; resultat?: unknown; erreur?: string };

export class HoteStdio {
  private processus: ChildProcessWithoutNullStreams;
  private attente = new Map<number, (r: Reponse) => void>();
  private suivant = 1;
  private tiragesRetenus: Promise<void> | null = null;

  constructor(env: NodeJS.ProcessEnv = process.env) {
    this.processus = spawn(binaireHote, ["--pont-stdio"], { env });
    createInterface({ input: this.processus.stdout }).on("line", (ligne) => {
      const r = JSON.parse(ligne) as Reponse;
      this.attente.get(r.id)?.(r);
      this.attente.delete(r.id);
    });
  }

  /**
   * Holds the principal's pulls of the devices' writes until the returned function is
   * called, so that a test can place writes on both sides before the principal sees them.
   */
  retenirTirages(): () => void {
    let relacher = () => {};
    this.tiragesRetenus = new Promise((r) => (relacher = r));
    return () => {
      this.tiragesRetenus = null;
      relacher();
    };
  }

  appeler(cmd: string, args: unknown): Promise<Reponse> {
    if (cmd === "tirer_mutations_wifi" && this.tiragesRetenus) {
      return this.tiragesRetenus.then(() => this.appeler(cmd, args));
    }
    // A page's cycle may still call once the test has closed the host: it is told so.
    if (this.processus.stdin.writableEnded) return Promise.resolve({ ok: false, erreur: "Hôte arrêté." } as Reponse);
    const id = this.suivant++;
    return new Promise((resoudre) => {
      this.attente.set(id, resoudre);
      this.processus.stdin.write(JSON.stringify({ id, cmd, args }) + "\n");
    });
  }

  // Installs the shim before any script of the page runs.
  async brancher(page: Page): Promise<void> {
    await page.exposeFunction("__zivaroPontStdio", (cmd: string, args: unknown) => this.appeler(cmd, args));
    await page.addInitScript(() => {
      const w = window as unknown as {
        __zivaroPontStdio: (c: string, a: unknown) => Promise<Reponse>;
        __ZIVARO_HOTE__: unknown;
      };
      w.__ZIVARO_HOTE__ = Object.freeze({
        invoke: (cmd: string, args: unknown = {}) =>
          w.__zivaroPontStdio(cmd, args).then((r) => (r.ok ? r.resultat : Promise.reject(new Error(r.erreur)))),
      });
    });
  }

  fermer(): Promise<void> {
    return new Promise((resoudre) => {
      this.processus.on("close", () => resoudre());
      this.processus.stdin.end();
    });
  }
}
