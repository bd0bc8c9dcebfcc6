// Application identity, shown in titles and sent with LAN snapshots and backups.
export const APPLICATION = {
  nom: "ZIVARO Orbelle Pro",
  finalite:
    "Pilotez hors ligne votre activité de développeur freelance : devis & projets (sites vitrines, apps mobiles légères, chatbots WhatsApp), offres, hébergements/API, clients PME et facturation.",
  identifiantPaquet: "com.zivaro.orbelle",
  version: "1.0.1",
} as const;
