import { useEffect, useRef, useState } from "preact/hooks";
import { APPLICATION } from "../core/identite";
import { libelleChoixPays, PAYS, villeApresChangementPays } from "../core/pays";
import type { Structure } from "../profil";
import { useDispositionTelephone } from "../ui/affichage/crochets";
import { BandeauEntete } from "../ui/BandeauEntete";
import {
  ecrireBrouillonInstallation,
  effacerBrouillonInstallation,
  lireBrouillonInstallation,
  type BrouillonInstallation,
} from "./brouillonInstallation";
import type { Compte } from "./compte";
import {
  construireStructure,
  creerProprietaire,
  MESSAGE_CONFIRMATION_PIN,
  messageEchecCreation,
  verifierInstallation,
} from "./installation";
import { filtrerPin } from "./pin";
import { CarteCleSecours, type EnregistrerCleSecours } from "./secours/CarteCleSecours";
import "../assets/styles/securite.css";

type ChampTexte = Exclude<keyof BrouillonInstallation, "etape">;

/**
 * The two-step owner set-up. The entries (never the PIN) survive in the
 * draft until the owner exists; then the recovery key is shown once, and
 * `onTermine` gets the signed-in owner and the profile written with it.
 * `enregistrerCle` saves the key as a PDF for the owner.
 */
export function EcranInstallation({
  onTermine,
  enregistrerCle,
}: {
  onTermine: (compte: Compte, structure: Structure) => void;
  enregistrerCle: (cle: string, identifiant: string, structure: Structure) => ReturnType<EnregistrerCleSecours>;
}) {
  const telephone = useDispositionTelephone([]);
  const [brouillon, setBrouillon] = useState(lireBrouillonInstallation);
  const [pin, setPin] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [cree, setCree] = useState<{ compte: Compte; structure: Structure; cle: string } | null>(null);
  const [message, setMessage] = useState("");
  const [occupe, setOccupe] = useState(false);
  // A second press before the busy state renders must not start a second creation.
  const enCours = useRef(false);
  const champIdentifiant = useRef<HTMLInputElement>(null);
  const champPin = useRef<HTMLInputElement>(null);
  const champConfirmation = useRef<HTMLInputElement>(null);
  const premierChampEtape2 = useRef<HTMLInputElement>(null);
  // The input to focus once the step it belongs to has rendered.
  const aFocaliser = useRef<typeof champPin | null>(null);

  useEffect(() => {
    aFocaliser.current?.current?.focus();
    aFocaliser.current = null;
  });

  const modifier = (changement: Partial<BrouillonInstallation>) => {
    const suivant = { ...brouillon, ...changement };
    setBrouillon(suivant);
    ecrireBrouillonInstallation(suivant);
    setMessage("");
  };

  const allerA = (etape: 1 | 2) => {
    aFocaliser.current = etape === 2 ? premierChampEtape2 : champIdentifiant;
    modifier({ etape });
  };

  const texte = (cle: ChampTexte) => ({
    value: brouillon[cle],
    onInput: (e: Event) => modifier({ [cle]: (e.currentTarget as HTMLInputElement).value }),
  });

  const creer = async (e: Event) => {
    e.preventDefault();
    if (enCours.current) return;
    const refus = verifierInstallation(brouillon.identifiant, pin, confirmation);
    if (refus) {
      // The checked entries are on step 1: show it, with the message under them.
      const fautif =
        brouillon.identifiant.trim() === ""
          ? champIdentifiant
          : refus === MESSAGE_CONFIRMATION_PIN
            ? champConfirmation
            : champPin;
      if (brouillon.etape === 1) fautif.current?.focus();
      else {
        aFocaliser.current = fautif;
        modifier({ etape: 1 });
      }
      setMessage(refus);
      return;
    }
    enCours.current = true;
    setOccupe(true);
    setMessage("");
    const structure = construireStructure(brouillon);
    try {
      const { compte, cleSecours } = await creerProprietaire(brouillon.identifiant, pin, structure);
      effacerBrouillonInstallation();
      setPin("");
      setConfirmation("");
      setCree({ compte, structure, cle: cleSecours });
    } catch (erreur) {
      setMessage(messageEchecCreation(erreur));
      enCours.current = false;
      setOccupe(false);
    }
  };

  const boutonCreer = (
    <button id="bouton-creer-proprietaire" type="submit" class="zivaro-bouton zivaro-bouton-primaire" disabled={occupe}>
      {occupe ? "Création du compte..." : "Créer le compte et démarrer"}
    </button>
  );

  if (cree) {
    return (
      <div class="securite-page">
        <BandeauEntete telephone={telephone} />
        <main class="securite-contenu">
          <CarteCleSecours
            cle={cree.cle}
            enregistrer={(cle) => enregistrerCle(cle, cree.compte.identifiant, cree.structure)}
            onContinuer={() => onTermine(cree.compte, cree.structure)}
          />
        </main>
      </div>
    );
  }

  const saisirPin = (setter: (v: string) => void) => (e: Event) => {
    const champ = e.currentTarget as HTMLInputElement;
    champ.value = filtrerPin(champ.value);
    setter(champ.value);
    setMessage("");
  };

  return (
    <div class="securite-page">
      <BandeauEntete telephone={telephone} />
      <main class="securite-contenu">
        <form class="securite-carte securite-carte-large" onSubmit={creer} noValidate aria-busy={occupe}>
          <h1 class="securite-titre">{APPLICATION.nom}</h1>
          <p class="securite-sous-titre">Initialisation de l'appareil maître</p>
          <ol class="securite-etapes" aria-label="Étapes">
            <li
              class={brouillon.etape === 1 ? "securite-etape-courante" : ""}
              aria-current={brouillon.etape === 1 ? "step" : undefined}
            >
              Compte
            </li>
            <li
              class={brouillon.etape === 2 ? "securite-etape-courante" : ""}
              aria-current={brouillon.etape === 2 ? "step" : undefined}
            >
              Structure
            </li>
          </ol>

          <fieldset class="securite-groupe" disabled={occupe}>
            {brouillon.etape === 1 ? (
              <>
                <div class="securite-champ">
                  <label for="champ-identifiant">Identifiant du Propriétaire *</label>
                  <input
                    ref={champIdentifiant}
                    id="champ-identifiant"
                    type="text"
                    autocomplete="username"
                    autocapitalize="none"
                    spellcheck={false}
                    {...texte("identifiant")}
                  />
                </div>
                <div class="securite-champ">
                  <label for="champ-pin">Code PIN personnel (6 chiffres) *</label>
                  <input
                    ref={champPin}
                    id="champ-pin"
                    class="securite-pin"
                    type="password"
                    inputMode="numeric"
                    autocomplete="new-password"
                    value={pin}
                    aria-describedby={message ? "message-installation" : undefined}
                    onInput={saisirPin(setPin)}
                  />
                </div>
                <div class="securite-champ">
                  <label for="champ-pin-confirmation">Confirmer le code PIN *</label>
                  <input
                    ref={champConfirmation}
                    id="champ-pin-confirmation"
                    class="securite-pin"
                    type="password"
                    inputMode="numeric"
                    autocomplete="new-password"
                    value={confirmation}
                    aria-describedby={message ? "message-installation" : undefined}
                    onInput={saisirPin(setConfirmation)}
                  />
                </div>
                <div class="securite-champ">
                  <label for="champ-pays">Pays et devise (CFA / RDC hors ligne) *</label>
                  <select
                    id="champ-pays"
                    value={brouillon.paysCode}
                    onChange={(e) => {
                      const paysCode = e.currentTarget.value;
                      const villeSignature = villeApresChangementPays(
                        brouillon.villeSignature,
                        brouillon.paysCode,
                        paysCode,
                      );
                      modifier({ paysCode, villeSignature });
                    }}
                  >
                    {PAYS.map((p) => (
                      <option key={p.code} value={p.code}>
                        {libelleChoixPays(p)}
                      </option>
                    ))}
                  </select>
                </div>
              </>
            ) : (
              <>
                <div class="securite-champ">
                  <label for="champ-nom-structure">Nom de votre structure</label>
                  <input
                    ref={premierChampEtape2}
                    id="champ-nom-structure"
                    type="text"
                    autocomplete="organization"
                    {...texte("nomOrganisme")}
                  />
                </div>
                <div class="securite-champ">
                  <label for="champ-ville-signature">Ville de signature</label>
                  <input
                    id="champ-ville-signature"
                    type="text"
                    autocomplete="address-level2"
                    {...texte("villeSignature")}
                  />
                </div>
                <div class="securite-champ">
                  <label for="champ-signataire-nom">Nom complet du signataire</label>
                  <input id="champ-signataire-nom" type="text" autocomplete="name" {...texte("signataireNom")} />
                </div>
                <div class="securite-champ">
                  <label for="champ-signataire-fonction">Fonction du signataire</label>
                  <input
                    id="champ-signataire-fonction"
                    type="text"
                    autocomplete="organization-title"
                    {...texte("signataireFonction")}
                  />
                </div>
              </>
            )}
          </fieldset>

          {message && (
            <p id="message-installation" class="securite-message" role="alert">
              {message}
            </p>
          )}

          <div class="securite-actions">
            {boutonCreer}
            {brouillon.etape === 1 ? (
              <button type="button" class="zivaro-bouton" disabled={occupe} onClick={() => allerA(2)}>
                Configurer ma structure
              </button>
            ) : (
              <button type="button" class="zivaro-bouton" disabled={occupe} onClick={() => allerA(1)}>
                Précédent
              </button>
            )}
          </div>
        </form>
      </main>
    </div>
  );
}
