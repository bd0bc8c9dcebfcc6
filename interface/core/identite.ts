// Application identity, shown in titles and sent with LAN snapshots and backups. The
// version is the interface package's own; identite.test.ts holds both to the host's header.
import { version } from "../package.json";

export const APPLICATION = {
  nom: "ZIVARO Orbelle Pro",
  finalite:
    "Pilotez hors ligne votre activité de développeur freelance : devis & projets (sites vitrines, apps mobiles légères, chatbots WhatsApp), offres, hébergements/API, clients PME et facturation.",
  identifiantPaquet: "com.zivaro.orbelle",
  version,
} as const;

/** The edition's short code, in file names (packets, backups) and certificate references. */
export const CODE_EDITION = "ORB";
