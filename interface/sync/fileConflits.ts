// The pending conflicts, in the order found, one per table and id: those the dialog
// shows, and those "Reporter" set aside until the user reopens them.
// Each source says how its conflicts are settled, where "Reporter" sends them and how it
// takes them back: packets are settled here; LAN conflicts by the secondary-device
// client, which registers itself; the devices' writes the principal pulled are kept in
// its store while set aside, and restored from it at start.
import { texteErreur } from "../core/erreurs";
import { messageNonReporte } from "./messages";
import type { ChoixConflit, Conflit, SourceConflit } from "./types";

/** What a settlement did: its message, and the conflict rebuilt when the record changed meanwhile. */
export interface IssueResolution {
  message: string;
  /** Takes the settled conflict's place when the stored record changed since detection. */
  remplacant?: Conflit;
}

export interface GestionConflits {
  resoudre(conflit: Conflit, choix: ChoixConflit, utilisateur: string): Promise<IssueResolution>;
  /** Takes back this source's conflicts when "Reporter" sets them aside. */
  reporter?(conflits: readonly Conflit[]): void;
  /** Keeps them, when set aside, where they outlive the session; on failure they come back to the dialog. */
  garder?(conflits: readonly Conflit[]): Promise<void>;
  /** Hands them over again when the user reopens them. */
  reprendre?(conflits: readonly Conflit[]): void;
}

export interface EtatFile {
  /** Shown by the dialog, the first one on top. */
  readonly conflits: readonly Conflit[];
  /** Set aside by "Reporter": the header counts them and reopens them. */
  readonly reportes: readonly Conflit[];
  /** The last settlement's message, shown while conflicts remain. */
  readonly message: string;
  /** A settlement is running: every action waits for it. */
  readonly occupe: boolean;
}

const cle = (c: Conflit) => `${c.table}|${c.id}`;

/** `avant` then `apres`, one per record: a later copy takes the earlier one's place. */
function fusionner(avant: readonly Conflit[], apres: readonly Conflit[]): Conflit[] {
  const conflits = [...avant];
  for (const conflit of apres) {
    const i = conflits.findIndex((c) => cle(c) === cle(conflit));
    if (i >= 0) conflits[i] = conflit;
    else conflits.push(conflit);
  }
  return conflits;
}

export class FileConflits {
  private etat: EtatFile = { conflits: [], reportes: [], message: "", occupe: false };
  private readonly gestions = new Map<SourceConflit, GestionConflits>();
  private readonly ecouteurs = new Set<(etat: EtatFile) => void>();
  private readonly annonces = new Set<(message: string) => void>();

  lire(): EtatFile {
    return this.etat;
  }

  /** Called at every change of the queue; returns the unsubscription. */
  abonner(ecouteur: (etat: EtatFile) => void): () => void {
    this.ecouteurs.add(ecouteur);
    return () => this.ecouteurs.delete(ecouteur);
  }

  /** Called with each settlement's message, for the screen that shows the messages. */
  surMessage(ecouteur: (message: string) => void): () => void {
    this.annonces.add(ecouteur);
    return () => this.annonces.delete(ecouteur);
  }

  /** Registers how a source's conflicts are settled; returns the unregistration. */
  enregistrerGestion(source: SourceConflit, gestion: GestionConflits): () => void {
    this.gestions.set(source, gestion);
    return () => {
      if (this.gestions.get(source) === gestion) this.gestions.delete(source);
    };
  }

  /**
   * Appends conflicts; one already waiting for the same record takes the newer copies
   * in its place, so that finding the same conflict again does not queue it twice. One
   * found again after "Reporter" is shown again.
   */
  ajouter(nouveaux: readonly Conflit[]): void {
    if (nouveaux.length === 0) return;
    const retrouves = new Set(nouveaux.map(cle));
    this.changer({
      conflits: fusionner(this.etat.conflits, nouveaux),
      reportes: this.etat.reportes.filter((c) => !retrouves.has(cle(c))),
      message: this.etat.conflits.length === 0 ? "" : this.etat.message,
    });
  }

  /**
   * Settles the first conflict with its source's handler. The queue may have moved
   * while the write ran (a new import): only that conflict is removed or rebuilt.
   */
  async resoudrePremier(choix: ChoixConflit, utilisateur: string): Promise<void> {
    const conflit = this.etat.conflits[0];
    if (!conflit || this.etat.occupe) return;
    this.changer({ occupe: true });
    let issue: IssueResolution | null = null;
    let message: string;
    try {
      const gestion = this.gestions.get(conflit.source);
      if (!gestion) throw new Error("aucun gestionnaire pour ce type de conflit.");
      issue = await gestion.resoudre(conflit, choix, utilisateur);
      message = issue.message;
    } catch (erreur) {
      message = `Résolution impossible : ${texteErreur(erreur)}`;
    }
    const remplacant = issue?.remplacant;
    const conflits = issue
      ? this.etat.conflits.flatMap((c) => (c !== conflit ? [c] : remplacant ? [remplacant] : []))
      : this.etat.conflits;
    this.changer({ conflits, message, occupe: false });
    this.annoncer(message);
  }

  /**
   * "Reporter": closes the dialog and leaves every record as it is; the conflicts wait
   * aside, and each source takes back its own meanwhile (a LAN write returns to the
   * device's offline queue, which keeps it across a reload; a device's write the principal
   * pulled is kept in its store). Ignored while a settlement runs. Resolves once the
   * sources kept them, or gave back those they could not.
   */
  async reporter(): Promise<void> {
    if (this.etat.occupe || this.etat.conflits.length === 0) return;
    const conflits = this.etat.conflits;
    this.changer({ conflits: [], reportes: fusionner(this.etat.reportes, conflits), message: "" });
    await this.confier(conflits, "reporter");
  }

  /**
   * Conflicts set aside in an earlier session, read back from where their source kept
   * them; one already pending in this session is the newer copy and stays.
   */
  restaurer(reportes: readonly Conflit[]): void {
    const connus = new Set([...this.etat.conflits, ...this.etat.reportes].map(cle));
    const retrouves = reportes.filter((c) => !connus.has(cle(c)));
    if (retrouves.length > 0) this.changer({ reportes: fusionner(this.etat.reportes, retrouves) });
  }

  /** Shows again the conflicts set aside, after any the dialog shows; their sources hand them over. */
  rouvrir(): void {
    if (this.etat.occupe || this.etat.reportes.length === 0) return;
    const reportes = this.etat.reportes;
    void this.confier(reportes, "reprendre");
    this.changer({ conflits: fusionner(this.etat.conflits, reportes), reportes: [] });
  }

  private async confier(conflits: readonly Conflit[], action: "reporter" | "reprendre"): Promise<void> {
    const gardes: Promise<void>[] = [];
    for (const [source, gestion] of this.gestions) {
      const siens = conflits.filter((c) => c.source === source);
      if (siens.length === 0) continue;
      gestion[action]?.(siens);
      if (action === "reporter" && gestion.garder)
        gardes.push(gestion.garder(siens).catch((e: unknown) => this.nonGardes(siens, e)));
    }
    await Promise.all(gardes);
  }

  /** Conflicts their source could not keep aside come back to the dialog, with the reason. */
  private nonGardes(conflits: readonly Conflit[], erreur: unknown): void {
    const cles = new Set(conflits.map(cle));
    const encore = this.etat.reportes.filter((c) => cles.has(cle(c)));
    if (encore.length === 0) return;
    this.changer({
      conflits: fusionner(this.etat.conflits, encore),
      reportes: this.etat.reportes.filter((c) => !cles.has(cle(c))),
      message: messageNonReporte(texteErreur(erreur)),
    });
  }

  private annoncer(message: string): void {
    for (const annonce of this.annonces) annonce(message);
  }

  private changer(partiel: Partial<EtatFile>): void {
    this.etat = { ...this.etat, ...partiel };
    for (const ecouteur of this.ecouteurs) ecouteur(this.etat);
  }
}
