import { useEffect, useState } from "preact/hooks";
import { lireDernieresEntreesJournal, verifierIntegrite, type EntreeJournal } from "../../../core/journal";
import { CarteStatut } from "../../../ui/CarteStatut";
import {
  NOMBRE_ENTREES_AFFICHEES,
  empreinteCourte,
  horodatageAffiche,
  texteVerification,
  verificationEnEchec,
} from "./presentation";

type Verification =
  | { etat: "repos" }
  | { etat: "encours"; verifiees: number; total: number }
  | { etat: "fini"; message: string; erreur: boolean };

/** The latest journal lines and the verification of the whole chain. */
export function EcranJournal() {
  const [entrees, setEntrees] = useState<EntreeJournal[] | null>(null);
  const [erreurLecture, setErreurLecture] = useState("");
  const [verification, setVerification] = useState<Verification>({ etat: "repos" });

  useEffect(() => {
    let actif = true;
    lireDernieresEntreesJournal(NOMBRE_ENTREES_AFFICHEES).then(
      (lues) => actif && setEntrees(lues),
      (e: Error) => actif && setErreurLecture(e.message || "Lecture du journal impossible."),
    );
    return () => {
      actif = false;
    };
  }, []);

  const verifier = async () => {
    setVerification({ etat: "encours", verifiees: 0, total: 0 });
    try {
      const resultat = await verifierIntegrite((verifiees, total) =>
        setVerification({ etat: "encours", verifiees, total }),
      );
      setVerification({ etat: "fini", message: texteVerification(resultat), erreur: verificationEnEchec(resultat) });
    } catch (e) {
      setVerification({ etat: "fini", message: (e as Error).message || "Vérification impossible.", erreur: true });
    }
  };

  const enCours = verification.etat === "encours";
  return (
    <div class="zivaro-ecran" id="ecran-journal">
      <div class="zivaro-ecran-entete">
        <h2 class="zivaro-ecran-titre">Journal SHA-256</h2>
        <button
          type="button"
          id="btn-verifier-journal"
          class="zivaro-bouton zivaro-bouton-primaire"
          disabled={enCours}
          aria-busy={enCours}
          onClick={verifier}
        >
          Vérifier l'intégrité SHA-256
        </button>
      </div>
      {verification.etat === "encours" && (
        <div class="zivaro-progression" role="status">
          <progress
            max={verification.total || 1}
            value={verification.total ? verification.verifiees : undefined}
            aria-label="Vérification de la chaîne"
          />
          <span>
            Vérification en cours…
            {verification.total > 0 && ` ${verification.verifiees} / ${verification.total} entrées`}
          </span>
        </div>
      )}
      {verification.etat === "fini" && (
        <div
          id="resultat-journal"
          class={verification.erreur ? "zivaro-info zivaro-info-alerte" : "zivaro-info"}
          role={verification.erreur ? "alert" : "status"}
        >
          {verification.message}
        </div>
      )}
      {erreurLecture && <CarteStatut message={erreurLecture} erreur />}
      {entrees === null && !erreurLecture && <p aria-busy="true">Chargement du journal…</p>}
      {entrees && (
        <div class="zivaro-table-defilante" tabIndex={0} aria-label="Dernières entrées du journal">
          <table class="zivaro-table">
            <thead>
              <tr>
                <th scope="col">Horodatage UTC</th>
                <th scope="col">Utilisateur</th>
                <th scope="col">Action</th>
                <th scope="col">Cible</th>
                <th scope="col">Empreinte</th>
              </tr>
            </thead>
            <tbody>
              {entrees.length === 0 && (
                <tr>
                  <td colSpan={5}>Aucune entrée dans le journal.</td>
                </tr>
              )}
              {entrees.map((e) => (
                <tr key={e.id}>
                  <td class="zivaro-nowrap">{horodatageAffiche(e.horodatage)}</td>
                  <td>{e.utilisateur}</td>
                  <td>{e.action}</td>
                  <td class="zivaro-cassable">{e.cible}</td>
                  <td class="zivaro-mono">{empreinteCourte(e.hash_courant)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
