// Idle sharing on the real host (zivaro-orbelle --pont-stdio) with five tables of N
// records and P issued pieces with a payment each: the snapshot's size raw and gzip-compressed on the wire, the bytes an idle
// device moves each minute reading every 4 s with If-None-Match (counted at its socket,
// both ways, TCP/IP headers not included), and the host's CPU while the principal pulls
// every 2 s and publishes nothing. Prints figures beside their goals; asserts nothing.
import { readFileSync, readdirSync } from "node:fs";
import { connect } from "node:net";
import { gunzipSync } from "node:zlib";
import { demarrerHote } from "../outils/hote.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const parTable = Number(process.env.ENREGISTREMENTS ?? 2000);
const nombrePieces = Number(process.env.PIECES ?? 2000);
const dureeMs = Number(process.env.DUREE_INACTIF_S ?? 60) * 1000;
const appareils = Number(process.env.APPAREILS ?? 3);
const port = Number(process.env.PORT_LAN ?? 47395);

const hote = demarrerHote(racine);
const appeler = hote.appeler;

function snapshot() {
  const tables = {};
  for (const nom of [
    "projets_freelance",
    "offres_services_dev",
    "hebergements_domaines",
    "clients_pme_dev",
    "caisse_freelance_dev",
  ]) {
    tables[nom] = Array.from({ length: parTable }, (_, i) => ({
      id: `${nom}-${i}`,
      nom: `Enregistrement ${i}`,
      client: `Client numéro ${i % 97}`,
      montant: 150000 + i,
      statut: "En cours",
      date: "13/12/2026",
      notes: "Une note de quelques mots pour donner du volume à la fiche.",
      version_enregistrement: 1,
      op_uuid: crypto.randomUUID(),
      cree_le: "2026-12-13T01:45:10.123Z",
      modifie_le: "2026-12-13T01:45:10.123Z",
    }));
  }
  // Issued invoices as the principal publishes them: content, frozen copy and totals.
  const contenu = (i) => ({
    type: "facture",
    client: {
      ficheId: `clients_pme_dev-${i % 97}`,
      nom: `Client numéro ${i % 97}`,
      contact: "",
      telephone: "+242 06 612 34 56",
      adresse: "Avenue de la Paix",
      identifiantFiscal: "",
    },
    lignes: [
      {
        designation: "Site vitrine",
        detail: "Maquettes et mise en ligne",
        quantite: 1,
        unite: "forfait",
        prixUnitaire: 150000 + i,
        remise: 0,
        tauxTva: 18,
      },
    ],
    devise: "FCFA",
    avecTva: true,
    dateEmission: "2026-12-13",
    echeance: "2026-12-28",
    mentions: { tva: "TVA 18 %", conditions: "Paiement à 15 jours.", retard: "Intérêts de retard au taux légal." },
    objet: "Site vitrine",
    acomptesDeduits: [],
  });
  tables.pieces = Array.from({ length: nombrePieces }, (_, i) => {
    const numero = `FAC-2026-${String(i + 1).padStart(4, "0")}`;
    const ttc = Math.round((150000 + i) * 1.18);
    return {
      id: `piece-${i}`,
      etat: "emise",
      numero,
      version: 2,
      versionEmission: 1,
      cree_le: "2026-12-13T01:45:10.123Z",
      modifie_le: "2026-12-13T01:45:10.123Z",
      contenu: contenu(i),
      figee: {
        numero,
        vendeur: { nom: "Atelier Sud", ville: "Brazzaville", telephone: "+242 06 612 34 56", mobileMoney: [] },
        contenu: contenu(i),
        totaux: { totalHt: 150000 + i, totalTva: ttc - 150000 - i, totalTtc: ttc },
        netAPayer: ttc,
        empreinte: "a".repeat(64),
      },
      pieceLiee: "",
      origine: null,
      est_formation: false,
    };
  });
  tables.reglements = tables.pieces.map((p, i) => ({
    id: `reglement-${i}`,
    pieceId: p.id,
    numeroPiece: p.numero,
    date: "2026-12-14",
    montant: 50000,
    moyen: "MTN Mobile Money",
    reference: `MP${i}`,
    ficheCaisseId: `caisse-${i}`,
    cree_le: "2026-12-14T09:00:00.000Z",
    utilisateur: "awa",
  }));
  const compte = (id, identifiant) => ({
    id,
    identifiant,
    nom_complet: `Nom ${identifiant}`,
    role: "gestionnaire",
    actif: true,
    premier_acces: false,
    sel_hex: "00",
    pin_hash_hex: `pin-${identifiant}`,
    mot_de_passe_hash_hex: `mdp-${identifiant}`,
  });
  return {
    app_nom: "ZIVARO Orbelle Pro",
    app_version: "1.0.1",
    identifiant_paquet: "com.zivaro.orbelle.banc",
    structure: { nomOrganisme: "Atelier Sud" },
    comptes: Array.from({ length: appareils }, (_, i) => compte(`c${i}`, `appareil${i}`)),
    invitations: [],
    tables,
    tombstones: [],
  };
}

// One request on its own connection, as a phone's browser sends it; the server closes.
function echanger(lignes, corps = "") {
  return new Promise((resoudre, rejeter) => {
    const socket = connect(port, "127.0.0.1");
    const morceaux = [];
    socket.on("connect", () => socket.write(lignes.join("\r\n") + "\r\n\r\n" + corps));
    socket.on("data", (d) => morceaux.push(d));
    socket.on("error", rejeter);
    socket.on("close", () => {
      const tout = Buffer.concat(morceaux);
      const fin = tout.indexOf("\r\n\r\n");
      const entete = tout.subarray(0, fin).toString("latin1");
      resoudre({
        code: Number(entete.slice(9, 12)),
        entete,
        corps: tout.subarray(fin + 4),
        octets: socket.bytesRead + socket.bytesWritten,
        champ: (nom) => entete.match(new RegExp(`\r\n${nom}: ([^\r]*)`, "i"))?.[1],
      });
    });
  });
}

const navigateur = [
  "Host: 127.0.0.1:" + port,
  "Connection: keep-alive",
  "User-Agent: Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36",
  "Accept: */*",
  "Accept-Language: fr-FR,fr;q=0.9,en-US;q=0.8,en;q=0.7",
];
const lireSnapshot = (jeton, ...autres) =>
  echanger(["GET /api/wifi/snapshot HTTP/1.1", ...navigateur, `Authorization: Bearer ${jeton}`, ...autres]);

// Jiffies of user + system time of the host process, and each thread's context switches
// (how often it was put to sleep and woken).
function mesureProcessus() {
  const champs = readFileSync(`/proc/${hote.pid}/stat`, "utf8").split(") ")[1].split(" ");
  const reveils = new Map();
  for (const tache of readdirSync(`/proc/${hote.pid}/task`)) {
    const statut = readFileSync(`/proc/${hote.pid}/task/${tache}/status`, "utf8");
    reveils.set(
      tache,
      [...statut.matchAll(/ctxt_switches:\s+(\d+)/g)].reduce((n, m) => n + Number(m[1]), 0),
    );
  }
  return { jiffies: Number(champs[11]) + Number(champs[12]), reveils, t: performance.now() };
}
// CPU share of one core and wake-ups a second between two measures (threads alive at both).
function entre(a, b) {
  const secondes = (b.t - a.t) / 1000;
  let reveils = 0;
  for (const [tache, n] of b.reveils) reveils += n - (a.reveils.get(tache) ?? n);
  return `${((100 * (b.jiffies - a.jiffies)) / jiffiesParSeconde / secondes).toFixed(2)} % d'un cœur, ${(reveils / secondes).toFixed(1)} réveils/s`;
}
const jiffiesParSeconde = 100;
const ko = (octets) => `${(octets / 1024).toFixed(1)} KB`;
const attendre = (ms) => new Promise((r) => setTimeout(r, ms));

try {
  const texte = JSON.stringify(snapshot());
  await appeler("demarrer_serveur_wifi", { port, snapshotJson: texte });
  const jetons = [];
  for (let i = 0; i < appareils; i++) {
    const corps = JSON.stringify({
      identifiant: `appareil${i}`,
      pin_hash_hex: `pin-appareil${i}`,
      mot_de_passe_hash_hex: `mdp-appareil${i}`,
    });
    const r = await echanger(
      [
        "POST /api/wifi/login HTTP/1.1",
        ...navigateur,
        "Content-Type: application/json",
        `Content-Length: ${corps.length}`,
      ],
      corps,
    );
    jetons.push(JSON.parse(r.corps).token);
  }

  console.log(
    `== Partage au repos, hôte réel (--pont-stdio), 5 tables de ${parTable} enregistrements, ${nombrePieces} pièces émises et leurs paiements ==`,
  );
  const t0 = performance.now();
  const brut = await lireSnapshot(jetons[0]);
  const t1 = performance.now();
  const gz = await lireSnapshot(jetons[0], "Accept-Encoding: gzip, deflate");
  const t2 = performance.now();
  if (gunzipSync(gz.corps).toString() !== brut.corps.toString()) throw new Error("gzip : corps différent");
  console.log(`snapshot JSON brut (plancher)      : ${brut.corps.length} octets, lu en ${(t1 - t0).toFixed(0)} ms`);
  console.log(
    `snapshot gzip sur le fil           : ${gz.octets} octets (${((100 * gz.octets) / brut.corps.length).toFixed(1)} % du brut, objectif < 15 %), lu en ${(t2 - t1).toFixed(0)} ms (compression comprise)`,
  );
  const tag = gz.champ("ETag");
  const confirme = await lireSnapshot(jetons[0], "Accept-Encoding: gzip, deflate", `If-None-Match: ${tag}`);
  console.log(`lecture inchangée (304)            : ${confirme.octets} octets par échange, les deux sens`);

  // The floor: sharing on, nobody asking.
  const repos = Math.min(dureeMs, 20000);
  let avant = mesureProcessus();
  await attendre(repos);
  let apres = mesureProcessus();
  console.log(`hôte, partage ouvert sans personne : ${entre(avant, apres)} (${repos / 1000} s)`);

  // The idle minute: the principal pulls every 2 s, each device revalidates every 4 s
  // the copy it read before.
  const tags = [];
  for (const jeton of jetons) tags.push((await lireSnapshot(jeton, "Accept-Encoding: gzip, deflate")).champ("ETag"));
  const octetsAppareil = jetons.map(() => 0);
  const codes = new Map();
  let fin = false;
  const principal = (async () => {
    while (!fin) {
      await appeler("tirer_mutations_wifi");
      await attendre(2000);
    }
  })();
  const lectures = jetons.map(async (jeton, i) => {
    await attendre((4000 * i) / jetons.length); // spread over the 4 s
    while (!fin) {
      const r = await lireSnapshot(jeton, "Accept-Encoding: gzip, deflate", `If-None-Match: ${tags[i]}`);
      octetsAppareil[i] += r.octets;
      codes.set(r.code, (codes.get(r.code) ?? 0) + 1);
      if (r.code === 200) tags[i] = r.champ("ETag");
      await attendre(4000);
    }
  });
  avant = mesureProcessus();
  await attendre(dureeMs);
  apres = mesureProcessus();
  fin = true;
  await Promise.all([principal, ...lectures]);
  const minutes = dureeMs / 60000;
  const pire = Math.max(...octetsAppareil) / minutes;
  console.log(
    `appareil au repos, par minute      : ${ko(pire)} au plus sur ${jetons.length} appareils (objectif < 20 KB), réponses ${JSON.stringify(Object.fromEntries(codes))}`,
  );
  console.log(
    `hôte, minute de partage au repos   : ${entre(avant, apres)} (objectif < 5 %) (${dureeMs / 1000} s, tirage toutes les 2 s, ${jetons.length} appareils toutes les 4 s)`,
  );
  await appeler("arreter_serveur_wifi");
} finally {
  await hote.fermer();
}
