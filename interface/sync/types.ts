/** A record as it travels between machines: any fields, with its identifier. */
export type FicheEchangee = Readonly<Record<string, unknown>> & { readonly id: string };

/**
 * "paquet" for a packet import, "wifi" for a LAN write refused with 409 (on the device),
 * "appareil" for a device's write the principal found made on a record it has changed
 * or deleted since.
 */
export type SourceConflit = "paquet" | "wifi" | "appareil";

export type ChoixConflit = "local" | "distant";

/** Two versions of one record changed in parallel, waiting for the user's choice. */
export interface Conflit {
  readonly table: string;
  readonly id: string;
  readonly local: FicheEchangee;
  /** The packet's record, or the principal's for a LAN conflict. */
  readonly distant: FicheEchangee;
  readonly source: SourceConflit;
  /** The side whose record is deleted: its record is then the identifier alone. */
  readonly supprime?: "local" | "distant";
  /** The device the other version comes from, when its source knows it ("awa (iPhone / iPad)"). */
  readonly origine?: string;
}

/** What one table's merge does: records to add, records that replace local ones, conflicts. */
export interface ResultatFusion {
  ajoutes: FicheEchangee[];
  remplaces: FicheEchangee[];
  conflits: Conflit[];
}
