// LAN conflicts go to the conflict queue shown above every screen; the device's client
// settles them, keeps in its offline queue, in their order, those the user postpones and
// hands them over again when the user reopens them.
import type { FileConflits } from "../../sync/fileConflits";
import { messageResolu } from "../../sync/messages";
import { nomConflit } from "../../sync/presentationConflit";
import type { ClientWifi } from "./clientWifi";
import { estConflitWifi, type FileConflits as FileConflitsClient } from "./contratClient";

/** The client's view of the shared queue. */
export function fileConflitsPourClient(file: FileConflits): FileConflitsClient {
  return {
    ajouter: (conflit) => file.ajouter([conflit]),
    enAttente: (table, id) => {
      const { conflits, reportes } = file.lire();
      return [...conflits, ...reportes].some((c) => c.source === "wifi" && c.table === table && c.id === id);
    },
  };
}

/** Registers the client as the settler of "wifi" conflicts; returns the unregistration. */
export function brancherConflitsWifi(file: FileConflits, client: ClientWifi): () => void {
  return file.enregistrerGestion("wifi", {
    async resoudre(conflit, choix) {
      if (!estConflitWifi(conflit)) throw new Error("conflit Wi-Fi sans son écriture d'origine.");
      await client.resoudreConflit(conflit, choix);
      return { message: messageResolu(nomConflit(conflit), choix) };
    },
    reporter(conflits) {
      // Each goes back to the head of the queue: the last first keeps their order.
      for (const c of [...conflits].reverse()) if (estConflitWifi(c)) client.reporterConflit(c);
    },
    reprendre(conflits) {
      for (const c of conflits) if (estConflitWifi(c)) client.reprendreConflit(c);
    },
  });
}
