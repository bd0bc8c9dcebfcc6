/** The screens off the start path: each one's code loads when it is first opened. */
import { differe } from "../../ui/differe/differe";

const ecran = (nom: string) => `l'écran ${nom}`;

export const EspaceModule = differe(
  () => import("../../workspace/EspaceModule").then((m) => m.EspaceModule),
  "le registre",
);
export const EcranPieces = differe(
  () => import("./pieces/EcranPieces").then((m) => m.EcranPieces),
  ecran("Devis & Factures"),
);
export const EcranParametres = differe(
  () => import("./parametres/EcranParametres").then((m) => m.EcranParametres),
  ecran("Paramètres"),
);
export const EcranEquipePrincipal = differe(
  () => import("./equipe/EcranEquipePrincipal").then((m) => m.EcranEquipePrincipal),
  ecran("Équipe"),
);
export const EcranJournal = differe(
  () => import("./journal/EcranJournal").then((m) => m.EcranJournal),
  ecran("Journal"),
);
export const EcranFormation = differe(
  () => import("./formation/EcranFormation").then((m) => m.EcranFormation),
  ecran("Formation"),
);
export const EcranAide = differe(() => import("./aide/EcranAide").then((m) => m.EcranAide), ecran("Aide"));
export const EcranAPropos = differe(
  () => import("./apropos/EcranAPropos").then((m) => m.EcranAPropos),
  ecran("À propos"),
);
