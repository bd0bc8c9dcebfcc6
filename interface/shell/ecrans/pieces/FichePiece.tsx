import { useState } from "preact/hooks";
import {
  acompteDepuisDevis,
  avoirDepuisFacture,
  dupliquerPiece,
  factureDepuisDevis,
  type NouveauBrouillon,
} from "../../../core/pieces/derivees";
import { dateLisible, formaterMontantPiece } from "../../../core/pieces/format";
import type { Piece } from "../../../core/pieces/piece";
import { texteRefusPaiement } from "../../../core/pieces/refusPaiement";
import { LIBELLES_STATUT } from "../../../core/pieces/statut";
import type { LignePieceSuivie } from "../../../core/pieces/suivi";
import { LIBELLES_TYPE } from "../../../core/pieces/types";
import type { Reglement } from "../../../core/stockage/paiementsPieces";
import { exporterPiecePdf, exporterRecuPdf } from "../../../documents/pieces/exporterPiece";
import { ouvrirWhatsApp } from "../../../hote";
import { CarteStatut } from "../../../ui/CarteStatut";
import { DialogueAcompte } from "./DialogueAcompte";
import { DialoguePaiement } from "./DialoguePaiement";
import type { ContexteEditeur } from "./EditeurPiece";
import { texteWhatsApp } from "./messagesPieces";
import { TotauxPiece } from "./TotauxPiece";
import { useActionBusy, type Issue } from "./useActionBusy";

/** An issued piece: what it says, where it stands, and what can follow from it. */
export function FichePiece({
  ligne,
  reglements,
  contexte,
  messageInitial,
  onFermer,
  onNouveau,
}: {
  ligne: LignePieceSuivie;
  reglements: Reglement[];
  contexte: ContexteEditeur;
  messageInitial: Issue | null;
  onFermer: () => void;
  onNouveau: (brouillon: NouveauBrouillon) => void;
}) {
  const { piece, statut, solde } = ligne;
  const figee = piece.figee!;
  const { contenu } = figee;
  const [dialogue, setDialogue] = useState<"paiement" | "acompte" | null>(null);
  const { occupe, issue, setIssue, lancer } = useActionBusy();
  // A device's payments the principal refused stay noted on the piece; closing one hides it here.
  const [refusLus, setRefusLus] = useState<readonly string[]>([]);
  const refus = (piece.refusPaiements ?? []).filter((r) => !refusLus.includes(r.id));
  const message = issue ?? messageInitial;
  const ecrire = contexte.peutEcrire && !contexte.formation;
  // The client's answer to a quote is recorded on the principal.
  const repondre = !contexte.source.distante;
  const facture = contenu.type === "facture" || contenu.type === "facture_acompte";
  const m = (n: number) => formaterMontantPiece(n, contenu.devise);
  const deriver = (f: (p: Piece) => NouveauBrouillon) => onNouveau(f(piece));
  const { reglages, aujourdhui } = contexte;

  return (
    <section class="zivaro-carte pieces-fiche" aria-labelledby="titre-fiche-piece" aria-busy={occupe !== ""}>
      <div class="pieces-editeur-tete">
        <h3 id="titre-fiche-piece" tabIndex={-1}>
          {LIBELLES_TYPE[contenu.type]} {piece.numero}
        </h3>
        <button type="button" class="zivaro-bouton" onClick={onFermer}>
          Retour à la liste
        </button>
      </div>
      <dl class="pieces-resume">
        <div>
          <dt>Statut</dt>
          <dd data-testid="piece-statut">{LIBELLES_STATUT[statut]}</dd>
        </div>
        <div>
          <dt>Client</dt>
          <dd>{contenu.client.nom}</dd>
        </div>
        <div>
          <dt>Émis le</dt>
          <dd>{dateLisible(contenu.dateEmission)}</dd>
        </div>
        {contenu.echeance && (
          <div>
            <dt>{contenu.type === "devis" ? "Valable jusqu'au" : "Échéance"}</dt>
            <dd>{dateLisible(contenu.echeance)}</dd>
          </div>
        )}
        {facture && (
          <div>
            <dt>Reste dû</dt>
            <dd data-testid="piece-solde">{m(solde)}</dd>
          </div>
        )}
      </dl>
      {contenu.objet && <p class="pieces-objet-texte">{contenu.objet}</p>}
      <ul class="pieces-lignes-lues">
        {contenu.lignes.map((l, i) => (
          <li key={i}>
            <span>
              {l.designation}
              {l.detail && <small> — {l.detail}</small>}
            </span>
            <span>{m(figee.totaux.lignes[i] ?? 0)}</span>
          </li>
        ))}
      </ul>
      <TotauxPiece contenu={contenu} totaux={figee.totaux} netAPayer={figee.netAPayer} />
      {reglements.length > 0 && (
        <section aria-labelledby="titre-paiements">
          <h4 id="titre-paiements">Paiements reçus</h4>
          <ul class="pieces-paiements">
            {reglements.map((r, i) => (
              <li key={r.id}>
                <span>
                  {dateLisible(r.date)} · {m(r.montant)} · {r.moyen}
                  {r.reference && ` · ${r.reference}`}
                </span>
                <button
                  type="button"
                  class="zivaro-bouton"
                  disabled={occupe !== ""}
                  onClick={() =>
                    lancer("recu", async () => {
                      const avant = reglements.slice(0, i + 1).reduce((s, x) => s + x.montant, 0);
                      const res = await exporterRecuPdf({
                        facture: figee,
                        paiement: r,
                        numero: `${piece.numero}-R${i + 1}`,
                        resteDu: Math.max(0, figee.netAPayer - avant),
                      });
                      if (!res.ok) throw new Error(res.message);
                      return res.message;
                    })
                  }
                >
                  Reçu PDF
                </button>
              </li>
            ))}
          </ul>
        </section>
      )}
      {refus.map((r) => (
        <CarteStatut
          key={r.id}
          message={texteRefusPaiement(r, contenu.devise)}
          erreur
          onFermer={() => setRefusLus((lus) => [...lus, r.id])}
        />
      ))}
      {message && <CarteStatut message={message.message} erreur={message.erreur} onFermer={() => setIssue(null)} />}
      <div class="pieces-actions">
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          disabled={occupe !== ""}
          aria-busy={occupe === "pdf"}
          onClick={() =>
            lancer("pdf", async () => {
              const r = await exporterPiecePdf(figee);
              if (!r.ok) throw new Error(r.message);
              return r.message;
            })
          }
        >
          Télécharger le PDF
        </button>
        <button
          type="button"
          class="zivaro-bouton"
          disabled={occupe !== ""}
          onClick={() => lancer("whatsapp", async () => (await ouvrirWhatsApp(texteWhatsApp(piece, solde))).message)}
        >
          Partager sur WhatsApp
        </button>
        {ecrire && facture && solde > 0 && (
          <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={() => setDialogue("paiement")}>
            Enregistrer un paiement
          </button>
        )}
        {ecrire && contenu.type === "devis" && statut !== "refusee" && (
          <>
            {repondre && statut !== "acceptee" && (
              <button
                type="button"
                class="zivaro-bouton"
                onClick={() =>
                  lancer("accepter", async () => {
                    await contexte.source.repondreDevis(piece.id, "acceptee", contexte.utilisateur);
                    return `Devis ${piece.numero} accepté.`;
                  })
                }
              >
                Marquer accepté
              </button>
            )}
            <button type="button" class="zivaro-bouton" onClick={() => setDialogue("acompte")}>
              Facture d'acompte
            </button>
            <button
              type="button"
              class="zivaro-bouton"
              onClick={() => deriver((p) => factureDepuisDevis(p, reglages, aujourdhui))}
            >
              Facturer
            </button>
            {repondre && statut !== "acceptee" && (
              <button
                type="button"
                class="zivaro-bouton"
                onClick={() =>
                  lancer("refuser", async () => {
                    await contexte.source.repondreDevis(piece.id, "refusee", contexte.utilisateur);
                    return `Devis ${piece.numero} marqué refusé.`;
                  })
                }
              >
                Marquer refusé
              </button>
            )}
          </>
        )}
        {ecrire && facture && statut !== "annulee" && (
          <button
            type="button"
            class="zivaro-bouton"
            onClick={() => deriver((p) => avoirDepuisFacture(p, reglages, aujourdhui))}
          >
            Établir un avoir
          </button>
        )}
        {contexte.peutEcrire && (
          <button
            type="button"
            class="zivaro-bouton"
            onClick={() => deriver((p) => dupliquerPiece(p, reglages, aujourdhui))}
          >
            Dupliquer
          </button>
        )}
      </div>
      {dialogue === "paiement" && (
        <DialoguePaiement
          piece={piece}
          solde={solde}
          aujourdhui={aujourdhui}
          utilisateur={contexte.utilisateur}
          onFermer={(texte) => {
            setDialogue(null);
            if (texte) setIssue({ message: texte, erreur: false });
          }}
        />
      )}
      {dialogue === "acompte" && (
        <DialogueAcompte
          devis={piece}
          onFermer={() => setDialogue(null)}
          onChoisir={(part) => {
            setDialogue(null);
            deriver((p) => acompteDepuisDevis(p, part, reglages, aujourdhui));
          }}
        />
      )}
    </section>
  );
}
