import type { SessionWifi } from "../etatLan";

/** The label a device goes by in the journal and the messages. */
export function libelleAppareil(s: SessionWifi): string {
  return `${s.identifiant ?? ""} (${s.device_label ?? ""})`;
}

/** Last activity as local time, two-digit hours, minutes and seconds. */
export function heureActivite(ms: number | undefined): string {
  if (typeof ms !== "number" || !Number.isFinite(ms)) return "—";
  return new Date(ms).toLocaleTimeString("fr-FR", { hour: "2-digit", minute: "2-digit", second: "2-digit" });
}
