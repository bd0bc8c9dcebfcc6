/** "Relancer le client" (WhatsApp) and "Facturer le renouvellement" (a draft invoice in the pieces store). */
import { useState } from "preact/hooks";
import { clients } from "../../../core/catalogue/clients";
import { texteErreur } from "../../../core/erreurs";
import { factureDepuisHebergement } from "../../../core/pieces/derivees";
import { FILTRES_VIDES } from "../../../core/pieces/suivi";
import { lireTable as lireTableBase } from "../../../core/stockage";
import { enregistrerBrouillon } from "../../../core/stockage/pieces";
import { telephoneClient, texteRelance } from "../../../core/tableau/relance";
import type { Renouvellement } from "../../../core/tableau/tableauDeBord";
import { ouvrirWhatsApp } from "../../../hote";
import type { Structure } from "../../../profil/structure";
import type { LecteurTable } from "../../recompterFiches";
import { deposerFiltres } from "../pieces/filtresEnAttente";
import { aujourdhuiIso } from "../../../core/pieces/format";
import { reglagesDepuisProfil } from "../pieces/reglagesPiece";

export interface ActionsRappel {
  occupe: string | null;
  message: { texte: string; erreur: boolean } | null;
  /** Services whose renewal draft was made here. */
  factures: ReadonlySet<string>;
  peutFacturer: boolean;
  relancer: (r: Renouvellement) => void;
  facturer: (r: Renouvellement) => void;
  ouvrirBrouillons: (r: Renouvellement) => void;
  effacer: () => void;
}

export function useActionsRappel(p: {
  structure: Structure;
  utilisateur: string;
  lireTable?: LecteurTable;
  /** Absent where pieces cannot be written (a collaborator's device, a reader, training). */
  ouvrirPieces?: () => void;
}): ActionsRappel {
  const [occupe, setOccupe] = useState<string | null>(null);
  const [message, setMessage] = useState<ActionsRappel["message"]>(null);
  const [factures, setFactures] = useState<ReadonlySet<string>>(new Set());

  const lancer = async (cle: string, travail: () => Promise<string>) => {
    if (occupe) return;
    setOccupe(cle);
    setMessage(null);
    try {
      setMessage({ texte: await travail(), erreur: false });
    } catch (e) {
      setMessage({ texte: texteErreur(e), erreur: true });
    } finally {
      setOccupe(null);
    }
  };
  const devise = p.structure.devise || "FCFA";

  return {
    occupe,
    message,
    factures,
    peutFacturer: p.ouvrirPieces !== undefined,
    relancer: (r) =>
      void lancer(`relance-${r.fiche.id}`, async () => {
        const fiches = await (p.lireTable ?? lireTableBase)(clients.table);
        const numero = telephoneClient(r.client, fiches as Record<string, unknown>[]);
        return (await ouvrirWhatsApp(texteRelance(r, p.structure.nomOrganisme, devise), numero)).message;
      }),
    facturer: (r) =>
      void lancer(`facture-${r.fiche.id}`, async () => {
        if (!p.ouvrirPieces) throw new Error("Vous ne pouvez pas établir de facture sur cet appareil.");
        const brouillon = factureDepuisHebergement(r.fiche, reglagesDepuisProfil(p.structure), aujourdhuiIso());
        await enregistrerBrouillon(brouillon, p.utilisateur);
        setFactures((avant) => new Set([...avant, r.fiche.id]));
        return `Brouillon de facture enregistré pour ${r.domaine} : vérifiez-le puis émettez-le depuis Devis & Factures.`;
      }),
    ouvrirBrouillons: (r) => {
      deposerFiltres({ ...FILTRES_VIDES, type: "facture", statut: "brouillon", texte: r.client });
      p.ouvrirPieces?.();
    },
    effacer: () => setMessage(null),
  };
}
