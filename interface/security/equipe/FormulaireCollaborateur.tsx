import { useState } from "preact/hooks";
import { filtrerPin } from "../pin";
import type { SaisieCollaborateur } from "./collaborateur";

const ROLES = [
  ["gestionnaire", "Gestionnaire (écriture + suppression + audit)"],
  ["operateur", "Opérateur (saisie, sans suppression)"],
  ["lecteur", "Lecteur (consultation seule)"],
] as const;

export interface PropsFormulaireCollaborateur {
  telephoneParDefaut: string;
  nomWifi: string;
  onNomWifi: (nom: string) => void;
  occupe: boolean;
  /** Resolves true when the collaborator was created: the secrets and names are then emptied. */
  onCreer: (saisie: SaisieCollaborateur) => Promise<boolean>;
}

/** "Créer un collaborateur & générer son invitation (15 min)". */
export function FormulaireCollaborateur(p: PropsFormulaireCollaborateur) {
  const [saisie, setSaisie] = useState<SaisieCollaborateur>({
    nomComplet: "",
    identifiant: "",
    motDePasse: "",
    pin: "",
    role: "operateur",
    telephone: p.telephoneParDefaut,
  });
  const changer = (cle: keyof SaisieCollaborateur) => (e: Event) => {
    const valeur = (e.currentTarget as HTMLInputElement).value;
    setSaisie((s) => ({ ...s, [cle]: cle === "pin" ? filtrerPin(valeur) : valeur }));
  };
  const soumettre = async (e: Event) => {
    e.preventDefault();
    if (p.occupe) return;
    if (await p.onCreer(saisie)) {
      // The number and the Wi-Fi name stay for the next collaborator.
      setSaisie((s) => ({ ...s, nomComplet: "", identifiant: "", motDePasse: "", pin: "" }));
    }
  };

  return (
    <section class="zivaro-carte" aria-labelledby="titre-creer-collab">
      <h3 id="titre-creer-collab">Créer un collaborateur &amp; générer son invitation (15 min)</h3>
      <form class="equipe-formulaire" onSubmit={soumettre} noValidate aria-busy={p.occupe}>
        <fieldset class="equipe-grille">
          <div class="equipe-champ">
            <label for="collab-nom">Nom complet *</label>
            <input
              id="collab-nom"
              type="text"
              autocomplete="off"
              value={saisie.nomComplet}
              onInput={changer("nomComplet")}
            />
          </div>
          <div class="equipe-champ">
            <label for="collab-id">Identifiant *</label>
            <input
              id="collab-id"
              type="text"
              autocomplete="off"
              autocapitalize="none"
              spellcheck={false}
              value={saisie.identifiant}
              onInput={changer("identifiant")}
            />
          </div>
          <div class="equipe-champ">
            <label for="collab-mdp">Mot de passe *</label>
            <input
              id="collab-mdp"
              type="password"
              autocomplete="new-password"
              placeholder="6 caractères min."
              value={saisie.motDePasse}
              onInput={changer("motDePasse")}
            />
          </div>
          <div class="equipe-champ">
            <label for="collab-pin">PIN (6 chiffres) *</label>
            <input
              id="collab-pin"
              type="password"
              inputMode="numeric"
              autocomplete="new-password"
              maxLength={6}
              value={saisie.pin}
              onInput={changer("pin")}
            />
          </div>
          <div class="equipe-champ equipe-champ-large">
            <label for="collab-role">Rôle</label>
            <select id="collab-role" value={saisie.role} onChange={changer("role")}>
              {ROLES.map(([valeur, libelle]) => (
                <option key={valeur} value={valeur}>
                  {libelle}
                </option>
              ))}
            </select>
          </div>
          <div class="equipe-champ">
            <label for="collab-telephone">N° WhatsApp</label>
            <input
              id="collab-telephone"
              type="tel"
              inputMode="tel"
              autocomplete="off"
              value={saisie.telephone}
              onInput={changer("telephone")}
            />
          </div>
          <div class="equipe-champ">
            <label for="collab-wifi">Nom Wi-Fi</label>
            <input
              id="collab-wifi"
              type="text"
              autocomplete="off"
              value={p.nomWifi}
              onInput={(e) => p.onNomWifi(e.currentTarget.value)}
            />
          </div>
        </fieldset>
        <div class="zivaro-actions">
          <button
            id="btn-creer-collab"
            type="submit"
            class="zivaro-bouton zivaro-bouton-primaire"
            // Refuses presses while busy but keeps the focus, which a disabled button would drop.
            aria-disabled={p.occupe}
          >
            {p.occupe ? "Création sécurisée en cours…" : "Créer collaborateur & invitation 15 min"}
          </button>
        </div>
      </form>
    </section>
  );
}
