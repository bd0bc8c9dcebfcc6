import { useEffect, useId, useMemo, useRef, useState } from "preact/hooks";
import "../../assets/styles/formulaire.css";
import { Icone } from "../../ui/Icone";
import type { PropsFormulaireFiche } from "../contrat";
import { apparierTelephone, dispositionLarge, presenterChamp } from "../presentation";
import { cleBrouillon, ecrireBrouillon, effacerBrouillon, lireBrouillon, magasinBrouillon } from "./brouillon";
import { ChampDate } from "./ChampDate";
import { ChampSaisie } from "./ChampSaisie";
import type { AcompteExcessif } from "./avertissements";
import { DialogueAcompte } from "./DialogueAcompte";
import { DialogueModifications } from "./DialogueModifications";
import { useEnregistrementFiche } from "./useEnregistrementFiche";
import { useFenetreLarge } from "./useFenetreLarge";
import {
  valeursAffichees,
  valeursEdition,
  valeursNouvelleFiche,
  type ErreursChamps,
  type ValeursFormulaire,
} from "./valeurs";
import { texteValeur } from "../../core/texteValeur";

/** The form of one record, new or edited; a new record, mode or module starts afresh. */
export function FormulaireFiche(p: PropsFormulaireFiche) {
  return <Formulaire key={`${p.module.id}|${p.fiche?.id ?? ""}|${p.formation}`} {...p} />;
}

function Formulaire(p: PropsFormulaireFiche) {
  const champs = p.module.champs;
  const edition = p.fiche !== null;
  const cle = cleBrouillon(p.module.id, p.formation);
  const magasin = useMemo(magasinBrouillon, []);
  const [valeurs, setValeurs] = useState<ValeursFormulaire>(() =>
    p.fiche ? valeursEdition(champs, p.fiche) : valeursNouvelleFiche(champs, lireBrouillon(magasin, cle)),
  );
  const [erreurs, setErreurs] = useState<ErreursChamps>({});
  const [acompte, setAcompte] = useState<AcompteExcessif | null>(null);
  const retourAcompte = useRef<HTMLElement | null>(null);
  const courantes = useRef(valeurs);
  const sale = useRef(false);
  const montrerErreurs = useRef(false);
  const formulaire = useRef<HTMLFormElement>(null);
  const prefixe = useId();
  const large = useFenetreLarge();

  const affichees = useMemo(() => valeursAffichees(champs, valeurs), [champs, valeurs]);
  const presentations = useMemo(() => champs.map((c) => presenterChamp(c, p.devise)), [champs, p.devise]);

  // Opening clears what a previous form left: the dirty flag and the dialog.
  useEffect(() => {
    p.onSale(false);
    if (p.protectionOuverte) p.onProtection(false);
  }, []);

  useEffect(() => {
    if (!montrerErreurs.current) return;
    montrerErreurs.current = false;
    formulaire.current?.querySelector<HTMLElement>("[aria-invalid=true]")?.focus();
  }, [erreurs]);

  const changer = (cleChamp: string, valeur: unknown) => {
    const suivantes = { ...courantes.current, [cleChamp]: valeur };
    courantes.current = suivantes;
    setValeurs(suivantes);
    if (!edition) ecrireBrouillon(magasin, cle, suivantes);
    if (erreurs[cleChamp] !== undefined) {
      const { [cleChamp]: _corrigee, ...autres } = erreurs;
      setErreurs(autres);
    }
    if (!sale.current) {
      sale.current = true;
      p.onSale(true);
    }
  };

  const { enregistrer, enCours, tentative } = useEnregistrementFiche(p, {
    lire: () => courantes.current,
    signalerErreurs: (trouvees) => {
      montrerErreurs.current = true;
      setErreurs(trouvees);
    },
    marquerPropre: () => {
      sale.current = false;
      p.onSale(false);
    },
    effacerBrouillon: () => effacerBrouillon(magasin, cle),
    demanderConfirmation: setAcompte,
  });

  const cellules = useMemo(() => {
    const rangees = dispositionLarge(champs);
    return {
      rangees,
      compacts: new Set(
        rangees
          .flat()
          .filter((c) => c.compact)
          .map((c) => c.index),
      ),
      telephone: apparierTelephone(presentations.map((pr) => pr.demiColonne)),
    };
  }, [champs, presentations]);

  const champ = (index: number) => {
    const definition = champs[index];
    const presentation = presentations[index];
    if (!definition || !presentation) return null;
    const id = `${prefixe}-${definition.cle}`;
    if (definition.type === "date") {
      return (
        <ChampDate
          champ={definition}
          presentation={presentation}
          id={id}
          valeur={texteValeur(affichees[definition.cle])}
          erreurEnregistrement={erreurs[definition.cle]}
          tentative={tentative}
          onValeur={changer}
        />
      );
    }
    return (
      <ChampSaisie
        champ={definition}
        presentation={presentation}
        id={id}
        valeur={affichees[definition.cle]}
        erreur={erreurs[definition.cle]}
        devise={p.devise}
        telephone={p.telephone}
        compact={large && !p.telephone && cellules.compacts.has(index)}
        onValeur={changer}
      />
    );
  };

  return (
    <>
      <form
        ref={formulaire}
        class={"formulaire" + (p.telephone ? " formulaire-telephone" : "")}
        noValidate
        aria-busy={enCours}
        onSubmit={(e) => {
          e.preventDefault();
          void enregistrer();
        }}
      >
        <div class="formulaire-tete">
          <h2>{(edition ? "Modifier — " : "Enregistrer — ") + p.module.objetCentral}</h2>
          {!edition && !p.formation && p.onEntrainer && (
            <button type="button" class="zivaro-bouton" onClick={p.onEntrainer}>
              <Icone nom="formation" />
              S'entraîner sur ce formulaire
            </button>
          )}
        </div>
        {p.telephone ? (
          <div class="formulaire-paires">
            {champs.map((c, i) => (
              <div key={c.cle} class={"formulaire-cellule formulaire-" + cellules.telephone[i]}>
                {champ(i)}
              </div>
            ))}
          </div>
        ) : large ? (
          cellules.rangees.map((rangee) => (
            <div key={rangee[0]?.index} class="formulaire-rangee">
              {rangee.map((c) => (
                <div
                  key={c.index}
                  class="formulaire-cellule"
                  style={{
                    flexBasis: `${c.pourcent}%`,
                    minWidth: `min(100%, ${presentations[c.index]?.largeurMinimale ?? 0}em)`,
                  }}
                >
                  {champ(c.index)}
                </div>
              ))}
            </div>
          ))
        ) : (
          champs.map((c, i) => (
            <div key={c.cle} class="formulaire-cellule">
              {champ(i)}
            </div>
          ))
        )}
        <div class="formulaire-actions">
          <button type="button" class="zivaro-bouton" onClick={() => p.onFermer(false)}>
            Annuler
          </button>
          <button type="submit" class="zivaro-bouton zivaro-bouton-primaire" disabled={enCours} aria-busy={enCours}>
            {edition ? "Mettre à jour" : "Enregistrer"}
          </button>
        </div>
      </form>
      {p.protectionOuverte && (
        <DialogueModifications
          enCours={enCours}
          onContinuer={() => p.onProtection(false)}
          onAbandonner={() => {
            p.onProtection(false);
            p.onFermer(true);
          }}
          onEnregistrer={() => void enregistrer()}
        />
      )}
      {acompte && (
        <DialogueAcompte
          acompte={acompte}
          devise={p.devise}
          retourFocus={retourAcompte}
          onCorriger={() => {
            retourAcompte.current = document.getElementById(`${prefixe}-montant_verse`);
            setAcompte(null);
          }}
          onEnregistrer={() => {
            retourAcompte.current = null;
            setAcompte(null);
            void enregistrer(true);
          }}
        />
      )}
    </>
  );
}
