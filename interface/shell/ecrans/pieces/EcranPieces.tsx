import "../../../assets/styles/pieces.css";
import { useMemo, useState } from "preact/hooks";
import { contenuVide, type NouveauBrouillon } from "../../../core/pieces/derivees";
import { totauxContenu } from "../../../core/pieces/figer";
import {
  FILTRES_VIDES,
  filtrerPieces,
  indicateursPieces,
  suivrePieces,
  type FiltresPieces as Filtres,
} from "../../../core/pieces/suivi";
import type { Piece } from "../../../core/pieces/piece";
import type { TypePiece } from "../../../core/pieces/types";
import type { Structure } from "../../../profil/structure";
import { vendeurDepuisProfil } from "../../../profil/vendeur";
import type { Droits } from "../../../security/roles";
import { CarteStatut } from "../../../ui/CarteStatut";
import { CartesPieces } from "./CartesPieces";
import { EditeurPiece, type ContexteEditeur } from "./EditeurPiece";
import { FichePiece } from "./FichePiece";
import { FiltresPieces } from "./FiltresPieces";
import { ListePieces } from "./ListePieces";
import { prendreBrouillon } from "./brouillonEnAttente";
import { prendreFiltres } from "./filtresEnAttente";
import { aujourdhuiIso } from "../../../core/pieces/format";
import { reglagesDepuisProfil } from "./reglagesPiece";
import type { Issue } from "./useActionBusy";
import { useClientsRegistre } from "./useClientsRegistre";
import { useSourcePieces } from "./contexteSource";
import { exporterRegistreFactures } from "./registreFactures";
import { usePieces } from "./usePieces";

type Ouverte = { piece: string; message: Issue | null } | { nouveau: NouveauBrouillon } | null;

/** After "Émettre": the issued piece with its message; a draft waiting for its number shows that itself. */
const ouverture = (piece: Piece, texte: string): Ouverte => ({
  piece: piece.id,
  message: piece.figee ? { message: texte, erreur: false } : null,
});

/** Quotes, invoices, deposit invoices and credit notes: the list with its cards, and the open piece. */
export function EcranPieces({
  structure,
  utilisateur,
  droits,
  formation,
}: {
  structure: Structure;
  utilisateur: string;
  droits: Droits;
  formation: boolean;
}) {
  const source = useSourcePieces();
  const { donnees, erreur } = usePieces();
  const clients = useClientsRegistre(formation);
  const [filtres, setFiltres] = useState<Filtres>(() => prendreFiltres() ?? FILTRES_VIDES);
  const [ouverte, setOuverte] = useState<Ouverte>(() => {
    const prepare = prendreBrouillon();
    return prepare ? { nouveau: prepare } : null;
  });
  const [message, setMessage] = useState("");
  const aujourdhui = aujourdhuiIso();
  const annee = Number(aujourdhui.slice(0, 4));
  const reglages = reglagesDepuisProfil(structure);

  const lignes = useMemo(
    () =>
      donnees
        ? suivrePieces(
            donnees.pieces.filter((p) => formation || !p.est_formation),
            donnees.reglements,
            aujourdhui,
            (p) => totauxContenu(p.contenu).netAPayer,
          )
        : [],
    [donnees, aujourdhui, formation],
  );
  const filtrees = useMemo(() => filtrerPieces(lignes, filtres), [lignes, filtres]);
  const indicateurs = useMemo(
    () => indicateursPieces(lignes, donnees?.reglements ?? [], annee, reglages.devise),
    [lignes, donnees, annee, reglages.devise],
  );
  const annees = useMemo(
    () =>
      [...new Set(lignes.map((l) => (l.piece.contenu.dateEmission || l.piece.modifie_le).slice(0, 4)))]
        .sort()
        .reverse(),
    [lignes],
  );

  const contexte: ContexteEditeur = {
    source,
    reglages,
    vendeur: vendeurDepuisProfil(structure),
    prefixes: structure.identiteLegale.prefixes,
    emetNumeros: structure.identiteLegale.emetNumeros,
    utilisateur,
    formation,
    peutEcrire: droits.peutEcrire,
    aujourdhui,
    clients,
    dernierClient: (ficheId, nom) => {
      const meme = lignes
        .map((l) => l.piece)
        .filter((p) => (ficheId ? p.contenu.client.ficheId === ficheId : p.contenu.client.nom === nom))
        .sort((a, b) => (a.modifie_le < b.modifie_le ? 1 : -1))[0];
      return meme
        ? { adresse: meme.contenu.client.adresse, identifiantFiscal: meme.contenu.client.identifiantFiscal }
        : null;
    },
  };

  const fermer = (texte?: string) => {
    setOuverte(null);
    setMessage(texte ?? "");
  };
  const nouveau = (type: TypePiece) =>
    setOuverte({ nouveau: { contenu: contenuVide(type, reglages, aujourdhui), pieceLiee: "", origine: null } });

  if (ouverte && "nouveau" in ouverte)
    return (
      <div class="zivaro-ecran" id="ecran-pieces">
        <EditeurPiece
          brouillon={ouverte.nouveau}
          stockee={null}
          contexte={contexte}
          onFermer={fermer}
          onEmise={(piece, texte) => setOuverte(ouverture(piece, texte))}
        />
      </div>
    );
  const ligneOuverte = ouverte && "piece" in ouverte ? lignes.find((l) => l.piece.id === ouverte.piece) : undefined;
  if (ouverte && "piece" in ouverte && ligneOuverte) {
    const { piece } = ligneOuverte;
    return (
      <div class="zivaro-ecran" id="ecran-pieces">
        {piece.figee ? (
          <FichePiece
            key={piece.id + piece.version}
            ligne={ligneOuverte}
            reglements={(donnees?.reglements ?? [])
              .filter((r) => r.pieceId === piece.id)
              .sort((a, b) => (a.cree_le < b.cree_le ? -1 : 1))}
            contexte={contexte}
            messageInitial={ouverte.message}
            onFermer={() => fermer()}
            onNouveau={(brouillon) => setOuverte({ nouveau: brouillon })}
          />
        ) : (
          <EditeurPiece
            key={piece.id}
            brouillon={{ id: piece.id, contenu: piece.contenu, pieceLiee: piece.pieceLiee, origine: piece.origine }}
            stockee={piece}
            contexte={contexte}
            onFermer={fermer}
            onEmise={(emise, texte) => setOuverte(ouverture(emise, texte))}
          />
        )}
      </div>
    );
  }

  return (
    <div class="zivaro-ecran" id="ecran-pieces">
      <div class="zivaro-ecran-entete">
        <h2 class="zivaro-ecran-titre">Devis & Factures</h2>
        <div class="pieces-nouveaux">
          <button
            type="button"
            class="zivaro-bouton"
            onClick={() => void exporterRegistreFactures(lignes, aujourdhui).then((r) => setMessage(r.message))}
          >
            Registre des factures (CSV)
          </button>
        </div>
        {droits.peutEcrire && (
          <div class="pieces-nouveaux">
            <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={() => nouveau("devis")}>
              Nouveau devis
            </button>
            <button type="button" class="zivaro-bouton" onClick={() => nouveau("facture")}>
              Nouvelle facture
            </button>
          </div>
        )}
      </div>
      <CartesPieces indicateurs={indicateurs} devise={reglages.devise} annee={annee} />
      {message && <CarteStatut message={message} onFermer={() => setMessage("")} />}
      {erreur && <CarteStatut message={erreur} erreur />}
      <FiltresPieces filtres={filtres} annees={annees} onFiltres={(f) => setFiltres((avant) => ({ ...avant, ...f }))} />
      {donnees === null && !erreur ? (
        <p aria-busy="true">Chargement des pièces…</p>
      ) : (
        <ListePieces
          key={JSON.stringify(filtres)}
          lignes={filtrees}
          onOuvrir={(id) => setOuverte({ piece: id, message: null })}
        />
      )}
    </div>
  );
}
