import { formaterMontantPiece } from "../../../core/pieces/format";
import type { ContenuPiece } from "../../../core/pieces/piece";
import type { TotauxPiece as Totaux } from "../../../core/pieces/totaux";

/** Live totals of a piece, as its PDF will print them. */
export function TotauxPiece({
  contenu,
  totaux,
  netAPayer,
}: {
  contenu: ContenuPiece;
  totaux: Totaux;
  netAPayer: number;
}) {
  const m = (n: number) => formaterMontantPiece(n, contenu.devise);
  return (
    <dl class="pieces-totaux" aria-live="polite" data-testid="pieces-totaux">
      {contenu.avecTva ? (
        <>
          <div>
            <dt>Total HT</dt>
            <dd>{m(totaux.totalHt)}</dd>
          </div>
          {totaux.tva.map((t) => (
            <div key={t.taux}>
              <dt>TVA {t.taux} %</dt>
              <dd>{m(t.montant)}</dd>
            </div>
          ))}
          <div>
            <dt>Total TTC</dt>
            <dd>{m(totaux.totalTtc)}</dd>
          </div>
        </>
      ) : (
        contenu.acomptesDeduits.length > 0 && (
          <div>
            <dt>Total</dt>
            <dd>{m(totaux.totalTtc)}</dd>
          </div>
        )
      )}
      {contenu.acomptesDeduits.map((a) => (
        <div key={a.numero}>
          <dt>Acompte {a.numero}</dt>
          <dd>- {m(a.montant)}</dd>
        </div>
      ))}
      <div class="pieces-net">
        <dt>
          {contenu.type === "devis"
            ? "Montant du devis"
            : contenu.type === "avoir"
              ? "Montant de l'avoir"
              : "Net à payer"}
        </dt>
        <dd>{m(netAPayer)}</dd>
      </div>
      {!contenu.avecTva && <p class="pieces-mention">{contenu.mentions.tva}</p>}
    </dl>
  );
}
