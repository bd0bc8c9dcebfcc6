// LAN sharing on the principal: the server's status, the start/stop switch, and the
// cycle that pulls the devices' writes, applies them and publishes what changed.
// The cycle runs every two seconds while sharing is on, locked or not, and at once
// after a write of this page; it publishes only when a store the snapshot holds changed,
// the whole copy at start (or after a failed publication, or a table written whole)
// and otherwise only the records and members written since.
import { texteErreur } from "../../core/erreurs";
import { ajouterJournal } from "../../core/journal";
import { dansTransaction, ecouterEcritures } from "../../core/stockage";
import type { Structure } from "../../profil/structure";
import type { Compte } from "../../security/compte";
import { fileConflits } from "../../sync/conflits";
import type { Conflit } from "../../sync/types";
import * as commandes from "../commandesWifi";
import { etatLanParDefaut, lireSessions, type EtatLan } from "../etatLan";
import { comptesAMettreAJour } from "./comptesMaj";
import { CLE_INVITATIONS } from "../../security/equipe/listeInvitations";
import { fusionnerInvitations } from "./invitationsMaj";
import {
  MESSAGE_ARRET,
  MESSAGE_SANS_HOTE,
  messageAppareilRevoque,
  messageDemarrage,
  messageEchecBascule,
} from "./messages";
import { emetteurDepuisProfil } from "./mutationsPieces";
import { appliquerMutationsTirees, cleMutation } from "./mutationsTirees";
import { chargerProfil } from "../../profil/profil";
import { ChangementsEnAttente } from "./changementsEnAttente";
import { construirePublication, construireSnapshot } from "./snapshot";

export const PERIODE_CYCLE_MS = 2000;
/** Writes close together (a bulk delete, an import) make one publication. */
export const DELAI_APRES_ECRITURE_MS = 150;

export type Commandes = Pick<
  typeof commandes,
  | "demarrerServeurWifi"
  | "arreterServeurWifi"
  | "etatServeurWifi"
  | "publierSnapshot"
  | "tirerMutations"
  | "revoquerSessionWifi"
  | "serveurWifiDisponible"
  | "publicationsPartielles"
>;

/** What a cycle brought in, for the screens that show it. */
export interface Apports {
  fiches: number;
  comptes: boolean;
  invitations: boolean;
}

export interface OptionsPartage {
  commandes?: Commandes;
  /** The profile in memory, sent while none is stored. */
  structure?: () => Structure | undefined;
  /** After a cycle that changed the store: reload lists, recount, reload accounts. */
  surApports?: (apports: Apports) => void;
  /** Where the devices' writes made on a changed or deleted record wait for the owner. */
  conflits?: { ajouter(conflits: readonly Conflit[]): void };
  minuteur?: { setInterval: typeof setInterval; clearInterval: typeof clearInterval; setTimeout: typeof setTimeout };
}

export class PartageWifi {
  private etatCourant: EtatLan = etatLanParDefaut();
  private readonly ecoutes = new Set<(etat: EtatLan) => void>();
  private readonly commandes: Commandes;
  private enCours: Promise<void> | null = null;
  /** The whole copy is due: at start, and when a publication of changes failed. */
  private aPublier = true;
  private readonly changements = new ChangementsEnAttente();
  private intervalle: ReturnType<typeof setInterval> | undefined;
  private differe: ReturnType<typeof setTimeout> | undefined;
  private readonly finEcoute: () => void;

  constructor(private readonly options: OptionsPartage = {}) {
    this.commandes = options.commandes ?? commandes;
    this.finEcoute = ecouterEcritures((tables, cles) => {
      if (this.changements.noter(tables, cles) && this.etatCourant.actif) this.planifier();
    });
  }

  get etat(): EtatLan {
    return this.etatCourant;
  }

  abonner(ecoute: (etat: EtatLan) => void): () => void {
    this.ecoutes.add(ecoute);
    return () => this.ecoutes.delete(ecoute);
  }

  /** At start: a server still running in this host process shows as active. */
  async lireEtat(): Promise<void> {
    if (!this.commandes.serveurWifiDisponible()) return;
    this.remplacer(await this.commandes.etatServeurWifi());
  }

  /** The start/stop button; answers the message to show. */
  async basculerPartageWifi(utilisateur: string): Promise<string> {
    if (!this.commandes.serveurWifiDisponible()) return MESSAGE_SANS_HOTE;
    try {
      if (this.etatCourant.actif) {
        // Writes accepted by the server and not yet pulled would wait for the next start.
        await this.appliquerMutationsWifi();
        await this.commandes.arreterServeurWifi();
        this.remplacer(etatLanParDefaut());
        await ajouterJournal(utilisateur, "ARRET_WIFI_LOCAL", "serveur_lan", "arrete");
        return MESSAGE_ARRET;
      }
      this.aPublier = false;
      this.changements.prendre(); // what the whole copy read next holds
      const etat = await this.commandes.demarrerServeurWifi(await construireSnapshot(this.options.structure?.()));
      this.remplacer(etat);
      await ajouterJournal(utilisateur, "DEMARRAGE_WIFI_LOCAL", etat.url_base, "actif");
      return messageDemarrage(etat.url_base);
    } catch (e) {
      this.aPublier = true;
      return messageEchecBascule(texteErreur(e));
    }
  }

  async revoquerAppareil(token: string, libelle: string, utilisateur: string): Promise<string> {
    await this.commandes.revoquerSessionWifi(token);
    await ajouterJournal(utilisateur, "REVOCATION_APPAREIL_WIFI", libelle, token.slice(0, 10));
    this.remplacer({ ...this.etatCourant, sessions: this.etatCourant.sessions.filter((s) => s.token !== token) });
    return messageAppareilRevoque(libelle);
  }

  /** One pull-and-apply cycle; a call while one runs waits for it instead of overlapping. */
  appliquerMutationsWifi(): Promise<void> {
    if (!this.etatCourant.actif || !this.commandes.serveurWifiDisponible()) return Promise.resolve();
    this.enCours ??= this.unCycle()
      .catch(() => undefined)
      .finally(() => {
        this.enCours = null;
      });
    return this.enCours;
  }

  /** Stops the timers and the write listener (the server itself keeps running). */
  fermer(): void {
    this.finEcoute();
    this.arreterMinuteur();
    clearTimeout(this.differe);
  }

  private async unCycle(): Promise<void> {
    const tirage = await this.commandes.tirerMutations();
    const apports: Apports = { fiches: 0, comptes: false, invitations: false };
    const tirees = await appliquerMutationsTirees(tirage.mutations, async () =>
      emetteurDepuisProfil(this.options.structure?.() ?? (await chargerProfil())),
    );
    apports.fiches = tirees.appliquees;
    // The server shows each of these writes as it took it: what this store made of it
    // (applied, refused, set aside) goes back with the next publication.
    for (const m of tirage.mutations) {
      const { table, id } = cleMutation(m);
      this.changements.noterFiche(table, id);
    }
    (this.options.conflits ?? fileConflits).ajouter(tirees.conflits);

    // Each read-merge-write is one transaction: an account revoked or an invitation
    // created here meanwhile is never overwritten by the server's older copy.
    if (Array.isArray(tirage.comptes_maj) && tirage.comptes_maj.length > 0) {
      const recus = tirage.comptes_maj;
      apports.comptes = await dansTransaction(["comptes"], async (tx) => {
        const magasin = tx.objectStore("comptes");
        const changes = comptesAMettreAJour((await magasin.getAll()) as Compte[], recus);
        for (const compte of changes) await magasin.put({ ...compte });
        return changes.length > 0;
      });
    }
    if (Array.isArray(tirage.invitations_maj)) {
      const recues = tirage.invitations_maj;
      apports.invitations = await dansTransaction(["meta"], async (tx) => {
        const meta = tx.objectStore("meta");
        const stockees = ((await meta.get(CLE_INVITATIONS)) as { valeur?: unknown } | undefined)?.valeur;
        const fusion = fusionnerInvitations(Array.isArray(stockees) ? stockees : [], recues);
        if (fusion) await meta.put({ cle: CLE_INVITATIONS, valeur: fusion });
        return fusion !== null;
      });
    }
    if (apports.fiches > 0 || apports.comptes || apports.invitations) this.options.surApports?.(apports);

    const sessions = lireSessions(tirage.sessions);
    const revision = Number.isInteger(tirage.revision) ? (tirage.revision as number) : this.etatCourant.revision;
    if (sessions && JSON.stringify(sessions) !== JSON.stringify(this.etatCourant.sessions)) {
      this.remplacer({ ...this.etatCourant, sessions, revision });
    } else {
      this.etatCourant = { ...this.etatCourant, revision };
    }

    await this.publier();
  }

  /**
   * Changes are taken before the store is read: a commit landing meanwhile may or may
   * not be in this read, and is in the next publication either way (sent twice at worst,
   * never lost).
   */
  private async publier(): Promise<void> {
    if (!this.aPublier && this.changements.vide) return;
    const entiere = this.aPublier || this.changements.entier || !this.commandes.publicationsPartielles();
    this.aPublier = false;
    const lot = this.changements.prendre();
    const structure = this.options.structure?.();
    try {
      const texte = entiere ? await construireSnapshot(structure) : await construirePublication(lot, structure);
      const publication = await this.commandes.publierSnapshot(texte);
      this.etatCourant = { ...this.etatCourant, revision: publication.revision };
    } catch (e) {
      this.aPublier = true;
      throw e;
    }
  }

  private remplacer(etat: EtatLan): void {
    this.etatCourant = etat;
    if (etat.actif) this.demarrerMinuteur();
    else this.arreterMinuteur();
    for (const ecoute of this.ecoutes) ecoute(etat);
  }

  private planifier(): void {
    const m = this.options.minuteur ?? globalThis;
    clearTimeout(this.differe);
    this.differe = m.setTimeout(() => void this.appliquerMutationsWifi(), DELAI_APRES_ECRITURE_MS);
  }

  private demarrerMinuteur(): void {
    if (this.intervalle !== undefined) return;
    const m = this.options.minuteur ?? globalThis;
    this.intervalle = m.setInterval(() => void this.appliquerMutationsWifi(), PERIODE_CYCLE_MS);
  }

  private arreterMinuteur(): void {
    if (this.intervalle === undefined) return;
    (this.options.minuteur ?? globalThis).clearInterval(this.intervalle);
    this.intervalle = undefined;
  }
}
