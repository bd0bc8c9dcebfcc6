// The projects register of the real application (the built interface of interface/dist)
// in Chromium: opening it right after unlocking, back on the list after a save, and the
// tables a save reads, each beside the bare IndexedDB read of the register's table.
import { servirInterface } from "../outils/interface.mjs";

const ORIGINE = "http://127.0.0.1:47397";
const PIN = "123456";

/** `nombre` projects written straight into the store in one transaction, as years of use would leave. */
function remplir(nombre) {
  return new Promise((resolu, rejete) => {
    const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
    ouverture.onerror = () => rejete(ouverture.error);
    ouverture.onsuccess = () => {
      const tx = ouverture.result.transaction("projets_freelance", "readwrite");
      for (let i = 0; i < nombre; i++) {
        const horodatage = new Date(Date.UTC(2026, 0, 1) + i * 60000).toISOString();
        tx.objectStore("projets_freelance").put({
          id: crypto.randomUUID(),
          op_uuid: crypto.randomUUID(),
          version_enregistrement: 1,
          cree_le: horodatage,
          modifie_le: horodatage,
          est_exemple: false,
          est_formation: false,
          numero_projet: `PRO-2026-${String(i).padStart(5, "0")}`,
          date_debut: `${String((i % 28) + 1).padStart(2, "0")}/${String((i % 12) + 1).padStart(2, "0")}/2026`,
          date_livraison: "30/12/2026",
          nom_client: `Clinique Espoir ${i}`,
          intitule_projet: `Site vitrine et chatbot n°${i}`,
          quantite: (i % 4) + 1,
          prix_unitaire: 50000,
          montant_total: ((i % 4) + 1) * 50000,
          montant_verse: 25000,
          reste_a_payer: ((i % 4) + 1) * 50000 - 25000,
          type_mission: "Site vitrine PME / Commerce",
          mode_paiement: "Wave",
          statut: "Devis envoyé",
        });
      }
      tx.oncomplete = () => (ouverture.result.close(), resolu());
      tx.onerror = () => rejete(tx.error);
    };
  });
}

/** Bare read of the register's table, as the floor of any screen that shows it. */
function lectureNue() {
  return new Promise((resolu, rejete) => {
    const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
    ouverture.onerror = () => rejete(ouverture.error);
    ouverture.onsuccess = () => {
      const t0 = performance.now();
      const demande = ouverture.result.transaction("projets_freelance").objectStore("projets_freelance").getAll();
      demande.onsuccess = () => (ouverture.result.close(), resolu(performance.now() - t0));
      demande.onerror = () => rejete(demande.error);
    };
  });
}

/** Notes every store whose records are read (get, getAll, cursors) until `arreter` is called. */
function espionnerLectures() {
  const lues = new Set();
  const originaux = [];
  for (const nom of ["get", "getAll", "openCursor", "count"]) {
    for (const proto of [IDBObjectStore.prototype, IDBIndex.prototype]) {
      const original = proto[nom];
      originaux.push([proto, nom, original]);
      proto[nom] = function (...args) {
        const magasin = this instanceof IDBIndex ? this.objectStore : this;
        lues.add(`${magasin.name}.${nom}`);
        return original.apply(this, args);
      };
    }
  }
  window.__lectures = { lues, arreter: () => originaux.forEach(([p, n, o]) => (p[n] = o)) };
}

/**
 * Clicks `bouton` in the page and times it until `attendu` is in the document and painted;
 * also how long the application's own whole-table reads took meanwhile.
 */
function chronometrer([bouton, attendu]) {
  const image = () => new Promise((r) => requestAnimationFrame(() => r()));
  const original = IDBObjectStore.prototype.getAll;
  let lecture = 0;
  IDBObjectStore.prototype.getAll = function (...args) {
    const debut = performance.now();
    const demande = original.apply(this, args);
    demande.addEventListener("success", () => (lecture += performance.now() - debut));
    return demande;
  };
  return new Promise((resolu) => {
    const t0 = performance.now();
    const fin = async () => {
      observateur.disconnect();
      await image();
      await image();
      IDBObjectStore.prototype.getAll = original;
      resolu({ duree: performance.now() - t0, lecture });
    };
    const observateur = new MutationObserver(() => document.querySelector(attendu) && fin());
    observateur.observe(document.body, { childList: true, subtree: true });
    document.querySelector(bouton).click();
  });
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

export async function mesurerApplication(navigateur, racine, nombre, ms) {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  try {
    await servirInterface(page, racine, ORIGINE);
    await page.goto(`${ORIGINE}/`);
    await page.locator("#champ-pin").fill(PIN);
    await page.locator("#champ-pin-confirmation").fill(PIN);
    await page.locator("#bouton-creer-proprietaire").click();
    await page.locator("#bouton-cle-conservee").click();
    await page.getByRole("heading", { name: /Tableau de bord/ }).waitFor();
    await page.evaluate(remplir, nombre);

    const ouvertures = [];
    const lectures = [];
    const lecturesApplication = [];
    for (let i = 0; i < 5; i++) {
      await page.reload();
      await page.locator("#bouton-verrouiller").click();
      await page.locator("#login-pin").fill(PIN);
      await page.locator("#bouton-deverrouiller").click();
      await page.locator(".zivaro-acces-module").first().waitFor();
      // Straight after unlocking, as a person who knows where they are going.
      const ouverture = await page.evaluate(chronometrer, [".zivaro-acces-module", "tbody tr[data-ligne]"]);
      ouvertures.push(ouverture.duree);
      lecturesApplication.push(ouverture.lecture);
      lectures.push(await page.evaluate(lectureNue));
    }

    const enregistrements = [];
    let lues = [];
    for (let i = 0; i < 4; i++) {
      await page.locator("tbody tr[data-ligne]").first().getByRole("button", { name: "Modifier" }).click();
      const champ = page.getByLabel("Client PME / Commerce", { exact: false });
      await champ.fill(`Clinique modifiée ${i}`);
      if (i === 0) await page.evaluate(espionnerLectures);
      enregistrements.push(
        (await page.evaluate(chronometrer, ["form button[type=submit]", "tbody tr[data-ligne]"])).duree,
      );
      if (i === 0) lues = await page.evaluate(() => (window.__lectures.arreter(), [...window.__lectures.lues]));
    }

    console.log(`application réelle — bureau 1280×800, ${nombre} projets`);
    console.log(
      `  ouverture du registre juste après le déverrouillage : médiane ${ms(mediane(ouvertures))}, max ${ms(Math.max(...ouvertures))} ; lecture nue de la table dans la même session : médiane ${ms(mediane(lectures))} (objectif ≤ 1,2 × la lecture nue : ${(mediane(ouvertures) / mediane(lectures)).toFixed(2)} ×)`,
    );
    console.log(
      `  dont la lecture de la table par l'application pendant l'ouverture : médiane ${ms(mediane(lecturesApplication))} (les deux images peintes comprises dans l'ouverture)`,
    );
    console.log(
      `  retour sur la liste après l'enregistrement d'une fiche modifiée : médiane ${ms(mediane(enregistrements))}, max ${ms(Math.max(...enregistrements))} (objectif ≤ 100 ms)`,
    );
    console.log(`  lectures pendant l'enregistrement : ${lues.sort().join(", ")}`);
  } finally {
    await page.close();
  }
}
