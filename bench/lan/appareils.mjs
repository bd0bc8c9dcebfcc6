// LAN sharing seen from the pages, with five registers of N records: the real built
// interface as the principal in Chromium (its bridge forwarded to the real host started
// with --pont-stdio) and two collaborators' phones joined through the invitation screen,
// loading the interface from the host's LAN server without crypto.subtle. Prints the
// principal's cycle (a device's write pulled, applied, the snapshot built and published;
// and a pull with nothing new) beside a bare read and serialisation of the five tables,
// then, on a phone slowed 4× through the DevTools protocol, how long a record saved on
// the other phone takes to show in its list, the main-thread time of an exchange when
// nothing changed and of one that brings a record written on the other phone (with the
// bytes it received), beside a bare fetch + JSON.parse of the whole snapshot. The other phone's
// writes are sent by the bench under the token that phone received when it joined.
// Asserts nothing.
import { lancerChromium } from "../outils/chromium.mjs";
import { demarrerHote } from "../outils/hote.mjs";
import { servirInterface } from "../outils/interface.mjs";
import { mediane } from "../outils/lancement.mjs";
import { envoyerPremierAcces, SECRETS_INITIAUX } from "../../e2e/outils/premierAcces.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const parTable = Number(process.env.ENREGISTREMENTS ?? 2000);
const ORIGINE = "http://127.0.0.1:47397";
const PIN = "123456";
const CLE_JETON = "zivaro-wifi-secondary-token";
const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const CYCLES = 7;
const ESSAIS = 6;
const ECHANGES = 5;

const attendre = (ms) => new Promise((r) => setTimeout(r, ms));
const ms = (v) => `${v.toFixed(0)} ms`;
const resume = (v) => `médiane ${ms(mediane(v))}, min ${ms(Math.min(...v))}, max ${ms(Math.max(...v))}`;

/** Each bridge call of the page, timed in the page: { cmd, debut, fin, mutations }. */
function pontChronometre() {
  const w = window;
  const appels = (w.__appelsHote = []);
  w.__ZIVARO_HOTE__ = Object.freeze({
    invoke: (cmd, args = {}) => {
      const appel = { cmd, debut: performance.now() };
      appels.push(appel);
      return w.__zivaroPontStdio(cmd, args).then((r) => {
        appel.fin = performance.now();
        if (!r.ok) throw new Error(r.erreur);
        if (cmd === "tirer_mutations_wifi") {
          const lu = typeof r.resultat === "string" ? JSON.parse(r.resultat) : r.resultat;
          appel.mutations = lu?.mutations?.length ?? 0;
          appel.autres = [lu?.comptes_maj, lu?.invitations_maj].some((m) => Array.isArray(m) && m.length > 0);
        }
        return r.resultat;
      });
    },
  });
}

/** What a phone on plain http lacks, and each read of the snapshot noted (epoch ms, ETag). */
function telephoneNu() {
  Object.defineProperty(Crypto.prototype, "subtle", { get: () => undefined, configurable: true });
  delete Crypto.prototype.randomUUID;
  const lectures = (window.__lectures = []);
  const original = window.fetch;
  window.fetch = function (entree, options) {
    const lue =
      String(entree).includes("/api/wifi/snapshot") && !options?.method
        ? { debut: Date.now(), nue: options?.nue === true }
        : null;
    if (lue) lectures.push(lue);
    return original.call(this, entree, options).then((r) => {
      if (lue) lue.etag = r.headers.get("ETag");
      return r;
    });
  };
}

/** Bare read of the five registers in one transaction and their serialisation. */
function lectureNue(tables) {
  return new Promise((resolu, rejete) => {
    const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
    ouverture.onerror = () => rejete(ouverture.error);
    ouverture.onsuccess = () => {
      const t0 = performance.now();
      const tx = ouverture.result.transaction(tables);
      const lu = {};
      for (const t of tables) tx.objectStore(t).getAll().onsuccess = (e) => (lu[t] = e.target.result);
      tx.oncomplete = () => {
        const texte = JSON.stringify({ tables: lu });
        ouverture.result.close();
        resolu({ duree: performance.now() - t0, octets: texte.length });
      };
      tx.onerror = () => rejete(tx.error);
    };
  });
}

/** The snapshot fetched and parsed with nothing else: the floor of a changed read. */
async function lectureSnapshotNue(cle) {
  const t0 = performance.now();
  const r = await fetch("/api/wifi/snapshot", {
    headers: { Authorization: `Bearer ${sessionStorage.getItem(cle)}`, Accept: "application/json" },
    cache: "no-store",
  });
  JSON.parse(await r.text());
  return performance.now() - t0;
}

/** The revalidation alone, as an unchanged exchange makes it: the floor of an idle read. */
async function revalidationNue(cle) {
  const r = await fetch("/api/wifi/snapshot", {
    headers: { Authorization: `Bearer ${sessionStorage.getItem(cle)}`, Accept: "application/json" },
    cache: "no-cache",
    nue: true,
  });
  r.headers.get("ETag");
  await r.body?.cancel();
}

/** Epoch ms at which `nom` shows in the open register. */
function quandVisible(nom) {
  return new Promise((resolu) => {
    const ecran = document.querySelector("[data-testid=ecran-module]");
    const voir = () => ecran.textContent.includes(nom);
    if (voir()) return resolu(Date.now());
    const observateur = new MutationObserver(() => {
      if (!voir()) return;
      observateur.disconnect();
      resolu(Date.now());
    });
    observateur.observe(ecran, { childList: true, subtree: true, characterData: true });
  });
}

async function principalPret(navigateur, hote) {
  const contexte = await navigateur.newContext({ viewport: { width: 1280, height: 900 } });
  await servirInterface(contexte, racine, ORIGINE);
  const page = await contexte.newPage();
  // The host's side of each call, from the line written to its answer.
  await page.exposeFunction("__zivaroPontStdio", async (cmd, args) => {
    const t0 = performance.now();
    const r = await hote.reponse(cmd, args);
    dureesHote.push({ cmd, ms: performance.now() - t0 });
    return r;
  });
  await page.addInitScript(pontChronometre);
  await page.goto(`${ORIGINE}/`);
  await page.locator("#champ-pin").fill(PIN);
  await page.locator("#champ-pin-confirmation").fill(PIN);
  await page.locator("#bouton-creer-proprietaire").click();
  await page.locator("#bouton-cle-conservee").click();
  await page.getByRole("heading", { name: /Tableau de bord/ }).waitFor();

  await page.goto(`${ORIGINE}/harnais/bench-partage.html`);
  await page.locator("body[data-pret=oui]").waitFor({ state: "attached" });
  await page.evaluate((n) => window.zivaroBancPartage.remplir(n), parTable);
  const fiches = await page.evaluate(() => window.zivaroBancPartage.nouvellesFiches(40, "Banc-"));

  await page.goto(`${ORIGINE}/`);
  const verrou = page.locator("#login-pin");
  const tableau = page.getByRole("heading", { name: /Tableau de bord/ });
  await verrou.or(tableau).first().waitFor();
  if (await verrou.isVisible()) {
    await verrou.fill(PIN);
    await page.locator("#bouton-deverrouiller").click();
  }
  await page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Équipe" }).click();
  await page.locator("#btn-toggle-wifi").click();
  const badge = page.locator("#badge-serveur-wifi");
  await page
    .getByText(/^Actif · /)
    .first()
    .waitFor({ timeout: 60_000 });
  const port = Number((await badge.textContent()).split(":").at(-1));
  return { page, port, fiches };
}

/** A collaborator created on the principal and joined from a new phone; answers the phone's page. */
async function rejoindre(navigateur, principal, port, nom, identifiant) {
  const codeAffiche = principal.locator("#code-invitation-genere");
  const precedent = (await codeAffiche.count()) > 0 ? await codeAffiche.textContent() : null;
  await principal.locator("#collab-nom").fill(nom);
  await principal.locator("#collab-id").fill(identifiant);
  await principal.locator("#collab-mdp").fill(SECRETS_INITIAUX.motDePasse);
  await principal.locator("#collab-pin").fill(SECRETS_INITIAUX.pin);
  await principal.locator("#btn-creer-collab").click();
  await principal.waitForFunction((avant) => {
    const code = document.querySelector("#code-invitation-genere")?.textContent;
    return code && code !== avant;
  }, precedent);
  const code = (await codeAffiche.textContent()).trim();

  const contexte = await navigateur.newContext(TELEPHONE);
  await contexte.addInitScript(telephoneNu);
  const tel = await contexte.newPage();
  await tel.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
  // The invitation reaches the server with the principal's next publication: asked again until then.
  const validee = tel.getByText(`Invitation validée pour ${nom}.`, { exact: false });
  for (let essai = 0; !(await validee.isVisible()); essai++) {
    if (essai === 40) throw new Error(`invitation de ${nom} jamais reçue par le serveur`);
    await tel.locator("#btn-verifier-invitation-wifi").click();
    await validee.waitFor({ timeout: 500 }).catch(() => undefined);
  }
  await envoyerPremierAcces(tel);
  await tel.getByRole("heading", { name: /^Tableau de bord/ }).waitFor({ timeout: 120_000 });
  return tel;
}

/** A new project sent by a device, as its form sends it; answers the epoch ms of the server's acceptance. */
async function ecrire(port, jeton, fiche) {
  const r = await fetch(`http://127.0.0.1:${port}/api/wifi/mutate`, {
    method: "POST",
    headers: { Authorization: `Bearer ${jeton}`, "Content-Type": "application/json" },
    body: JSON.stringify({
      op_uuid: fiche.op_uuid,
      type: "upsert",
      table: "projets_freelance",
      record: fiche,
      cree_le: new Date().toISOString(),
      force: false,
    }),
  });
  if (!r.ok) throw new Error(`mutate : ${r.status} ${await r.text()}`);
  return Date.now();
}

const appelsDepuis = (page, depuis) => page.evaluate((n) => window.__appelsHote.slice(n), depuis);
const nombreAppels = (page) => page.evaluate(() => window.__appelsHote.length);

/** The cycles of the principal found in its bridge calls: pulls, and the publication each write led to. */
function cyclesDe(appels) {
  const ecritures = [];
  const inactifs = [];
  for (let i = 0; i < appels.length; i++) {
    const a = appels[i];
    if (a.cmd !== "tirer_mutations_wifi" || a.fin === undefined) continue;
    const publication = appels.slice(i + 1).find((b) => b.cmd === "maj_snapshot_wifi" || b.cmd === a.cmd);
    if (a.mutations > 0 && publication?.cmd === "maj_snapshot_wifi" && publication.fin !== undefined) {
      ecritures.push({
        total: publication.fin - a.debut,
        tirage: a.fin - a.debut,
        page: publication.debut - a.fin,
        publication: publication.fin - publication.debut,
      });
    } else if (a.mutations === 0 && publication?.cmd !== "maj_snapshot_wifi") {
      // What follows the pull in an idle cycle is a comparison of the session lists.
      inactifs.push(a.fin - a.debut);
    }
  }
  return { ecritures, inactifs };
}

async function metrique(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  return { tache: m.TaskDuration * 1000 };
}

/** The browser's trace events (toplevel tasks and the timeline's) for `duree` ms while `pendant` runs. */
async function tracer(cdp, duree, pendant) {
  const evenements = [];
  cdp.on("Tracing.dataCollected", (e) => evenements.push(...e.value));
  await cdp.send("Tracing.start", {
    categories: "toplevel,devtools.timeline,v8,disabled-by-default-devtools.timeline",
    transferMode: "ReportEvents",
  });
  await Promise.all([attendre(duree), pendant()]);
  const fin = new Promise((r) => cdp.once("Tracing.tracingComplete", r));
  await cdp.send("Tracing.end");
  await fin;
  return evenements;
}

/** The reads traced since `debut`, each with whether it brought a new state (its ETag changed) or was a bare revalidation. */
async function lecturesTracees(tel, trace, debut) {
  const lectures = await tel.evaluate(() => window.__lectures);
  const premiere = lectures.findIndex((l) => l.debut >= debut);
  return echangesDe(trace).map((e, k) => {
    const lue = lectures[premiere + k];
    const avant = lectures.slice(0, premiere + k).findLast((l) => !l.nue);
    return { ...e, nue: lue?.nue, change: lue?.etag !== avant?.etag };
  });
}

/** PROFIL=1: the phone's heaviest functions (self time) while three changed records come in. */
async function profiler(cdp, port, jeton, aEcrire) {
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.start");
  for (const fiche of aEcrire) {
    await ecrire(port, jeton, fiche);
    await attendre(4500);
  }
  const { profile } = await cdp.send("Profiler.stop");
  const parNoeud = new Map(profile.nodes.map((n) => [n.id, n]));
  const soi = new Map();
  const pas = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    const { functionName, url, lineNumber, columnNumber } = parNoeud.get(id).callFrame;
    const cle = `${functionName || "(anonyme)"} ${url.split("/").at(-1)}:${lineNumber}:${columnNumber}`;
    soi.set(cle, (soi.get(cle) ?? 0) + (pas[i] ?? 0) / 1000);
  });
  const tri = [...soi]
    .filter(([cle]) => !/^\((idle|program|garbage collector)\)/.test(cle))
    .sort((a, b) => b[1] - a[1]);
  console.log("profil du téléphone pendant trois fiches changées (temps propre, ms) :");
  for (const [cle, duree] of tri.slice(0, 25)) console.log(`  ${duree.toFixed(1).padStart(7)}  ${cle}`);
}

const TACHES = new Set(["ThreadControllerImpl::RunTask", "RunTask"]);

/** Each snapshot read's main-thread time (ms), the same length at rest, and what filled it. */
function echangesDe(evenements) {
  const envois = evenements.filter(
    (e) => e.name === "ResourceSendRequest" && String(e.args?.data?.url).includes("/api/wifi/snapshot"),
  );
  // Bytes received for each read, headers included, as the network layer counted them.
  const octets = new Map(
    evenements
      .filter((e) => e.name === "ResourceFinish")
      .map((e) => [e.args?.data?.requestId, e.args?.data?.encodedDataLength]),
  );
  if (envois.length === 0) return [];
  const { pid, tid } = envois[0];
  const duFil = evenements.filter((e) => e.pid === pid && e.tid === tid && e.ph === "X");
  const taches = duFil.filter((e) => TACHES.has(e.name));
  const somme = (debut, fin) => taches.filter((t) => t.ts >= debut && t.ts < fin).reduce((n, t) => n + t.dur, 0) / 1000;
  return envois.map((envoi) => {
    const premiere = taches.find((t) => t.ts <= envoi.ts && envoi.ts <= t.ts + t.dur) ?? envoi;
    const fin = envoi.ts + 700_000;
    const parNom = new Map();
    for (const e of duFil) {
      if (TACHES.has(e.name) || e.ts < premiere.ts || e.ts >= fin) continue;
      parNom.set(e.name, (parNom.get(e.name) ?? 0) + e.dur / 1000);
    }
    const detail = [...parNom]
      .sort((a, b) => b[1] - a[1])
      .slice(0, 6)
      .map(([nom, d]) => `${nom} ${d.toFixed(1)} ms`)
      .join(", ");
    return {
      octets: octets.get(envoi.args?.data?.requestId),
      tache: somme(premiere.ts, fin),
      repos: somme(envoi.ts + 1_000_000, envoi.ts + 1_000_000 + (fin - premiere.ts)),
      detail,
    };
  });
}

const hote = demarrerHote(racine);
const dureesHote = [];
const navigateur = await lancerChromium(racine);
try {
  console.log(`== Partage Wi-Fi dans les pages, hôte réel (--pont-stdio), 5 tables de ${parTable} enregistrements ==`);
  const { page: principal, port, fiches } = await principalPret(navigateur, hote);
  const telA = await rejoindre(navigateur, principal, port, "Awa Koné", "awa");
  const jetonA = await telA.evaluate((cle) => sessionStorage.getItem(cle), CLE_JETON);
  await telA.context().close();
  const telB = await rejoindre(navigateur, principal, port, "Binta Diallo", "binta");
  let suivante = 0;

  // The principal's cycle, a device's write each time, the cycles left to their 2 s beat.
  const avant = await nombreAppels(principal);
  const avantHote = dureesHote.length;
  for (let i = 0; i < CYCLES; i++) {
    await ecrire(port, jetonA, fiches[suivante++]);
    await attendre(2600);
  }
  await attendre(8000); // idle pulls
  const appels = await appelsDepuis(principal, avant);
  const { ecritures, inactifs } = cyclesDe(appels);
  const publications = appels.filter((a) => a.cmd === "maj_snapshot_wifi").length;
  const plancher = [];
  for (let i = 0; i < 5; i++) {
    plancher.push(
      await principal.evaluate(lectureNue, [
        "projets_freelance",
        "offres_services_dev",
        "hebergements_domaines",
        "clients_pme_dev",
        "caisse_freelance_dev",
      ]),
    );
  }
  console.log("-- principal (Chromium de bureau, pont vers l'hôte par le protocole DevTools) --");
  console.log(
    `cycle avec une écriture d'appareil : ${resume(ecritures.map((c) => c.total))} sur ${ecritures.length} cycles (tirage, application, construction et publication du snapshot)`,
  );
  console.log(
    `  dont tirage ${ms(mediane(ecritures.map((c) => c.tirage)))}, page (application + construction) ${ms(mediane(ecritures.map((c) => c.page)))}, publication ${ms(mediane(ecritures.map((c) => c.publication)))} (le snapshot passe par le pont de test)`,
  );
  const hoteMaj = dureesHote
    .slice(avantHote)
    .filter((d) => d.cmd === "maj_snapshot_wifi")
    .map((d) => d.ms);
  console.log(
    `  publication côté hôte (ligne écrite sur son entrée, lue, analysée, tables remplacées, réponse) : médiane ${ms(mediane(hoteMaj))} ; le reste est le transport du texte par le pont de test`,
  );
  console.log(`publications                       : ${publications} pour ${CYCLES} écritures`);
  console.log(
    `cycle sans rien de nouveau         : ${resume(inactifs)} sur ${inactifs.length} tirages, aucune publication`,
  );
  console.log(
    `plancher : getAll nu des 5 tables + JSON.stringify : médiane ${ms(mediane(plancher.map((p) => p.duree)))} (${plancher[0].octets} octets)`,
  );

  // The phone, signed in and on the projects register searched for the bench's records,
  // then its CPU slowed 4×.
  const cdp = await telB.context().newCDPSession(telB);
  await telB
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  await telB.getByTestId("ecran-module").waitFor();
  await telB.locator("input[type=search]").fill("Banc-");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await cdp.send("Performance.enable");
  await attendre(4500);

  const delais = [];
  const dernieresLectures = [];
  for (let i = 0; i < ESSAIS; i++) {
    await attendre(Math.random() * 4000);
    const fiche = fiches[suivante++];
    const vu = telB.evaluate(quandVisible, fiche.nom_client);
    const accepte = await ecrire(port, jetonA, fiche);
    const visible = await vu;
    delais.push(visible - accepte);
    const lectures = await telB.evaluate(() => window.__lectures);
    dernieresLectures.push(visible - lectures.findLast((l) => l.debut <= visible).debut);
    // A press, as a person using the phone, and the caret put away.
    await telB.locator("input[type=search]").click();
    await telB.evaluate(() => document.activeElement.blur());
  }

  // Exchanges when nothing changed, traced: the phone's main-thread tasks from the one that
  // sends the read to 700 ms after it, beside the same length of time 1 s later.
  // A read is unchanged when it brings the ETag of the read before it.
  await attendre(3000);
  const debutTrace = Date.now();
  // Between two exchanges, the bare revalidation, traced alike.
  const derniere = (await telB.evaluate(() => window.__lectures)).at(-1).debut;
  const trace = await tracer(cdp, ECHANGES * 4000 + 500, async () => {
    for (let k = 1; k <= ECHANGES; k++) {
      await attendre(derniere + 4000 * k + 2200 - Date.now());
      await telB.evaluate(revalidationNue, CLE_JETON);
    }
  });
  const traces = await lecturesTracees(telB, trace, debutTrace);
  const echanges = traces.filter((e) => !e.nue && !e.change);
  const nues = traces.filter((e) => e.nue);

  // Exchanges that bring one record written on the other phone a second before each.
  const debutChanges = Date.now();
  const derniereAvantChanges = (await telB.evaluate(() => window.__lectures)).at(-1).debut;
  const traceChanges = await tracer(cdp, ECHANGES * 4000 + 500, async () => {
    for (let k = 1; k <= ECHANGES; k++) {
      await attendre(derniereAvantChanges + 4000 * k + 1000 - Date.now());
      await ecrire(port, jetonA, fiches[suivante++]);
    }
  });
  const changes = (await lecturesTracees(telB, traceChanges, debutChanges)).filter((e) => !e.nue && e.change);
  if (process.env.PROFIL) await profiler(cdp, port, jetonA, fiches.slice(suivante, (suivante += 3)));
  const lecturesNues = [];
  for (let i = 0; i < 5; i++) {
    const a = await metrique(cdp);
    const mur = await telB.evaluate(lectureSnapshotNue, CLE_JETON);
    const b = await metrique(cdp);
    lecturesNues.push({ mur, tache: b.tache - a.tache });
  }

  console.log("-- téléphone (Chromium mobile, processeur ralenti 4× par le protocole DevTools, sans crypto.subtle) --");
  console.log(
    `fiche enregistrée sur l'autre téléphone, visible dans la liste : ${resume(delais)} sur ${delais.length} essais (objectif ≤ 5 s)`,
  );
  console.log(
    `  dont de la lecture qui l'apporte à l'affichage : ${resume(dernieresLectures)} ; au pire 4 s d'attente de l'échange + ${ms(Math.max(...dernieresLectures))} = ${ms(4000 + Math.max(...dernieresLectures))}`,
  );
  console.log(
    `échange sans changement, temps du fil principal : ${resume(echanges.map((e) => e.tache))} sur ${echanges.length} échanges (objectif < 100 ms) ; la même durée au repos juste après : médiane ${ms(mediane(echanges.map((e) => e.repos)))}`,
  );
  echanges.sort((x, y) => x.tache - y.tache);
  console.log(`  dans l'échange médian : ${echanges[Math.floor(echanges.length / 2)].detail}`);
  console.log(`  dans le plus long     : ${echanges.at(-1).detail}`);
  console.log(
    `échange qui apporte une fiche changée, fil principal : ${resume(changes.map((e) => e.tache))} sur ${changes.length} (objectif ≤ 100 ms, sans dépendre de la taille)`,
  );
  console.log(
    `  octets reçus (en-têtes compris) : médiane ${mediane(changes.map((e) => e.octets ?? 0))} (objectif ≤ 10 Ko) ; dans l'échange médian : ${[...changes].sort((x, y) => x.tache - y.tache)[Math.floor(changes.length / 2)]?.detail}`,
  );
  console.log(
    `plancher : fetch nu + JSON.parse du snapshot : médiane ${ms(mediane(lecturesNues.map((l) => l.mur)))} de bout en bout, ${ms(mediane(lecturesNues.map((l) => l.tache)))} de fil principal`,
  );
  console.log(
    `plancher : revalidation nue (fetch "no-cache" → 304, corps abandonné), même mesure : ${resume(nues.map((e) => e.tache))} de fil principal sur ${nues.length}`,
  );
  await principal.locator("#btn-toggle-wifi").click();
} finally {
  await navigateur.close();
  await hote.fermer();
}
