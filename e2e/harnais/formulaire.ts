// Mounts the record form alone for the projects register; this page stands in for the list view:
// it keeps the protection flag, records what the form reports and can hold a save until released.
// Preact is the interface's own copy: this folder has no node_modules of its own.
import { h, render } from "../../interface/node_modules/preact";
import { useRef, useState } from "../../interface/node_modules/preact/hooks";
import "../../interface/assets/styles/principal.css";
import "../../interface/assets/styles/coquille.css";
import { moduleParId } from "../../interface/core/catalogue";
import type { Fiche } from "../../interface/core/stockage";
import { FormulaireFiche } from "../../interface/workspace/formulaire/FormulaireFiche";

interface Options {
  fiche?: Fiche | null;
  formation?: boolean;
  telephone?: boolean;
  ralenti?: boolean;
  /** The save path throws this message instead of saving. */
  rejet?: string;
}

const journal = { appels: 0, enregistrees: [] as Fiche[], messages: [] as string[], sale: false };
let enAttente: (() => void)[] = [];
let retourExterne: () => void = () => undefined;

function Harnais({ options }: { options: Options }) {
  const [ouvert, setOuvert] = useState(true);
  const [protection, setProtection] = useState(false);
  const sale = useRef(false);
  const fermer = (force: boolean) => {
    if (!force && sale.current) return setProtection(true);
    sale.current = false;
    setOuvert(false);
  };
  retourExterne = () => fermer(false);
  if (!ouvert) {
    return h(
      "section",
      { "aria-label": "Liste" },
      h("p", { id: "message-liste" }, journal.messages.at(-1) ?? "Liste"),
      h("button", { type: "button", onClick: () => setOuvert(true) }, "Nouveau"),
    );
  }
  return h(FormulaireFiche, {
    module: moduleParId("module1"),
    fiche: options.fiche ?? null,
    formation: options.formation ?? false,
    devise: "FCFA",
    telephone: options.telephone ?? false,
    protectionOuverte: protection,
    onProtection: setProtection,
    onSale: (s) => {
      sale.current = s;
      journal.sale = s;
    },
    onFermer: fermer,
    enregistrer: async (fiche) => {
      journal.appels++;
      if (options.ralenti) await new Promise<void>((r) => enAttente.push(r));
      if (options.rejet) throw new Error(options.rejet);
      const stockee = { ...fiche, version_enregistrement: fiche.version_enregistrement + 1 };
      journal.enregistrees.push(stockee);
      return { ok: true, fiche: stockee };
    },
    onEnregistre: (_fiche, message) => {
      journal.messages.push(message);
      setOuvert(false);
    },
    onEchec: (message) => void journal.messages.push(message),
    onEntrainer: () => void journal.messages.push("formation demandée"),
  });
}

const api = {
  monter(options: Options = {}) {
    const racine = document.getElementById("root")!;
    render(null, racine);
    render(h(Harnais, { options }), racine);
  },
  oublierBrouillons: () => localStorage.clear(),
  retour: () => retourExterne(),
  liberer() {
    enAttente.forEach((r) => r());
    enAttente = [];
  },
  journal: () => journal,
};
export type ApiFormulaire = typeof api;

(window as unknown as { zivaroFormulaire: ApiFormulaire }).zivaroFormulaire = api;
document.body.dataset.pret = "oui";
