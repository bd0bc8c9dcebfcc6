import { useMemo, useReducer, useRef } from "preact/hooks";
import type { ReglagesPiece } from "../../../core/pieces/derivees";
import { totauxContenu } from "../../../core/pieces/figer";
import { emissionEnAttente, type Piece, type Vendeur } from "../../../core/pieces/piece";
import { PREFIXES_PAR_DEFAUT } from "../../../core/pieces/numerotation";
import { LIBELLES_TYPE } from "../../../core/pieces/types";
import { MESSAGE_MACHINE_NON_EMETTRICE, type Brouillon } from "../../../core/stockage/pieces";
import type { SourcePieces } from "../../../core/stockage/sourcePieces";
import { exporterPiecePdf } from "../../../documents/pieces/exporterPiece";
import { CarteStatut } from "../../../ui/CarteStatut";
import { ChoixClient, type ClientRegistre } from "./ChoixClient";
import { EditeurLignes } from "./EditeurLignes";
import { etatInitialEditeur, reduireEditeur } from "./etatEditeur";
import {
  MESSAGE_BROUILLON_ENREGISTRE,
  MESSAGE_BROUILLON_SUPPRIME,
  MESSAGE_NUMERO_EN_ATTENTE,
  messageEmission,
  messageRefusEmission,
} from "./messagesPieces";
import { TotauxPiece } from "./TotauxPiece";
import { useActionBusy } from "./useActionBusy";

export interface ContexteEditeur {
  source: SourcePieces;
  reglages: ReglagesPiece;
  vendeur: Vendeur;
  prefixes: typeof PREFIXES_PAR_DEFAUT;
  /** The principal hands out numbers (settings): else drafts wait for the machine that does. */
  emetNumeros: boolean;
  utilisateur: string;
  formation: boolean;
  peutEcrire: boolean;
  aujourdhui: string;
  clients: ClientRegistre[];
  /** Address and tax identifier typed on the client's last piece. */
  dernierClient: (ficheId: string, nom: string) => { adresse: string; identifiantFiscal: string } | null;
}

/**
 * A draft: client, dates, lines and live totals; saved, issued, downloaded or removed.
 * Keyed by the draft: a new draft or another piece mounts a fresh editor.
 */
export function EditeurPiece({
  brouillon,
  stockee,
  contexte,
  onFermer,
  onEmise,
}: {
  brouillon: Brouillon;
  stockee: Piece | null;
  contexte: ContexteEditeur;
  onFermer: (message?: string) => void;
  onEmise: (piece: Piece, message: string) => void;
}) {
  const [etat, envoyer] = useReducer(reduireEditeur, brouillon.contenu, etatInitialEditeur);
  const { occupe, issue, setIssue, lancer } = useActionBusy();
  const { contenu } = etat;
  const { totaux, netAPayer } = useMemo(() => totauxContenu(contenu), [contenu]);
  // Asked of the principal: nothing changes until it answers with the number or a refusal.
  const enAttente = stockee !== null && emissionEnAttente(stockee);
  const refus = stockee?.refusEmission?.version === stockee?.version ? stockee?.refusEmission?.raison : undefined;
  const lectureSeule = !contexte.peutEcrire || enAttente;
  const type = contenu.type;

  // The saved draft and its version; a new draft has none until its first save.
  const enregistree = useRef<Piece | null>(stockee);
  const sauver = async (): Promise<Piece> => {
    const avant = enregistree.current;
    if (avant && !etat.modifie) return avant;
    const apres = await contexte.source.enregistrerBrouillon(
      { ...brouillon, id: avant?.id ?? brouillon.id, contenu },
      contexte.utilisateur,
      contexte.formation,
      avant?.version ?? null,
    );
    enregistree.current = apres;
    envoyer({ type: "enregistre" });
    return apres;
  };

  const emettre = () =>
    lancer("emettre", async () => {
      const piece = await sauver();
      const { piece: emise, enAttente: attente } = await contexte.source.emettre(
        {
          id: piece.id,
          version: piece.version,
          vendeur: contexte.vendeur,
          prefixes: contexte.prefixes,
          aujourdhui: contexte.aujourdhui,
        },
        contexte.utilisateur,
      );
      onEmise(emise, attente ? MESSAGE_NUMERO_EN_ATTENTE : messageEmission(emise));
    });

  const titre = `${LIBELLES_TYPE[type]} — brouillon`;
  return (
    <section class="zivaro-carte pieces-editeur" aria-labelledby="titre-editeur-piece" aria-busy={occupe !== ""}>
      <div class="pieces-editeur-tete">
        <h3 id="titre-editeur-piece" tabIndex={-1}>
          {titre}
        </h3>
        <button type="button" class="zivaro-bouton" onClick={() => onFermer()}>
          Retour à la liste
        </button>
      </div>
      {enAttente && (
        <p class="zivaro-info pieces-attente" role="status" data-testid="numero-en-attente">
          {MESSAGE_NUMERO_EN_ATTENTE}
        </p>
      )}
      {refus && <CarteStatut message={messageRefusEmission(refus)} erreur />}
      {!contexte.emetNumeros && !contexte.formation && !lectureSeule && (
        <p class="zivaro-info">{MESSAGE_MACHINE_NON_EMETTRICE}</p>
      )}
      {contexte.formation && (
        <p class="zivaro-info">Mode formation : ce brouillon d'entraînement ne recevra pas de numéro.</p>
      )}
      <form
        class="pieces-formulaire"
        onSubmit={(e) => {
          e.preventDefault();
          void lancer("enregistrer", async () => {
            await sauver();
            return MESSAGE_BROUILLON_ENREGISTRE;
          });
        }}
      >
        <ChoixClient
          client={contenu.client}
          clients={contexte.clients}
          lectureSeule={lectureSeule}
          onClient={(client) => {
            const memoire = client.nom ? contexte.dernierClient(client.ficheId ?? "", client.nom) : null;
            envoyer({ type: "client", client: { ...memoire, ...client } });
          }}
        />
        <fieldset class="pieces-bloc">
          <legend>Pièce</legend>
          <div class="zivaro-champ pieces-objet">
            <label for="piece-objet">Objet</label>
            <input
              id="piece-objet"
              class="formulaire-controle"
              disabled={lectureSeule}
              value={contenu.objet}
              onInput={(e) => envoyer({ type: "champ", champ: { objet: e.currentTarget.value } })}
            />
          </div>
          {type !== "avoir" && (
            <div class="zivaro-champ">
              <label for="piece-echeance">{type === "devis" ? "Valable jusqu'au" : "Échéance"}</label>
              <input
                id="piece-echeance"
                type="date"
                class="formulaire-controle"
                disabled={lectureSeule}
                value={contenu.echeance}
                onInput={(e) => envoyer({ type: "champ", champ: { echeance: e.currentTarget.value } })}
              />
            </div>
          )}
        </fieldset>
        <fieldset class="pieces-bloc">
          <legend>Lignes</legend>
          <EditeurLignes
            lignes={contenu.lignes}
            totaux={totaux}
            devise={contenu.devise}
            avecTva={contenu.avecTva}
            lectureSeule={lectureSeule}
            onLigne={(index, ligne) => envoyer({ type: "ligne", index, ligne })}
            onRetirer={(index) => envoyer({ type: "retirerLigne", index })}
          />
          {!lectureSeule && (
            <button
              type="button"
              class="zivaro-bouton"
              onClick={() => envoyer({ type: "ajouterLigne", reglages: contexte.reglages })}
            >
              Ajouter une ligne
            </button>
          )}
        </fieldset>
        <TotauxPiece contenu={contenu} totaux={totaux} netAPayer={netAPayer} />
        {issue && <CarteStatut message={issue.message} erreur={issue.erreur} onFermer={() => setIssue(null)} />}
        <div class="pieces-actions">
          {!lectureSeule && (
            <>
              <button type="submit" class="zivaro-bouton" disabled={occupe !== ""} aria-busy={occupe === "enregistrer"}>
                Enregistrer le brouillon
              </button>
              {!contexte.formation && contexte.emetNumeros && (
                <button
                  type="button"
                  class="zivaro-bouton zivaro-bouton-primaire"
                  disabled={occupe !== ""}
                  aria-busy={occupe === "emettre"}
                  onClick={emettre}
                >
                  Émettre
                </button>
              )}
            </>
          )}
          <button
            type="button"
            class="zivaro-bouton"
            disabled={occupe !== ""}
            aria-busy={occupe === "pdf"}
            onClick={() =>
              lancer("pdf", async () => {
                const r = await exporterPiecePdf({ numero: "", vendeur: contexte.vendeur, contenu, totaux, netAPayer });
                if (!r.ok) throw new Error(r.message);
                return r.message;
              })
            }
          >
            PDF du brouillon
          </button>
          {!lectureSeule && enregistree.current && (
            <button
              type="button"
              class="zivaro-bouton zivaro-bouton-danger"
              disabled={occupe !== ""}
              onClick={() =>
                lancer("supprimer", async () => {
                  await contexte.source.supprimerBrouillon(enregistree.current!.id, contexte.utilisateur);
                  onFermer(MESSAGE_BROUILLON_SUPPRIME);
                })
              }
            >
              Supprimer le brouillon
            </button>
          )}
        </div>
      </form>
    </section>
  );
}
