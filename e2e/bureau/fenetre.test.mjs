// The real desktop window under Xvfb, driven through WebKitWebDriver.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { chromium } from "@playwright/test";
import { LANCEMENT_CHROMIUM } from "../outils/chromium.mjs";
import { PiloteBureau, attendre } from "../outils/webdriver.mjs";
import { envoyerPremierAcces, SECRETS_INITIAUX } from "../outils/premierAcces.mjs";

const binaire = new URL("../../build/bin/zivaro-orbelle", import.meta.url).pathname;
// axe-core as the browser tests' AxeBuilder carries it, injected into the window by the driver.
const sourceAxe = readFileSync(
  createRequire(createRequire(import.meta.url).resolve("@axe-core/playwright")).resolve("axe-core/axe.min.js"),
  "utf8",
);
const captures = new URL("../../build/captures/", import.meta.url).pathname;
const accueil = "zivaro://orbelle/index.html";
const maison = mkdtempSync(join(tmpdir(), "zivaro-bureau-"));
const env = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees"), XDG_DOCUMENTS_DIR: "" };
const pin = "123456";
const impression = join(maison, "impression.pdf");
const accueilOuvert = "Tableau de bord — Mon Entreprise";

let pilote;
let session;
// A collaborator's phone: Chromium at phone size, launched by the LAN tests.
let navigateurTelephone;
let telephone;

// The start sequence is over once a face with a control shows: set-up, lock screen or home.
async function interfacePrete() {
  await attendre(
    () =>
      session.executer(
        `return !!document.querySelector("#bouton-creer-proprietaire, #ecran-connexion, #bouton-verrouiller");`,
      ),
    10000,
    "l'interface ne sort pas du chargement",
  );
}

async function attendreTexte(texte) {
  await attendre(
    async () => (await session.executer("return document.body.innerText;")).includes(texte),
    10000,
    `« ${texte} » n'apparaît pas`,
  );
}

async function capturer(nom) {
  mkdirSync(captures, { recursive: true });
  writeFileSync(join(captures, `bureau-${nom}.png`), await session.capture());
}

// The owner's account: once collaborators exist the lock screen offers the first in key order.
async function deverrouiller(code) {
  await session.executer(
    `const compte = document.querySelector("select#login-identifiant");
     if (compte && compte.value !== "proprietaire") {
       compte.value = "proprietaire";
       compte.dispatchEvent(new Event("change", { bubbles: true }));
     }`,
  );
  await session.saisir("#login-pin", code);
  await session.cliquer("#bouton-deverrouiller");
}

// The session's window is gone once its driver no longer answers for it.
async function attendreFermeture(message) {
  await attendre(
    () =>
      session.url().then(
        () => false,
        () => true,
      ),
    10000,
    message,
  );
}

// A new process on the same storage, on its lock screen.
async function rouvrir() {
  await session.fermer().catch(() => {});
  session = await pilote.ouvrirSession();
  await session.aller(accueil);
  await interfacePrete();
}

async function cliquerTexte(selecteur, texte) {
  await session.executer(
    `const e = [...document.querySelectorAll(${JSON.stringify(selecteur)})].find((x) => x.textContent.includes(${JSON.stringify(texte)}));
     if (!e) throw new Error("introuvable : " + ${JSON.stringify(texte)});
     e.click();`,
  );
}

// What overflows the window: the page's own width and the elements whose text is cut.
function debordements() {
  return session.executer(`
    const vue = document.documentElement.clientWidth;
    const coupes = [...document.querySelectorAll("main *")]
      .filter((e) => {
        const style = getComputedStyle(e);
        const r = e.getBoundingClientRect();
        // Visually hidden controls (a 1-pixel clip) are left out.
        return r.width > 1 && (r.right > vue + 1 || (style.overflowX === "hidden" && e.scrollWidth > e.clientWidth + 1));
      })
      .map((e) => e.id || e.className || e.tagName);
    return { vue, page: document.documentElement.scrollWidth, coupes };`);
}

// axe-core over the window's page as it stands: no violation, or each rule with its elements.
async function sansViolationAxe(etat) {
  const violations = await session.executer(
    `${sourceAxe};
     const { violations } = await axe.run(document);
     return violations.map((v) => v.id + " : " + v.nodes.map((n) => n.target.join(" ")).join(", "));`,
  );
  assert.deepEqual(violations, [], `axe, ${etat} dans la fenêtre`);
}

/** A store of the window's IndexedDB, read whole. */
function lireMagasin(magasin) {
  return session.executer(
    `return await new Promise((resolu, rejete) => {
       const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
       ouverture.onerror = () => rejete(ouverture.error);
       ouverture.onsuccess = () => {
         const lecture = ouverture.result.transaction(arguments[0]).objectStore(arguments[0]).getAll();
         lecture.onsuccess = () => (ouverture.result.close(), resolu(lecture.result));
         lecture.onerror = () => rejete(lecture.error);
       };
     });`,
    magasin,
  );
}

describe("fenêtre de bureau", () => {
  before(async () => {
    pilote = await PiloteBureau.demarrer({ binaire, env, args: ["--impression-fichier", impression] });
    session = await pilote.ouvrirSession();
    await session.aller(accueil);
    await interfacePrete();
  });

  after(async () => {
    await session?.fermer().catch(() => {});
    pilote?.arreter();
    await navigateurTelephone?.close();
  });

  test("la fenêtre porte le titre du produit et la classe de son entrée de bureau, à 1200 × 800, et ne descend pas sous 360 × 560", async () => {
    const arbre = execFileSync("xwininfo", ["-root", "-tree"], { encoding: "utf8" });
    assert.match(arbre, /"ZIVARO Orbelle Pro": \("com\.zivaro\.orbelle" "com\.zivaro\.orbelle"\)\s+1200x800/);
    assert.equal(session.capacites.browserName, "ZIVARO Orbelle Pro");
    assert.equal(session.capacites.browserVersion, "1.0.1");
    const r = await session.rectangle({ width: 100, height: 100 });
    assert.deepEqual([r.width, r.height], [360, 560]);
    const grand = await session.rectangle({ width: 1600, height: 1000 });
    assert.deepEqual([grand.width, grand.height], [1600, 1000]);
    await session.rectangle({ width: 1200, height: 800 });
  });

  test("l'interface vient de l'origine des assets avec la politique de sécurité de l'hôte", async () => {
    assert.equal(await session.url(), accueil);
    assert.equal(await session.titre(), "ZIVARO Orbelle Pro — Application hors ligne ZIVARO");
    const r = await session.executer(`
      const reponse = await fetch("/icones/accueil.svg");
      const violations = [];
      const premiereViolation = new Promise((r) =>
        document.addEventListener("securitypolicyviolation", (e) => r(violations.push(e.blockedURI))),
      );
      const externe = await fetch("https://exemple.invalid/donnees").then(() => "chargé", () => "refusé");
      await premiereViolation;
      return {
        type: reponse.headers.get("content-type"),
        csp: reponse.headers.get("content-security-policy"),
        externe,
        violations,
        langue: document.documentElement.lang,
        theme: document.documentElement.dataset.theme,
        securise: window.isSecureContext,
      };
    `);
    assert.equal(r.type, "image/svg+xml");
    assert.match(r.csp, /^default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; script-src 'self'; img-src /);
    assert.equal(r.externe, "refusé");
    // Reported once per policy in force (the host's header and the page's meta element).
    assert.ok(r.violations.length >= 1);
    assert.ok(r.violations.every((u) => u === "https://exemple.invalid/donnees"));
    assert.deepEqual([r.langue, r.theme, r.securise], ["fr", "clair", true]);
  });

  test("un chemin inconnu montre l'interface", async () => {
    await session.aller("zivaro://orbelle/module/inexistant");
    await interfacePrete();
    const script = await session.executer(`return (await fetch("/assets/absent.js")).headers.get("content-type");`);
    assert.equal(script, "text/html; charset=utf-8");
    await session.aller(accueil);
    await interfacePrete();
  });

  test("un appel du pont depuis la page atteint l'hôte et en revient", async () => {
    const r = await session.executer(`
      const h = window.__ZIVARO_HOTE__;
      const echec = (p) => p.then((v) => ({ v }), (e) => ({ e: e.message }));
      return {
        inconnue: await echec(h.invoke("commande_inexistante", {})),
        typeFaux: await echec(h.invoke("enregistrer_fichier_local", { dossierApp: "A", nomFichier: "x.txt", contenuBase64: "", ouvrirApres: "non" })),
        refus: await echec(h.invoke("ouvrir_url_externe", { url: "http://wa.me/242" })),
        chemin: await echec(h.invoke("enregistrer_fichier_local", { dossierApp: "ZIVARO Orbelle Pro", nomFichier: "essai.txt", contenuBase64: "Qm9uam91ciDDoCB0b3Vz", ouvrirApres: false })),
      };
    `);
    assert.equal(r.inconnue.e, "Commande inconnue : commande_inexistante");
    assert.match(r.typeFaux.e, /« ouvrirApres »/);
    assert.ok(r.refus.e && !r.refus.v);
    assert.ok(r.chemin.v, JSON.stringify(r));
    assert.ok(r.chemin.v.startsWith(maison));
    assert.equal(readFileSync(r.chemin.v, "utf8"), "Bonjour à tous");
    assert.equal(existsSync(join(maison, "Documents", "ZIVARO Orbelle Pro", "x.txt")), false);
  });

  test("un cadre isolé dans la page n'atteint pas les commandes de l'hôte", async () => {
    const dossier = join(maison, "Documents", "ZIVARO Orbelle Pro");
    const message = JSON.stringify({
      cmd: "enregistrer_fichier_local",
      args: {
        dossierApp: "ZIVARO Orbelle Pro",
        nomFichier: "cadre.txt",
        contenuBase64: "Y2FkcmU=",
        ouvrirApres: false,
      },
    });
    // The frame's own script, as a fragment of injected HTML would carry it.
    await session.executer(
      `const f = document.createElement("iframe");
       f.id = "cadre-isole";
       f.sandbox = "allow-scripts";
       f.srcdoc = "<script>window.webkit.messageHandlers.zivaro.postMessage(" + JSON.stringify(arguments[0]) + ")<\/script>";
       const charge = new Promise((r) => (f.onload = r));
       document.body.append(f);
       await charge;`,
      message,
    );
    // Then the same calls run in the frame by the driver, which no page policy stops.
    await session.cadre("#cadre-isole");
    const essais = await session.executer(
      `const issue = (p) => p.then(() => "écrit", (e) => "refusé : " + e.message);
       const canal = window.webkit?.messageHandlers?.zivaro;
       let haut;
       try {
         haut = await issue(window.top.__ZIVARO_HOTE__.invoke("enregistrer_fichier_local", JSON.parse(arguments[0]).args));
       } catch (e) {
         haut = "inaccessible : " + e.message;
       }
       return { canal: canal ? await issue(canal.postMessage(arguments[0])) : "absent", haut };`,
      message,
    );
    await session.cadrePrincipal();
    // The host answers bridge calls one at a time in the order they arrive: once the top
    // frame's own write is answered, anything the frame had managed to send was handled.
    await session.executer(
      `const args = { ...JSON.parse(arguments[0]).args, nomFichier: "temoin.txt" };
       await window.__ZIVARO_HOTE__.invoke("enregistrer_fichier_local", args);
       document.querySelector("#cadre-isole").remove();`,
      message,
    );
    assert.ok(!essais.canal.startsWith("écrit") && !essais.haut.startsWith("écrit"), JSON.stringify(essais));
    assert.equal(existsSync(join(dossier, "temoin.txt")), true);
    assert.equal(existsSync(join(dossier, "cadre.txt")), false);
  });

  test("la navigation hors de l'origine des assets est refusée", async () => {
    const r = await session.executer(`
      const evenements = [];
      const noter = (e) => evenements.push(e.type);
      addEventListener("beforeunload", noter);
      const lien = document.createElement("a");
      lien.href = "https://exemple.invalid/";
      document.body.append(lien);
      lien.click();
      lien.remove();
      // The host answers a bridge call made after the click only once it has decided that
      // navigation: one let through starts unloading the page and shows the new address.
      await window.__ZIVARO_HOTE__.invoke("commande_inexistante", {}).catch(() => {});
      removeEventListener("beforeunload", noter);
      const cadre = document.createElement("iframe");
      const charge = new Promise((r) => cadre.addEventListener("load", r, { once: true }));
      cadre.src = "https://exemple.invalid/";
      document.body.append(cadre);
      await charge;
      let adresseCadre;
      try { adresseCadre = cadre.contentWindow.location.href; } catch { adresseCadre = "autre origine"; }
      cadre.remove();
      return {
        evenements,
        adresseCadre,
        interface: !!document.querySelector("#bouton-creer-proprietaire, #ecran-connexion, #bouton-verrouiller"),
      };
    `);
    assert.deepEqual(r, { evenements: [], adresseCadre: "about:blank", interface: true });
    assert.equal(await session.url(), accueil);
  });

  test("premier démarrage : l'installation depuis la seule étape 1 mène à l'accueil", async () => {
    assert.equal(await session.executer(`return !!document.querySelector("#bouton-creer-proprietaire");`), true);
    assert.equal(await session.executer(`return document.querySelector("#champ-identifiant").value;`), "proprietaire");
    await session.saisir("#champ-pin", pin);
    await session.saisir("#champ-pin-confirmation", pin);
    await capturer("installation");
    await session.cliquer("#bouton-creer-proprietaire");
    await attendre(
      () => session.executer(`return !!document.querySelector("#bouton-cle-conservee");`),
      10000,
      "pas de clé de secours",
    );
    await capturer("cle-secours");
    await session.cliquer("#bouton-cle-conservee");
    await attendreTexte(accueilOuvert);
    await capturer("accueil");
  });

  test("verrouillage manuel, PIN faux puis juste", async () => {
    await session.cliquer("#bouton-verrouiller");
    await attendreTexte("Session verrouillée manuellement.");
    await capturer("verrouillage");
    await deverrouiller("654321");
    await attendreTexte("Code PIN incorrect. Veuillez réessayer.");
    assert.equal(await session.executer(`return !!document.querySelector("#ecran-connexion");`), true);
    await deverrouiller(pin);
    await attendreTexte(accueilOuvert);
    assert.equal(await session.executer(`return !!document.querySelector("#ecran-connexion");`), false);
  });

  test("le stockage survit à un redémarrage : l'écran de verrouillage propose le compte", async () => {
    await session.executer(`localStorage.setItem("zivaro-essai", "conservé");`);
    await rouvrir();
    assert.equal(await session.executer(`return localStorage.getItem("zivaro-essai");`), "conservé");
    assert.equal(await session.executer(`return document.querySelector("#login-identifiant")?.value;`), "proprietaire");
    await deverrouiller(pin);
    await attendreTexte(accueilOuvert);
  });

  test("un projet saisi, son aperçu A4 imprimé par l'hôte et son PDF enregistré dans Documents", async () => {
    await cliquerTexte(".zivaro-acces-module", "Projets");
    await session.cliquer('button[aria-label="Ajouter Projet client"]');
    await session.saisir('[id$="-nom_client"]', "Clinique Espoir");
    await session.saisir('[id$="-intitule_projet"]', "Site vitrine");
    await session.saisir('[id$="-quantite"]', "3");
    await session.saisir('[id$="-prix_unitaire"]', "100000");
    await session.saisir('[id$="-montant_verse"]', "50000");
    await cliquerTexte('button[type="submit"]', "Enregistrer");
    await attendreTexte("Clinique Espoir");

    await cliquerTexte(".zivaro-liste-outils button", "Aperçu");
    await attendre(
      () =>
        session.executer(
          `return !!document.querySelector('[data-testid="visualiseur-a4-interne"] .zivaro-feuille-a4, [data-testid="visualiseur-a4-interne"]');`,
        ),
      10000,
      "l'aperçu ne s'ouvre pas",
    );
    await capturer("apercu");
    await session.cliquer('[data-testid="apercu-imprimer"]');
    await attendre(() => existsSync(impression) && statSync(impression).size > 0, 20000, "rien n'est imprimé");
    await attendre(
      () => execFileSync("pdftotext", [impression, "-"], { encoding: "utf8" }).includes("Clinique Espoir"),
      10000,
      "la page imprimée n'a pas la liste",
    );
    const imprime = execFileSync("pdftotext", [impression, "-"], { encoding: "utf8" });
    assert.match(imprime, /ÉTAT — PROJETS CLIENTS/);
    assert.match(execFileSync("pdfinfo", [impression], { encoding: "utf8" }), /Page size:\s+842 x 595 pts \(A4\)/);

    await session.cliquer('[data-testid="apercu-telecharger-pdf"]');
    await attendreTexte("Fichier enregistré dans : ");
    const chemin = await session.executer(
      `return document.body.innerText.match(/Fichier enregistré dans : (\\/.+?\\.pdf)/)[1];`,
    );
    assert.ok(chemin.startsWith(join(maison, "Documents")), chemin);
    assert.equal(readFileSync(chemin).subarray(0, 5).toString(), "%PDF-");
    assert.match(execFileSync("pdftotext", [chemin, "-"], { encoding: "utf8" }), /Clinique Espoir/);
  });

  test("à la taille par défaut, la liste montre la référence entière et les actions de chaque ligne", async () => {
    // The preview of the test before closes as Back closes it.
    await session.executer(`window.dispatchEvent(new Event("zivaro-back"));`);
    await attendre(
      () => session.executer(`return !document.querySelector('[data-testid="visualiseur-a4-interne"]');`),
      10000,
      "l'aperçu ne se ferme pas",
    );
    const m = await session.executer(`
      const vue = document.documentElement.clientWidth;
      return [...document.querySelectorAll("tbody tr[data-ligne]")].map((l) => {
        const ref = l.querySelector("td.zivaro-col-reference");
        const actions = l.querySelector("td.zivaro-col-actions").getBoundingClientRect();
        return { vue, coupee: ref.scrollWidth > ref.clientWidth + 1, gauche: actions.left, droite: actions.right };
      });`);
    assert.ok(m.length > 0);
    for (const l of m) {
      assert.equal(l.coupee, false, "référence coupée");
      assert.ok(
        l.gauche >= 0 && l.droite <= l.vue,
        `actions hors de la fenêtre : ${l.gauche}–${l.droite} sur ${l.vue}`,
      );
    }
    await capturer("liste");
  });

  test("une évaluation réussie dans la fenêtre donne un certificat enregistré dans Documents", async () => {
    await cliquerTexte('nav[aria-label="Navigation latérale"] button', "Formation");
    await attendreTexte("Formation officielle — ZIVARO Orbelle Pro");
    await session.cliquer('[data-testid="evaluer-module2"]');
    for (const [n, index] of [0, 1, 1, 0, 1].entries()) {
      await session.executer(
        `document.querySelectorAll('[data-testid="quiz-formation"] fieldset')[${n}].querySelectorAll("input")[${index}].click();`,
      );
    }
    await session.cliquer('[data-testid="soumettre-quiz-formation"]');
    await attendreTexte("20/20 (5/5 bonnes réponses). Certificat officiel débloqué !");
    const ecran = await debordements();
    assert.ok(ecran.page <= ecran.vue && ecran.coupes.length === 0, JSON.stringify(ecran));
    await capturer("formation");
    await sansViolationAxe("formation");

    await session.cliquer('[data-testid="certificat-module2"]');
    await attendreTexte("Certificat de réussite ZIVARO");
    await capturer("certificat");
    await sansViolationAxe("certificat");
    await session.cliquer('[data-testid="telecharger-titre-pdf"]');
    await attendreTexte("Fichier enregistré dans : ");
    const chemin = await session.executer(
      `return document.body.innerText.match(/Fichier enregistré dans : (\\/.+?\\.pdf)/)[1];`,
    );
    assert.match(chemin, /\/Documents\/ZIVARO Orbelle Pro\/Certificat-ZIVARO-CERT-ORB-MODULE2-\d{4}\.pdf$/);
    const texte = execFileSync("pdftotext", [chemin, "-"], { encoding: "utf8" });
    assert.match(texte, /CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE/);
    assert.match(
      execFileSync("pdfinfo", [chemin], { encoding: "utf8" }),
      /Pages:\s+1\n[\s\S]*Page size:\s+595\.28 x 841\.89 pts \(A4\)/,
    );
    await cliquerTexte(".formation-dialogue-titre button", "Fermer");
  });

  test("une facture émise et payée dans la fenêtre, son PDF enregistré dans Documents", async () => {
    await cliquerTexte('nav[aria-label="Navigation latérale"] button', "Devis & Factures");
    await attendreTexte("Nouvelle facture");
    await cliquerTexte("button", "Nouvelle facture");
    await session.saisir("#client-nom", "Garage Moderne");
    await session.saisir("#ligne-0-designation", "Maintenance mensuelle");
    await session.saisir("#ligne-0-prixUnitaire", "45000");
    const ecran = await debordements();
    assert.ok(ecran.page <= ecran.vue && ecran.coupes.length === 0, JSON.stringify(ecran));
    await capturer("pieces-editeur");
    await cliquerTexte("button", "Émettre");
    await attendreTexte("Facture émise sous le numéro FAC-");
    await cliquerTexte("button", "Enregistrer un paiement");
    await session.executer(
      `const s = document.querySelector("#paiement-moyen"); s.value = "Wave"; s.dispatchEvent(new Event("change", { bubbles: true }));`,
    );
    await session.saisir("#paiement-reference", "WV-7731");
    await cliquerTexte('button[type="submit"]', "Enregistrer le paiement");
    await attendreTexte("enregistré sur FAC-");
    await capturer("pieces-facture");

    await cliquerTexte("button", "Télécharger le PDF");
    await attendreTexte("Fichier enregistré dans : ");
    const chemin = await session.executer(
      `return document.body.innerText.match(/Fichier enregistré dans : (\\/.+?\\.pdf)/)[1];`,
    );
    assert.match(chemin, /\/Documents\/ZIVARO Orbelle Pro\/FAC-\d{4}-0001\.pdf$/);
    const texte = execFileSync("pdftotext", ["-raw", chemin, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
    assert.match(texte, /FACTURE N° FAC-\d{4}-0001/);
    assert.match(texte, /Arrêtée la présente facture à la somme de quarante-cinq mille francs CFA\./);
  });

  test("partage Wi-Fi depuis la fenêtre : un téléphone rejoint l'équipe et paraît dans la liste des appareils", async () => {
    // A fresh process: its history holds the one page, which lets the page close the window later.
    await rouvrir();
    await deverrouiller(pin);
    await attendreTexte(accueilOuvert);
    assert.deepEqual(
      await session.executer(`return [innerWidth, innerHeight];`),
      [1200, 800],
      "la fenêtre n'est pas à sa taille par défaut",
    );
    await cliquerTexte('nav[aria-label="Navigation latérale"] button', "Équipe");
    await attendreTexte("Serveur Wi-Fi arrêté");
    await session.cliquer("#btn-toggle-wifi");
    await attendre(
      async () =>
        /^Actif · http:\/\/[\d.]+:\d+$/.test(
          await session.executer(`return document.querySelector("#badge-serveur-wifi").textContent;`),
        ),
      10000,
      "le partage ne démarre pas",
    );
    const port = Number(
      (await session.executer(`return document.querySelector("#badge-serveur-wifi").textContent;`)).split(":").at(-1),
    );

    await session.saisir("#collab-nom", "Awa Koné");
    await session.saisir("#collab-id", "awa");
    await session.saisir("#collab-mdp", SECRETS_INITIAUX.motDePasse);
    await session.saisir("#collab-pin", SECRETS_INITIAUX.pin);
    await session.cliquer("#btn-creer-collab");
    // The invitation's card can show before the message that names its code.
    await attendreTexte("valable 15 minutes prête");
    const code = /Invitation (\d{6}) valable/.exec(
      await session.executer(`return document.querySelector("#message-equipe").textContent;`),
    )[1];

    navigateurTelephone = await chromium.launch(LANCEMENT_CHROMIUM);
    const contexte = await navigateurTelephone.newContext({
      viewport: { width: 390, height: 844 },
      hasTouch: true,
      isMobile: true,
    });
    // What a phone on plain http lacks: WebCrypto's subtle part and randomUUID.
    await contexte.addInitScript(() => {
      Object.defineProperty(Crypto.prototype, "subtle", { get: () => undefined, configurable: true });
      delete Crypto.prototype.randomUUID;
    });
    telephone = await contexte.newPage();
    await telephone.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
    await telephone.locator("#btn-verifier-invitation-wifi").click();
    await telephone.getByText("Invitation validée pour Awa Koné.").waitFor();
    await envoyerPremierAcces(telephone);
    await telephone.getByRole("heading", { name: /^Tableau de bord/ }).waitFor({ timeout: 60000 });

    await attendreTexte("Appareils secondaires connectés (1)");
    await attendreTexte("Awa Koné (awa)");
    assert.match(await session.executer(`return document.body.innerText;`), new RegExp(`Invitation ${code} valable`));
    const equipe = await debordements();
    assert.ok(equipe.page <= equipe.vue && equipe.coupes.length === 0, JSON.stringify(equipe));
    await capturer("equipe-partage");
    await sansViolationAxe("équipe");
    await session.executer(`document.querySelector("#titre-appareils-wifi").scrollIntoView({ block: "start" });`);
    await capturer("equipe-appareils");

    await session.cliquer('button[aria-label="Paramètres"]');
    await attendre(
      () => session.executer(`return document.querySelector("main h1, main h2")?.textContent.includes("Paramètres");`),
      10000,
      "l'écran des paramètres ne s'ouvre pas",
    );
    const parametres = await debordements();
    assert.ok(parametres.page <= parametres.vue && parametres.coupes.length === 0, JSON.stringify(parametres));
    await capturer("parametres");
    await sansViolationAxe("paramètres");
    await cliquerTexte("button", "Exporter sauvegarde AES-256-GCM");
    await attendre(
      () => session.executer(`return !!document.querySelector("[role=dialog]");`),
      10000,
      "le dialogue de sauvegarde ne s'ouvre pas",
    );
    await capturer("sauvegarde");
    await sansViolationAxe("sauvegarde");
    await session.executer(
      `document.querySelector("[role=dialog]").dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));`,
    );
    await cliquerTexte('nav[aria-label="Navigation latérale"] button', "Équipe");
    await attendreTexte("Appareils secondaires connectés (1)");

    // A packet holding another version of the project: the conflict dialog, then its reminder.
    const [projet] = await lireMagasin("projets_freelance");
    const paquet = { version_format: 1, tables: { projets_freelance: [{ ...projet, intitule_projet: "Boutique" }] } };
    await session.executer(
      `const fichiers = new DataTransfer();
       fichiers.items.add(new File([arguments[0]], "paquet.json", { type: "application/json" }));
       const entree = document.querySelector("#input-importer-paquet-sync");
       entree.files = fichiers.files;
       entree.dispatchEvent(new Event("change", { bubbles: true }));`,
      JSON.stringify(paquet),
    );
    await attendreTexte("Conflit de synchronisation (1 restant)");
    await session.executer(`document.querySelector("details.zivaro-conflit-identiques").open = true;`);
    await capturer("conflit");
    await sansViolationAxe("conflit");
    await cliquerTexte("#modal-conflits-sync button", "Reporter");
    await attendreTexte("1 conflit en attente");
    await sansViolationAxe("conflit reporté");
  });

  test("fermer la fenêtre pendant le partage tire d'abord l'écriture qu'un téléphone vient d'y faire accepter", async () => {
    // From here no cycle of the page runs but the one the close request asks for.
    await session.executer(
      `const dernier = setTimeout(() => {}, 0); for (let i = 1; i <= dernier; i++) clearInterval(i);`,
    );
    await telephone
      .locator(".zivaro-acces-module")
      .filter({ hasText: /Projets/ })
      .click();
    await telephone.getByRole("button", { name: "Ajouter Projet client" }).click();
    await telephone.getByLabel("Client PME / Commerce *").fill("Boutique Awa");
    await telephone.getByLabel("Livrable & périmètre *").fill("Catalogue WhatsApp");
    await telephone.getByLabel("Nb jalons / packs *").pressSequentially("2");
    await telephone.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("75000");
    await telephone.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
    await telephone.getByRole("button", { name: "Enregistrer", exact: true }).click();
    const etatServeur = join(maison, "donnees", "ZIVARO", "com.zivaro.orbelle", "wifi_state.json");
    await attendre(
      () => readFileSync(etatServeur, "utf8").includes("Boutique Awa"),
      10000,
      "le serveur n'a pas accepté l'écriture",
    );
    const clients = async () => (await lireMagasin("projets_freelance")).map((f) => f.nom_client);
    assert.deepEqual(await clients(), ["Clinique Espoir"]);

    // The page closes its window, as the close button would: the host waits for the last cycle.
    await session.executer(`setTimeout(() => window.close(), 0);`);
    await attendreFermeture("la fenêtre ne se ferme pas");
    await rouvrir();
    await deverrouiller(pin);
    await attendreTexte(accueilOuvert);
    assert.deepEqual((await clients()).sort(), ["Boutique Awa", "Clinique Espoir"]);
    const journal = await lireMagasin("journal");
    assert.ok(journal.some((e) => e.utilisateur === "awa" && e.action === "CREATION"));
    assert.doesNotMatch(readFileSync(etatServeur, "utf8"), /"mutations":\[\{/);
  });

  test("une page qui ne répond pas à la demande de fermeture ne retient pas la fenêtre", async () => {
    await cliquerTexte('nav[aria-label="Navigation latérale"] button', "Équipe");
    await session.cliquer("#btn-toggle-wifi");
    await attendreTexte("Partage Wi-Fi local actif sur http://");
    // Taken before the sharing's own listener and never answered, as by a page stuck in its work.
    await session.executer(
      `document.addEventListener("zivaro-pont-fermeture", (e) => (e.preventDefault(), e.stopImmediatePropagation()), { capture: true });
       setTimeout(() => window.close(), 0);`,
    );
    await attendreFermeture("la fenêtre reste ouverte");
    await rouvrir();
    await deverrouiller(pin);
    await attendreTexte(accueilOuvert);
  });

  // Last, as it leaves the window locked for half a minute.
  test("onze PIN faux : le onzième est refusé avec l'attente, qui survit à un redémarrage", async () => {
    // The padlock is pressed from the page, as a person would press it.
    await session.executer(`document.querySelector("#bouton-verrouiller").click();`);
    await attendreTexte("Session verrouillée manuellement.");
    // The refusal shown once the attempt is over (a new entry clears the previous one).
    const refus = async (attendu) => {
      let texte;
      await attendre(
        async () => {
          texte = await session.executer(
            `return document.querySelector("#ecran-connexion [role=alert]")?.textContent;`,
          );
          return attendu.test(texte);
        },
        10000,
        `refus attendu ${attendu}, affiché « ${texte} »`,
      );
      return texte;
    };
    for (let i = 1; i <= 10; i++) {
      await deverrouiller("000000");
      await refus(/^Code PIN incorrect\. Veuillez réessayer\.$/);
      assert.equal(await session.executer(`return document.querySelector("#login-pin").value;`), "");
    }
    const attente = /^Trop de tentatives\. Réessayez dans (\d+) secondes?\.$/;
    await deverrouiller("000000");
    const secondes = Number(attente.exec(await refus(attente))[1]);
    assert.ok(secondes > 20 && secondes <= 30, String(secondes));
    await capturer("verrouillage-attente");

    await rouvrir();
    await deverrouiller(pin);
    assert.ok(Number(attente.exec(await refus(attente))[1]) <= secondes);
    assert.equal(await session.executer(`return !!document.querySelector("#ecran-connexion");`), true);
  });
});
