import { libelleChoixPays, PAYS } from "../../../core/pays";
import type { Structure } from "../../../profil/structure";
import type { ProfilEnCours } from "./useProfilEnCours";

type ChampTexte = "nomOrganisme" | "villeSignature" | "signataireFonction" | "signataireNom";

function Champ({
  id,
  libelle,
  champ,
  structure,
  profil,
  large = false,
}: {
  id: string;
  libelle: string;
  champ: ChampTexte;
  structure: Structure;
  profil: ProfilEnCours;
  large?: boolean;
}) {
  return (
    <div class={large ? "zivaro-champ parametres-pleine" : "zivaro-champ"}>
      <label for={id}>{libelle}</label>
      <input
        id={id}
        class="formulaire-controle"
        value={structure[champ]}
        onInput={(e) => profil.modifier({ [champ]: e.currentTarget.value })}
      />
    </div>
  );
}

/** Company identity: each key changes the profile in memory; the button writes it. */
export function BlocIdentite({ structure, profil }: { structure: Structure; profil: ProfilEnCours }) {
  return (
    <section class="zivaro-carte parametres-bloc" id="parametres-identite" aria-labelledby="titre-parametres-identite">
      <h3 id="titre-parametres-identite" tabIndex={-1}>
        Identité de votre entreprise et documents A4
      </h3>
      <form
        class="parametres-grille"
        onSubmit={(e) => {
          e.preventDefault();
          void profil.enregistrer({});
        }}
      >
        <Champ id="parametres-nom" libelle="Entreprise *" champ="nomOrganisme" large {...{ structure, profil }} />
        {/* Full width: the longest country reads whole in the closed list. */}
        <div class="zivaro-champ parametres-pleine">
          <label for="parametres-pays">Pays & devise</label>
          <select
            id="parametres-pays"
            class="formulaire-controle"
            value={structure.paysCode}
            onChange={(e) => profil.choisirPays(e.currentTarget.value)}
          >
            {PAYS.map((pays) => (
              <option key={pays.code} value={pays.code}>
                {libelleChoixPays(pays)}
              </option>
            ))}
          </select>
        </div>
        <Champ id="parametres-ville" libelle="Ville signature" champ="villeSignature" {...{ structure, profil }} />
        <Champ id="parametres-fonction" libelle="Fonction" champ="signataireFonction" {...{ structure, profil }} />
        <Champ id="parametres-signataire" libelle="Signataire" champ="signataireNom" {...{ structure, profil }} />
        <div class="zivaro-champ parametres-pleine">
          <label for="parametres-mentions">Mentions en-tête A4</label>
          <textarea
            id="parametres-mentions"
            class="formulaire-controle formulaire-zone"
            rows={3}
            value={structure.mentionsDroite}
            onInput={(e) => profil.modifier({ mentionsDroite: e.currentTarget.value })}
          />
        </div>
        <div class="parametres-pleine">
          <button type="submit" class="zivaro-bouton zivaro-bouton-primaire">
            Enregistrer l'identité
          </button>
        </div>
      </form>
    </section>
  );
}
