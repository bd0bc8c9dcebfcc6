// A secondary device's side of the exchange: the snapshot it works on, the writes it
// sends, the queue of writes made while the principal was out of reach and their replay.
// Queued writes belong to the person who made them and are replayed only under their
// session; a write made while older ones wait goes behind them, never ahead.
// What it gives and takes is in contratClient.ts, the session token in jetonSession.ts.
// Over 300 lines on purpose: sending, queueing, replaying and settling conflicts share the
// queue's one ordering rule and its state, and are read and tested together.
import { nouvelUuid } from "../../core/stockage/identifiants";
import { horloge } from "../../core/stockage/horloge";
import { ApiWifi, type ReponseEcriture } from "./api";
import type { Changement, ConflitWifi, EtatClient, FileConflits, ResultatEnvoi } from "./contratClient";
import { FileHorsLigne } from "./fileHorsLigne";
import { JetonSession, magasinJetonsParDefaut, type MagasinJetons } from "./jetonSession";
import { appliquerChangements } from "./changements";
import {
  idMutation,
  tablesAvecFile,
  tablesRecues,
  type MutationEnFile,
  type MutationWifi,
  type Tables,
} from "./mutation";

export const MESSAGE_HORS_LIGNE =
  "Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.";
export const MESSAGE_CONFLIT = "Conflit de version détecté (HTTP 409) : choisissez la version à conserver.";
export const MESSAGE_DECONNEXION = "Vous avez été déconnecté de l'équipe.";

interface Dependances {
  api?: ApiWifi;
  file?: FileHorsLigne;
  conflits: FileConflits;
  jetons?: MagasinJetons | null;
}

export class ClientWifi {
  private readonly api: ApiWifi;
  private readonly file: FileHorsLigne;
  private readonly conflits: FileConflits;
  private readonly jeton: JetonSession;
  private etiquette: string | null = null;
  /** The server's tables as last read, without the queue; `curseur` names that state. */
  private recues: Tables = tablesRecues({});
  private curseur: string | null = null;
  private vidage: Promise<void> | null = null;
  private readonly ecoutes = new Set<(etat: EtatClient) => void>();
  private etatCourant: EtatClient;

  constructor(dependances: Dependances) {
    this.api = dependances.api ?? new ApiWifi();
    this.file = dependances.file ?? new FileHorsLigne();
    this.conflits = dependances.conflits;
    this.jeton = new JetonSession(dependances.jetons === undefined ? magasinJetonsParDefaut() : dependances.jetons);
    this.etatCourant = {
      token: this.jeton.lire(),
      compte: null,
      structure: undefined,
      tables: this.recues,
      enLigne: true,
      enAttente: 0,
      message: "",
      revision: 0,
    };
  }

  get etat(): EtatClient {
    return this.etatCourant;
  }

  abonner(ecoute: (etat: EtatClient) => void): () => void {
    this.ecoutes.add(ecoute);
    return () => this.ecoutes.delete(ecoute);
  }

  private get identifiant(): string {
    return String(this.etatCourant.compte?.identifiant ?? "");
  }

  private maFile(): MutationEnFile[] {
    return this.identifiant === "" ? [] : this.file.de(this.identifiant);
  }

  /** A successful sign-in: the token is kept for the tab's life. */
  adopterConnexion(token: string, compte: Record<string, unknown>, structure: unknown): void {
    this.jeton.garder(token);
    this.oublierCopie();
    this.changer({
      token,
      compte,
      structure,
      message: "",
      enAttente: this.file.de(String(compte.identifiant ?? "")).length,
    });
  }

  /**
   * Reads what changed since the last read (the whole snapshot the first time, or when
   * the server can no longer tell) and adopts it; an unchanged one is not parsed again.
   */
  async rafraichirSnapshot(): Promise<void> {
    const token = this.etatCourant.token;
    if (!token) return;
    const lu = await this.api.lireSnapshotWifi(token, this.etiquette, this.curseur);
    if (lu.revoque) return this.oublier(lu.erreur ?? "Votre session a été révoquée ou a expiré.");
    if (!lu.ok) return this.changer({ enLigne: false });
    if (lu.inchange) return this.changer({ enLigne: true });
    if (lu.tables !== undefined) this.recues = tablesRecues(lu.tables);
    else if (lu.changements !== undefined) this.recues = appliquerChangements(this.recues, lu.changements);
    this.etiquette = lu.etiquette ?? null;
    this.curseur = typeof lu.curseur === "string" ? lu.curseur : null;
    const compte = lu.compte ?? this.etatCourant.compte;
    const modifs: Partial<EtatClient> = {
      enLigne: true,
      compte,
      structure: lu.structure ?? this.etatCourant.structure,
    };
    if (lu.tables !== undefined || lu.changements !== undefined) {
      const file = this.file.de(String(compte?.identifiant ?? ""));
      modifs.tables = tablesAvecFile(this.recues, file);
      modifs.enAttente = file.length;
      modifs.revision = this.etatCourant.revision + 1;
    }
    this.changer(modifs);
  }

  /**
   * The module workspace's writes, in place of the record store. A bulk action passes
   * `rafraichir: false` for each write and reads the snapshot once after its loop.
   */
  async envoyerMutationExterne(changement: Changement, { rafraichir = true } = {}): Promise<ResultatEnvoi> {
    if (!this.etatCourant.token || !this.etatCourant.compte) return { ok: false, message: "Session Wi-Fi non active." };
    const { base_version, ...record } = changement.record;
    const mutation: MutationEnFile = {
      // A delete is a new operation each time: the server would take a reused id for a replay.
      op_uuid: changement.type === "upsert" && typeof record.op_uuid === "string" ? record.op_uuid : nouvelUuid(),
      type: changement.type,
      table: changement.table,
      cree_le: horloge.maintenantIso(),
      identifiant: this.identifiant,
      ...(changement.type === "upsert"
        ? { record, ...(typeof base_version === "number" ? { base_version } : {}) }
        : { id: String(record.id ?? "") }),
    };
    return this.transmettre(mutation, rafraichir);
  }

  /** A write of the pieces (draft, issue request, payment): a new operation, sent like a record's. */
  envoyerOperation(operation: Omit<MutationWifi, "op_uuid" | "cree_le">): Promise<ResultatEnvoi> {
    if (!this.etatCourant.token || !this.etatCourant.compte)
      return Promise.resolve({ ok: false, message: "Session Wi-Fi non active." });
    return this.transmettre(
      { ...operation, op_uuid: nouvelUuid(), cree_le: horloge.maintenantIso(), identifiant: this.identifiant },
      true,
    );
  }

  private async transmettre(mutation: MutationEnFile, rafraichir: boolean): Promise<ResultatEnvoi> {
    const token = this.etatCourant.token!;
    // Older writes wait: this one goes behind them and the queue is sent in order.
    if (this.maFile().length > 0) {
      this.mettreEnFile(mutation);
      // A replay already running read the queue before this write joined it.
      await this.viderFileHorsLigne();
      if (this.etatCourant.enLigne && this.enFile(mutation)) await this.viderFileHorsLigne();
      return this.enFile(mutation)
        ? { ok: true, horsLigne: true, record: mutation.record, message: MESSAGE_HORS_LIGNE }
        : { ok: true, record: mutation.record };
    }

    const reponse = await this.api.posterMutation(token, mutation, false);
    if (reponse.revoque) {
      this.oublier(reponse.erreur ?? "Session révoquée ou expirée par le Propriétaire.");
      return { ok: false, message: reponse.erreur };
    }
    if (reponse.horsLigne) {
      this.mettreEnFile(mutation);
      return { ok: true, horsLigne: true, record: mutation.record, message: MESSAGE_HORS_LIGNE };
    }
    if (this.signalerConflit(mutation, reponse)) return { ok: false, conflit: true, message: MESSAGE_CONFLIT };
    if (reponse.ok) {
      this.changer({ enLigne: true });
      if (rafraichir) await this.rafraichirSnapshot();
      return { ok: true, record: reponse.record ?? mutation.record };
    }
    return { ok: false, message: reponse.erreur ?? "Action refusée par l'appareil maître." };
  }

  /** Sends the signed-in person's queued writes in order; one replay at a time. */
  viderFileHorsLigne(): Promise<void> {
    this.vidage ??= this.unVidage().finally(() => {
      this.vidage = null;
    });
    return this.vidage;
  }

  /** The periodic exchange: the queue first, else a read. */
  echanger(): Promise<void> {
    return this.maFile().length > 0 ? this.viderFileHorsLigne() : this.rafraichirSnapshot();
  }

  /**
   * The person's own sign-out. Their waiting writes are sent first, so that none is left
   * readable on this device; answers how many could not be sent, and then signs out only
   * when told to `abandonner` them, which removes them from the device first.
   */
  async deconnexionVolontaire(abandonner = false): Promise<number> {
    if (this.maFile().length > 0) await this.viderFileHorsLigne();
    const restantes = this.maFile();
    if (restantes.length > 0 && !abandonner) return restantes.length;
    this.file.retirer(restantes.map((m) => m.op_uuid));
    await this.deconnecter();
    return 0;
  }

  /** Sign-out: the server is told, the token, account and tables forgotten; the queue stays. */
  async deconnecter(message = MESSAGE_DECONNEXION): Promise<void> {
    const token = this.etatCourant.token;
    this.oublier(message);
    if (token) await this.api.deconnecterWifi(token);
  }

  private async unVidage(): Promise<void> {
    const token = this.etatCourant.token;
    const file = this.maFile();
    if (!token || file.length === 0) return;
    const faites: string[] = [];
    let reseauPerdu = false;
    let refus = "";
    for (const mutation of file) {
      // A record in conflict keeps its later writes until the user has chosen.
      if (mutation.type === "upsert" && this.conflits.enAttente(mutation.table, idMutation(mutation))) continue;
      const reponse: ReponseEcriture = await this.api.posterMutation(token, mutation, false);
      if (reponse.revoque) {
        this.file.retirer(faites);
        return this.oublier(reponse.erreur ?? "Session révoquée ou expirée.");
      }
      if (reponse.horsLigne) {
        reseauPerdu = true;
        break;
      }
      if (!this.signalerConflit(mutation, reponse) && !reponse.ok && !reponse.conflit) {
        refus = `Opération en attente refusée par l'appareil maître : ${reponse.erreur ?? "motif inconnu."}`;
      }
      faites.push(mutation.op_uuid);
    }
    this.file.retirer(faites);
    this.changer({ enLigne: !reseauPerdu, ...this.avecFile(), ...(refus ? { message: refus } : {}) });
    if (!reseauPerdu) await this.rafraichirSnapshot();
  }

  /**
   * The user's choice in the conflict dialog. Keeping this device's version sends it
   * over the principal's; the record's writes that waited behind the conflict then go
   * on from there. Taking the principal's version drops them.
   */
  async resoudreConflit(conflit: ConflitWifi, choix: "local" | "distant"): Promise<void> {
    const token = this.etatCourant.token;
    const attente = this.maFile().filter((m) => m.table === conflit.table && idMutation(m) === conflit.id);
    if (choix === "local" && token) {
      // A register's record counts its versions in `version_enregistrement`, a piece in `version`.
      const versionDistante = Number(conflit.distant.version_enregistrement ?? conflit.distant.version ?? 1) || 1;
      // A record deleted on the principal is restored as a new one: it has no base there.
      const { base_version: _base, ...sansBase } = conflit.mutation;
      const renvoi = conflit.supprime === "distant" ? sansBase : { ...sansBase, base_version: versionDistante };
      const reponse = await this.api.posterMutation(
        token,
        { ...renvoi, op_uuid: nouvelUuid(), cree_le: horloge.maintenantIso() },
        true,
      );
      if (reponse.revoque) return this.oublier(reponse.erreur ?? "Session révoquée ou expirée.");
      if (reponse.horsLigne) {
        this.mettreEnFile(renvoi);
        return;
      }
      const version = Number(reponse.record?.version_enregistrement ?? reponse.record?.version ?? versionDistante + 1);
      for (const m of attente) if (m.type === "upsert") this.file.ajouter({ ...m, base_version: version });
    } else {
      this.file.retirer(attente.filter((m) => m.type === "upsert").map((m) => m.op_uuid));
    }
    this.changer(this.avecFile());
    await this.rafraichirSnapshot();
  }

  /**
   * "Reporter": the write goes back to the head of the queue, unchanged. It waits there,
   * skipped by the replays while its conflict is set aside, and meets its conflict again
   * after a reload.
   */
  reporterConflit(conflit: ConflitWifi): void {
    this.file.remettreEnTete(conflit.mutation);
    this.changer(this.avecFile());
  }

  /** The conflict reopened: its write leaves the queue, the dialog holds it until the user chooses. */
  reprendreConflit(conflit: ConflitWifi): void {
    this.file.retirer([conflit.mutation.op_uuid]);
    this.changer(this.avecFile());
  }

  private enFile(mutation: MutationEnFile): boolean {
    return this.maFile().some((m) => m.op_uuid === mutation.op_uuid);
  }

  private mettreEnFile(mutation: MutationEnFile): void {
    this.file.ajouter(mutation);
    this.changer({ enLigne: false, ...this.avecFile() });
  }

  /**
   * What shows once the queue changed: the tables last read with the writes still
   * queued laid over them. A write that left the queue (sent, dropped for the
   * principal's version, held by the conflict dialog) shows no more, even when the
   * server's copy has not changed since the last read.
   */
  private avecFile(): Partial<EtatClient> {
    const file = this.maFile();
    return {
      tables: tablesAvecFile(this.recues, file),
      enAttente: file.length,
      revision: this.etatCourant.revision + 1,
    };
  }

  /** Queues the conflict a 409 tells of an upsert, on a changed or a deleted record; answers whether it did. */
  private signalerConflit(mutation: MutationEnFile, reponse: ReponseEcriture): boolean {
    if (!reponse.conflit || mutation.type !== "upsert" || !(reponse.current || reponse.supprime)) return false;
    const id = idMutation(mutation);
    this.conflits.ajouter({
      table: mutation.table,
      id,
      local: { ...mutation.record, id },
      distant: { ...reponse.current, id },
      source: "wifi",
      ...(reponse.current ? {} : { supprime: "distant" as const }),
      mutation,
    });
    return true;
  }

  private oublier(message: string): void {
    this.jeton.oublier();
    this.oublierCopie();
    this.changer({
      token: null,
      compte: null,
      tables: this.recues,
      message,
      revision: this.etatCourant.revision + 1,
    });
  }

  private oublierCopie(): void {
    this.etiquette = null;
    this.curseur = null;
    this.recues = tablesRecues({});
  }

  private changer(modifs: Partial<EtatClient>): void {
    // The exchange every four seconds mostly confirms what is shown: nothing to redraw then.
    const cles = Object.keys(modifs) as (keyof EtatClient)[];
    if (cles.every((cle) => Object.is(modifs[cle], this.etatCourant[cle]))) return;
    this.etatCourant = { ...this.etatCourant, ...modifs };
    for (const ecoute of this.ecoutes) ecoute(this.etatCourant);
  }
}
