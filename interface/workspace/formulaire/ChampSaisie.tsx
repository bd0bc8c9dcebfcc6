import type { DefinitionChamp } from "../../core/catalogue/types";
import { formaterMontant } from "../../core/nombres";
import { estChampTelephone, type PresentationChamp } from "../presentation";
import { SaisieNombre } from "./SaisieNombre";
import { texteValeur } from "../../core/texteValeur";

export interface PropsChamp {
  champ: DefinitionChamp;
  presentation: PresentationChamp;
  id: string;
  valeur: unknown;
  erreur: string | undefined;
  devise: string;
  telephone: boolean;
  compact: boolean;
  onValeur: (cle: string, valeur: unknown) => void;
}

/** Every field but dates: label with its tooltip, the "?" mark, the control, the hint line, the error. */
export function ChampSaisie(p: PropsChamp) {
  const { champ, presentation: pr, id } = p;
  const idIndication = id + "-indication";
  const idErreur = id + "-erreur";
  const communs = {
    id,
    title: pr.infobulle,
    class: "formulaire-controle" + (p.compact ? " formulaire-compact" : ""),
    "aria-describedby":
      [p.telephone ? "" : idIndication, p.erreur ? idErreur : ""].filter(Boolean).join(" ") || undefined,
    "aria-invalid": p.erreur !== undefined,
    "aria-required": champ.obligatoire === true,
  };
  const changer = (valeur: unknown) => p.onValeur(champ.cle, valeur);
  const texte = texteValeur(p.valeur);

  return (
    <div class="zivaro-champ formulaire-champ" data-cle={champ.cle}>
      <div class="formulaire-entete-champ">
        <label for={id} title={pr.infobulle}>
          {pr.libelleAffiche}
        </label>
        <span class="formulaire-aide" title={pr.indication} aria-hidden="true">
          ?
        </span>
      </div>
      {controle()}
      {!p.telephone && (
        <span id={idIndication} class="formulaire-indication">
          {pr.indication}
        </span>
      )}
      {p.erreur && (
        <span id={idErreur} class="formulaire-erreur">
          {p.erreur}
        </span>
      )}
    </div>
  );

  function controle() {
    switch (champ.type) {
      case "select":
      case "statut":
        return (
          <select {...communs} value={texte} onChange={(e) => changer(e.currentTarget.value)}>
            <option value="">Sélectionner...</option>
            {(champ.options ?? []).map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </select>
        );
      case "textarea":
        return (
          <textarea
            {...communs}
            class={communs.class + " formulaire-zone"}
            placeholder={pr.texteExemple}
            value={texte}
            onInput={(e) => changer(e.currentTarget.value)}
          />
        );
      case "calcule":
        return (
          <input
            {...communs}
            class={communs.class + " formulaire-calcule"}
            type="text"
            readOnly
            tabIndex={-1}
            value={typeof p.valeur === "number" ? formaterMontant(p.valeur, p.devise) : texte}
          />
        );
      case "entier":
      case "montant":
        return <SaisieNombre {...communs} placeholder={pr.texteExemple} valeur={p.valeur} onValeur={changer} />;
      default:
        // A telephone key gets the telephone keypad.
        return estChampTelephone(champ.cle) ? (
          <input
            {...communs}
            type="tel"
            inputMode="tel"
            placeholder={pr.texteExemple}
            value={texte}
            onInput={(e) => changer(e.currentTarget.value)}
          />
        ) : (
          <input
            {...communs}
            type="text"
            placeholder={pr.texteExemple}
            value={texte}
            onInput={(e) => changer(e.currentTarget.value)}
          />
        );
    }
  }
}
