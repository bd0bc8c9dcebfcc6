import { erreurPrefixe } from "../../../core/pieces/numerotation";
import { LIBELLES_TYPE, TYPES_PIECE, type TypePiece } from "../../../core/pieces/types";
import type { IdentiteLegale } from "../../../profil/identiteLegale";
import type { Structure } from "../../../profil/structure";
import { ChampNombre } from "../pieces/ChampNombre";
import type { ProfilEnCours } from "./useProfilEnCours";

type ChampTexte = {
  [K in keyof IdentiteLegale]: IdentiteLegale[K] extends string ? K : never;
}[keyof IdentiteLegale];

const CHAMPS: readonly [ChampTexte, string, boolean?][] = [
  ["formeJuridique", "Forme juridique (EI, SARL, SAS…)"],
  ["adresse", "Adresse", true],
  ["boitePostale", "Boîte postale"],
  ["ville", "Ville"],
  ["telephone", "Téléphone"],
  ["email", "E-mail"],
  ["rccm", "N° RCCM ou déclaration d'entreprenant"],
  ["lieuRccm", "Lieu d'immatriculation"],
  ["libelleIdentifiantFiscal", "Nom de l'identifiant fiscal (NIU, NIF, IFU…)"],
  ["identifiantFiscal", "Identifiant fiscal"],
  ["regimeFiscal", "Régime fiscal"],
  ["centreImpots", "Centre des impôts"],
  ["banque", "Coordonnées bancaires (banque, IBAN / RIB)", true],
  ["wave", "Numéro Wave"],
  ["mtnMomo", "Numéro MTN Mobile Money"],
  ["airtelMoney", "Numéro Airtel Money"],
  ["orangeMoney", "Numéro Orange Money"],
  ["mentionTva", "Mention sans TVA", true],
  ["mentionRetard", "Mention de retard de paiement", true],
];

/** What quotes and invoices print of the business, and how they are numbered and taxed. */
export function BlocIdentiteLegale({ structure, profil }: { structure: Structure; profil: ProfilEnCours }) {
  const id = structure.identiteLegale;
  const changer = (changements: Partial<IdentiteLegale>) =>
    profil.modifier({ identiteLegale: { ...id, ...changements } });
  const erreurs = TYPES_PIECE.map((t) => [t, erreurPrefixe(id.prefixes[t])] as const).filter(([, e]) => e);
  return (
    <section
      class="zivaro-carte parametres-bloc"
      id="parametres-identite-legale"
      aria-labelledby="titre-parametres-identite-legale"
    >
      <h3 id="titre-parametres-identite-legale" tabIndex={-1}>
        Identité légale et facturation
      </h3>
      <form
        class="parametres-grille"
        onSubmit={(e) => {
          e.preventDefault();
          if (erreurs.length === 0) void profil.enregistrer({});
        }}
      >
        {CHAMPS.map(([champ, libelle, large]) => (
          <div key={champ} class={large ? "zivaro-champ parametres-pleine" : "zivaro-champ"}>
            <label for={`legal-${champ}`}>{libelle}</label>
            <input
              id={`legal-${champ}`}
              class="formulaire-controle"
              value={id[champ]}
              onInput={(e) => changer({ [champ]: e.currentTarget.value })}
            />
          </div>
        ))}
        <label class="parametres-pleine parametres-case">
          <input
            type="checkbox"
            checked={id.assujettiTva}
            onChange={(e) => changer({ assujettiTva: e.currentTarget.checked })}
          />
          L'entreprise facture la TVA
        </label>
        {id.assujettiTva && (
          <ChampNombre
            id="legal-taux-tva"
            libelle="Taux de TVA (%)"
            valeur={id.tauxTva}
            onValeur={(n) => changer({ tauxTva: n })}
          />
        )}
        <ChampNombre
          id="legal-delai"
          libelle="Délai de paiement (jours)"
          valeur={id.delaiPaiementJours}
          onValeur={(n) => changer({ delaiPaiementJours: Math.max(0, Math.trunc(n)) })}
        />
        <label class="parametres-pleine parametres-case">
          <input
            type="checkbox"
            id="legal-emet-numeros"
            checked={id.emetNumeros}
            aria-describedby="legal-emet-numeros-aide"
            onChange={(e) => changer({ emetNumeros: e.currentTarget.checked })}
          />
          Cette machine émet les numéros
        </label>
        <p id="legal-emet-numeros-aide" class="parametres-indication parametres-pleine">
          Une seule machine de l'équipe émet les numéros. Sur les autres, les pièces restent des brouillons jusqu'à ce
          qu'un paquet de synchronisation les apporte à celle qui émet.
        </p>
        <fieldset class="parametres-pleine parametres-prefixes">
          <legend>Préfixes des numéros (valent pour les séries d'une année pas encore commencée)</legend>
          {TYPES_PIECE.map((t: TypePiece) => {
            const erreur = erreurPrefixe(id.prefixes[t]);
            return (
              <div key={t} class="zivaro-champ">
                <label for={`legal-prefixe-${t}`}>{LIBELLES_TYPE[t]}</label>
                <input
                  id={`legal-prefixe-${t}`}
                  class="formulaire-controle"
                  value={id.prefixes[t]}
                  aria-invalid={erreur !== undefined}
                  aria-describedby={erreur ? `legal-prefixe-${t}-erreur` : undefined}
                  onInput={(e) => changer({ prefixes: { ...id.prefixes, [t]: e.currentTarget.value.toUpperCase() } })}
                />
                {erreur && (
                  <p id={`legal-prefixe-${t}-erreur`} class="zivaro-info zivaro-info-alerte" role="alert">
                    {erreur}
                  </p>
                )}
              </div>
            );
          })}
        </fieldset>
        <div class="parametres-pleine">
          <button type="submit" class="zivaro-bouton zivaro-bouton-primaire" disabled={erreurs.length > 0}>
            Enregistrer la facturation
          </button>
        </div>
      </form>
    </section>
  );
}
