// The real desktop host started with --pont-stdio in a home of its own, its bridge
// installed where the interface looks for it: the LAN server of a test is the product's.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export const binaireHote = process.env.ZIVARO_BUILD_DIR
  ? join(process.env.ZIVARO_BUILD_DIR, "bin/zivaro-orbelle")
  : fileURLToPath(new URL("../../../build/bin/zivaro-orbelle", import.meta.url));

export const hoteConstruit = existsSync(binaireHote);

interface Reponse {
  id: number;
  ok: boolean;
  resultat?: unknown;
  erreur?: string;
}

export class HoteReel {
  private readonly processus: ChildProcessWithoutNullStreams;
  private readonly attente = new Map<number, (r: Reponse) => void>();
  private suivant = 1;
  private readonly fin: Promise<void>;

  /** `maison` holds the host's files (the LAN state file): the same one across a restart. */
  constructor(maison: string) {
    this.processus = spawn(binaireHote, ["--pont-stdio"], {
      env: { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees"), LOCALAPPDATA: maison },
    });
    this.processus.stderr.resume();
    createInterface({ input: this.processus.stdout }).on("line", (ligne) => {
      const r = JSON.parse(ligne) as Reponse;
      this.attente.get(r.id)?.(r);
      this.attente.delete(r.id);
    });
    this.fin = new Promise((r) => this.processus.on("close", () => r()));
  }

  /** As the desktop bridge answers: the command's result, or its error thrown. */
  async invoquer(commande: string, args: object): Promise<unknown> {
    if (this.processus.stdin.writableEnded) throw new Error("Hôte arrêté.");
    const id = this.suivant++;
    const r = await new Promise<Reponse>((resoudre) => {
      this.attente.set(id, resoudre);
      this.processus.stdin.write(JSON.stringify({ id, cmd: commande, args }) + "\n");
    });
    if (!r.ok) throw new Error(r.erreur);
    return r.resultat;
  }

  /** The page's bridge, as the desktop window injects it. */
  brancher(): void {
    (globalThis as { __ZIVARO_HOTE__?: unknown }).__ZIVARO_HOTE__ = Object.freeze({
      invoke: (commande: string, args: object) => this.invoquer(commande, args),
    });
  }

  /** The process ends as at the window's close: its LAN server stops with it. */
  async arreter(): Promise<void> {
    this.processus.stdin.end();
    await this.fin;
  }
}
