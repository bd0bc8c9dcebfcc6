/**
 * A moment as file names carry it, readable and sorting in time order, then the
 * milliseconds since 1970 so that two files of the same second keep apart:
 * 2026-12-14_23-18-52-1796098694555.
 */
export function horodatageFichier(instantMs: number): string {
  const d = new Date(instantMs);
  const deux = (n: number) => String(n).padStart(2, "0");
  const jour = `${d.getFullYear()}-${deux(d.getMonth() + 1)}-${deux(d.getDate())}`;
  return `${jour}_${deux(d.getHours())}-${deux(d.getMinutes())}-${deux(d.getSeconds())}-${instantMs}`;
}
