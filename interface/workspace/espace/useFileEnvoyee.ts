import { useEffect } from "preact/hooks";
import type { ActionEspace } from "./etatEspace";

/** "Offline, kept on this device" no longer holds once the device's queue is sent: the message goes. */
export function useFileEnvoyee(ecrituresEnAttente: number | undefined, envoyer: (action: ActionEspace) => void): void {
  useEffect(() => {
    if (ecrituresEnAttente === 0) envoyer({ type: "fileEnvoyee" });
  }, [ecrituresEnAttente]);
}
