import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { fermerBase } from "../stockage/base";

/** Gives each test an empty database of its own. */
export async function nouvelleBaseDeTest(): Promise<void> {
  await fermerBase();
  globalThis.indexedDB = new IDBFactory();
}
