import type { SessionWifi } from "../etatLan";

/** The label a device goes by in the journal, the messages and the conflict dialog. */
export function libelleAppareil(s: Pick<SessionWifi, "identifiant" | "device_label">): string {
  const identifiant = s.identifiant ?? "";
  return s.device_label ? `${identifiant} (${s.device_label})` : identifiant;
}

/** Last activity as local time, two-digit hours, minutes and seconds. */
export function heureActivite(ms: number | undefined): string {
  if (typeof ms !== "number" || !Number.isFinite(ms)) return "—";
  return new Date(ms).toLocaleTimeString("fr-FR", { hour: "2-digit", minute: "2-digit", second: "2-digit" });
}
