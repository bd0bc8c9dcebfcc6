import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { texteErreur } from "../core/erreurs";
import { APPLICATION } from "../core/identite";
import { lireComptes, type Compte } from "../security/compte";
import { deciderDemarrage } from "../security/connexion";
import { enregistrerCleSecoursPdf } from "../documents/cleSecoursPdf";
import { EcranVerrouillage } from "../security/EcranVerrouillage";
import { effacerSession, lireSession } from "../security/session";
import { SurveillanceInactivite } from "../security/surveillance";
import { RAISONS_VERROUILLAGE } from "../security/verrouillage";
import { CoquilleTravail } from "./CoquilleTravail";
import { detecterAppareilSecondaire, type InformationLan } from "../lan/appareil/detection";
import { useEtatCoquille } from "./navigation/useEtatCoquille";
import { chargerProfil } from "../profil/profil";
import { structureParDefaut, type Structure } from "../profil/structure";
import { CarteStatut } from "../ui/CarteStatut";
import { usePartageWifi } from "../lan/principal/usePartageWifi";
import { restaurerConflitsReportes } from "../sync/conflits";
import { differe } from "../ui/differe/differe";
import { usePrechargement } from "../ui/differe/usePrechargement";
import { EspaceModule } from "./ecrans/differes";

// The owner's set-up runs once, and a collaborator's device is never the principal's
// window: neither weighs on the principal's start.
const EcranInstallation = differe(
  () => import("../security/EcranInstallation").then((m) => m.EcranInstallation),
  "l'installation",
);
const AppareilSecondaire = differe(
  () => import("./AppareilSecondaire").then((m) => m.AppareilSecondaire),
  "l'espace du collaborateur",
);

type Face =
  | { face: "chargement" }
  | { face: "erreur"; message: string }
  | { face: "installation" }
  | { face: "verrouillee"; compte: Compte; raison: string }
  | { face: "travail"; compte: Compte }
  | { face: "secondaire"; info: InformationLan };

/** Why the start failed, as one French sentence. */
function messageDemarrage(erreur: unknown): string {
  return `Ouverture de la base locale impossible : ${texteErreur(erreur)}`;
}

/**
 * The root of the interface: runs the start sequence once, then shows the loading
 * face, the owner set-up, the lock screen or the working shell. The shell's
 * navigation state lives here so that a lock keeps the screen and its history.
 */
export function Application() {
  const [face, setFace] = useState<Face>({ face: "chargement" });
  const [comptes, setComptes] = useState<readonly Compte[]>([]);
  const [structure, setStructure] = useState<Structure>(structureParDefaut);
  // The stored invitation list, adopted at start and kept current by the team screen;
  // LAN sharing publishes it with the snapshot.
  const [etat, envoyer] = useEtatCoquille();
  // Training records are kept apart; the mode does not change the screen.
  const [formation, setFormation] = useState(false);
  const { partage, revisionDonnees } = usePartageWifi(structure);
  // The registers are what a signed-in person opens first: loaded while the PIN is typed.
  usePrechargement(face.face === "verrouillee" || face.face === "travail", EspaceModule);

  const verrouiller = useCallback((raison: string) => {
    effacerSession();
    surveillance.current?.desarmer();
    setFace((f) => (f.face === "travail" ? { face: "verrouillee", compte: f.compte, raison } : f));
    // Accounts may have changed while unlocked: the lock screen offers the current list.
    lireComptes().then(setComptes, () => undefined);
  }, []);

  const surveillance = useRef<SurveillanceInactivite | null>(null);
  if (!surveillance.current && typeof window !== "undefined") {
    surveillance.current = new SurveillanceInactivite({
      onExpiration: (cause) =>
        verrouiller(cause === "inactivite" ? RAISONS_VERROUILLAGE.inactivite : RAISONS_VERROUILLAGE.arrierePlan),
    });
  }

  const ouvrir = useCallback((compte: Compte) => {
    surveillance.current?.armer();
    setFace({ face: "travail", compte });
  }, []);

  useEffect(() => {
    let annule = false;
    (async () => {
      // A collaborator's device has no store of its own: it works on the principal's data.
      const info = await detecterAppareilSecondaire();
      if (annule) return;
      if (info.estSecondaire) {
        setFace({ face: "secondaire", info });
        return;
      }
      const lus = await lireComptes();
      await restaurerConflitsReportes();
      const decision = deciderDemarrage(lus, lireSession());
      const profil = await chargerProfil();
      if (annule) return;
      setComptes(lus);
      setStructure(profil);
      if (decision.face === "installation") setFace({ face: "installation" });
      else if (decision.face === "deverrouille") ouvrir(decision.compte);
      else setFace({ face: "verrouillee", compte: decision.compte, raison: decision.raison });
    })().catch((e: unknown) => {
      if (!annule) setFace({ face: "erreur", message: messageDemarrage(e) });
    });
    return () => {
      annule = true;
      surveillance.current?.desarmer();
    };
  }, []);

  switch (face.face) {
    case "chargement":
      return <div class="zivaro-chargement">Chargement de {APPLICATION.nom}...</div>;
    case "erreur":
      return (
        <div class="zivaro-chargement">
          <CarteStatut message={face.message} erreur />
          <p>
            <button type="button" class="zivaro-bouton" onClick={() => location.reload()}>
              Réessayer
            </button>
          </p>
        </div>
      );
    case "installation":
      return (
        <EcranInstallation
          enregistrerCle={(cle, identifiant, profil) => enregistrerCleSecoursPdf(cle, identifiant, profil.nomOrganisme)}
          onTermine={(compte, profil) => {
            setComptes([compte]);
            setStructure(profil);
            ouvrir(compte);
          }}
        />
      );
    case "secondaire":
      return <AppareilSecondaire info={face.info} etat={etat} envoyer={envoyer} />;
    case "verrouillee":
      return <EcranVerrouillage comptes={comptes} raison={face.raison} onConnecte={ouvrir} />;
    case "travail":
      return (
        <CoquilleTravail
          etat={etat}
          envoyer={envoyer}
          compte={face.compte}
          structure={structure}
          onStructure={setStructure}
          onVerrouiller={() => verrouiller(RAISONS_VERROUILLAGE.manuel)}
          formation={formation}
          onEntrainer={() => setFormation(true)}
          onQuitterFormation={() => setFormation(false)}
          revisionDonnees={revisionDonnees}
          partage={partage}
        />
      );
  }
}
