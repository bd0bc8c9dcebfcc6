// Application identity, shown in titles and sent with LAN snapshots and backups. The
// version is the interface package's own; identite.test.ts holds both to the host's header.
import { version } from "../package.json";

export const APPLICATION = {
  nom: "ZIVARO Orbelle Pro",
  finalite:
    "Pilotez hors ligne votre activité de développeur freelance : devis & projets (sites vitrines, apps mobiles légères, chatbots WhatsApp), offres, hébergements/API, clients PME et facturation.",
  identifiantPaquet: "com.zivaro.orbelle",
  /** The edition's code, in the names of backups, packets and certificates. */
  codeEdition: "ORB",
  version,
} as const;
