/**
 * The form's save: the fields are checked first, one save runs at a time, and its outcome
 * goes to the workspace (the stored record, a refusal, or a conflict that abandons the form).
 */
import { useMemo, useRef, useState } from "preact/hooks";
import { MESSAGE_NON_APPLIQUE } from "../../core/stockage/fiches";
import { nouvelUuid } from "../../core/stockage/identifiants";
import type { PropsFormulaireFiche, ResultatEnregistrement } from "../contrat";
import { acompteExcessif, type AcompteExcessif } from "./avertissements";
import {
  erreursFormulaire,
  ficheAEnregistrer,
  valeursAffichees,
  versionDeBase,
  type ErreursChamps,
  type ValeursFormulaire,
} from "./valeurs";

const REFUS_LECTEUR = "Rôle Lecteur : enregistrement refusé (lecture seule).";

/** What the save needs of the input: its values up to the last keystroke, its errors, its dirty flag and draft. */
export interface SaisieFiche {
  lire: () => ValeursFormulaire;
  signalerErreurs: (erreurs: ErreursChamps) => void;
  marquerPropre: () => void;
  effacerBrouillon: () => void;
  /** A deposit above the budget: the save waits for the user's answer. */
  demanderConfirmation: (acompte: AcompteExcessif) => void;
}

export function useEnregistrementFiche(p: PropsFormulaireFiche, saisie: SaisieFiche) {
  const champs = p.module.champs;
  const edition = p.fiche !== null;
  const [enCours, setEnCours] = useState(false);
  // Counts save attempts: each one's findings replace the date fields' messages from typing.
  const [tentative, setTentative] = useState(0);
  // A ref, not the state: two presses before the next render must still see the save running.
  const verrou = useRef(false);
  const idNouvelle = useMemo(nouvelUuid, []);

  /** `confirme`: the user has already accepted the entries' warnings. */
  const enregistrer = async (confirme = false) => {
    if (verrou.current) return;
    if (p.peutEcrire === false) {
      p.onEchec(REFUS_LECTEUR, false);
      return;
    }
    setTentative((n) => n + 1);
    const aEnregistrer = valeursAffichees(champs, saisie.lire());
    const trouvees = erreursFormulaire(champs, aEnregistrer);
    if (Object.keys(trouvees).length > 0) {
      saisie.signalerErreurs(trouvees);
      p.onProtection(false);
      return;
    }
    const acompte = confirme ? null : acompteExcessif(aEnregistrer);
    if (acompte) {
      p.onProtection(false);
      saisie.demanderConfirmation(acompte);
      return;
    }
    verrou.current = true;
    setEnCours(true);
    const fiche = ficheAEnregistrer(champs, aEnregistrer, {
      id: p.fiche ? String(p.fiche.id) : idNouvelle,
      fiche: p.fiche,
      formation: p.formation,
      opUuid: nouvelUuid(),
    });
    let resultat: ResultatEnregistrement;
    try {
      resultat = await p.enregistrer(fiche, versionDeBase(p.fiche));
    } catch (e) {
      resultat = { ok: false, message: e instanceof Error && e.message ? e.message : MESSAGE_NON_APPLIQUE };
    }
    verrou.current = false;
    setEnCours(false);
    p.onProtection(false);
    if (!resultat.ok) {
      if (resultat.conflit) saisie.marquerPropre();
      p.onEchec(resultat.message || MESSAGE_NON_APPLIQUE, resultat.conflit === true);
      return;
    }
    if (!edition) saisie.effacerBrouillon();
    saisie.marquerPropre();
    p.onEnregistre(
      resultat.fiche,
      resultat.message || (edition ? "Modifications enregistrées." : "Enregistrement créé avec succès."),
      resultat.enAttente === true,
    );
  };

  return { enregistrer, enCours, tentative };
}
