/** The conflicts dialog, whose code loads only once a conflict waits: most sessions never see one. */
import { differe } from "../ui/differe/differe";
import { fileConflits } from "./conflits";
import type { PropsModaleConflitsSync } from "./ModaleConflitsSync";
import { useFileConflits } from "./useFileConflits";

const ModaleConflitsSync = differe(
  () => import("./ModaleConflitsSync").then((m) => m.ModaleConflitsSync),
  "la résolution des conflits",
);

export function ModaleConflitsDifferee(p: PropsModaleConflitsSync) {
  const { conflits } = useFileConflits(p.file ?? fileConflits);
  return conflits.length > 0 ? <ModaleConflitsSync {...p} /> : null;
}
