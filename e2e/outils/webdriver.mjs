// Minimal W3C WebDriver client for WebKitWebDriver driving our own host binary.
import { spawn } from "node:child_process";
import { readFile, readdir } from "node:fs/promises";
import { createServer } from "node:net";

async function portLibre() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on("error", reject);
  });
}

async function attendre(condition, delaiMs, message) {
  const fin = Date.now() + delaiMs;
  for (;;) {
    try {
      if (await condition()) return;
    } catch {
      // not ready yet
    }
    if (Date.now() > fin) throw new Error(message);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** Pids of the hosts started for automation from `binaire` (read from /proc). */
async function hotesAutomatises(binaire) {
  const pids = [];
  for (const pid of await readdir("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    const [programme, ...args] = (await readFile(`/proc/${pid}/cmdline`, "utf8").catch(() => "")).split("\0");
    if (programme === binaire && args.includes("--automation")) pids.push(Number(pid));
  }
  return pids;
}

export class PiloteBureau {
  // `args`: options of the host beside the automation one.
  static async demarrer({ binaire, env, args = [] }) {
    const pilote = new PiloteBureau(binaire, env, args);
    await pilote.lancer();
    return pilote;
  }

  constructor(binaire, env, args) {
    this.binaire = binaire;
    this.env = env;
    this.args = args;
  }

  async lancer() {
    const port = await portLibre();
    this.base = `http://127.0.0.1:${port}`;
    this.processus = spawn("WebKitWebDriver", [`--port=${port}`], { env: this.env, stdio: "ignore" });
    await attendre(() => fetch(`${this.base}/status`).then((r) => r.ok), 10000, "WebKitWebDriver ne répond pas");
  }

  async requete(methode, chemin, corps, delaiMs = 120_000) {
    const r = await fetch(this.base + chemin, {
      method: methode,
      headers: { "content-type": "application/json" },
      body: corps === undefined ? undefined : JSON.stringify(corps),
      // A driver that never answers fails the call that waits on it, not the whole suite.
      signal: AbortSignal.timeout(delaiMs),
    });
    const json = await r.json();
    if (!r.ok) throw new Error(`${methode} ${chemin} : ${json.value?.error} ${json.value?.message}`);
    return json.value;
  }

  // On a loaded machine WebKitWebDriver has been seen, rarely, never answering a new
  // session: the driver and the host it started are then replaced, once, and the retry said.
  async ouvrirSession() {
    try {
      return await this.creerSession();
    } catch (e) {
      if (e?.name !== "TimeoutError") throw e;
      console.warn("WebKitWebDriver n'a ouvert aucune session en 60 s : pilote relancé, nouvel essai.");
      this.arreter();
      for (const pid of await hotesAutomatises(this.binaire)) process.kill(pid, "SIGKILL");
      await this.lancer();
      return this.creerSession();
    }
  }

  async creerSession() {
    const v = await this.requete(
      "POST",
      "/session",
      {
        capabilities: {
          alwaysMatch: {
            "webkitgtk:browserOptions": { binary: this.binaire, args: ["--automation", ...this.args] },
            // Element look-ups wait for the element: a screen's code may still be loading.
            timeouts: { implicit: 10_000 },
          },
        },
      },
      60_000,
    );
    return new SessionBureau(this, v.sessionId, v.capabilities);
  }

  arreter() {
    this.processus.kill();
  }
}

export class SessionBureau {
  constructor(pilote, id, capacites) {
    this.pilote = pilote;
    this.id = id;
    this.capacites = capacites;
  }

  appel(methode, suite, corps) {
    return this.pilote.requete(methode, `/session/${this.id}${suite}`, corps);
  }

  aller(url) {
    return this.appel("POST", "/url", { url });
  }

  url() {
    return this.appel("GET", "/url");
  }

  titre() {
    return this.appel("GET", "/title");
  }

  // Runs an async function body in the page; `fin(valeur)` ends it.
  executer(corpsFonction, ...args) {
    return this.appel("POST", "/execute/async", {
      script: `const fin = arguments[arguments.length - 1]; (async () => { ${corpsFonction} })().then(fin, (e) => fin({ exception: String(e && e.message || e) }));`,
      args,
    });
  }

  // The W3C reference of the first element matching `css`, once one is there (10 s at most).
  async element(css) {
    const v = await this.appel("POST", "/element", { using: "css selector", value: css });
    return v["element-6066-11e4-a52e-4f735466cecf"];
  }

  // Types `texte` into the field as keystrokes, after emptying it.
  async saisir(css, texte) {
    const id = await this.element(css);
    await this.appel("POST", `/element/${id}/clear`, {});
    return this.appel("POST", `/element/${id}/value`, { text: texte });
  }

  // Later scripts run in the frame that `css` names, until `cadrePrincipal()`.
  async cadre(css) {
    return this.appel("POST", "/frame", { id: { "element-6066-11e4-a52e-4f735466cecf": await this.element(css) } });
  }

  cadrePrincipal() {
    return this.appel("POST", "/frame", { id: null });
  }

  async cliquer(css) {
    return this.appel("POST", `/element/${await this.element(css)}/click`, {});
  }

  // The web view as rendered, PNG bytes.
  async capture() {
    return Buffer.from(await this.appel("GET", "/screenshot"), "base64");
  }

  rectangle(r) {
    return r ? this.appel("POST", "/window/rect", r) : this.appel("GET", "/window/rect");
  }

  fermer() {
    return this.appel("DELETE", "");
  }
}

export { attendre };

/** First start in the window: the owner's set-up with `pin`, until the home screen shows. */
export async function installerProprietaire(session, pin) {
  await session.aller("zivaro://orbelle/index.html");
  await attendre(
    () => session.executer(`return !!document.querySelector("#champ-pin");`),
    10000,
    "pas d'écran d'installation",
  );
  await session.saisir("#champ-pin", pin);
  await session.saisir("#champ-pin-confirmation", pin);
  await session.cliquer("#bouton-creer-proprietaire");
  await attendre(
    () => session.executer(`return !!document.querySelector("#bouton-cle-conservee");`),
    10000,
    "pas de clé de secours",
  );
  await session.cliquer("#bouton-cle-conservee");
  await attendre(
    () => session.executer(`return !!document.querySelector("#bouton-verrouiller");`),
    10000,
    "pas d'accueil",
  );
}
