import type { Compte } from "../compte";
import { libelleRole } from "../roles";

export interface PropsTableComptes {
  comptes: readonly Compte[];
  occupe: boolean;
  onInviter: (compte: Compte) => void;
  onBasculer: (compte: Compte) => void;
  /** A forgotten PIN: the owner gives the collaborator a provisional one. */
  onReinitialiserPin: (compte: Compte) => void;
}

function Badge({ texte, ton }: { texte: string; ton: "vert" | "orange" | "rouge" | "bleu" }) {
  return <span class={`equipe-badge equipe-badge-${ton}`}>{texte}</span>;
}

/**
 * Every account in table order, with the owner's actions on collaborators. While an
 * operation runs the buttons refuse presses but stay focusable (a disabled button
 * would drop the keyboard focus to the page).
 */
export function TableComptes({ comptes, occupe, onInviter, onBasculer, onReinitialiserPin }: PropsTableComptes) {
  return (
    <section class="zivaro-carte equipe-comptes" aria-labelledby="titre-comptes">
      <h3 id="titre-comptes">Comptes de l'appareil maître</h3>
      <div class="zivaro-table-defilante" tabIndex={0} aria-labelledby="titre-comptes">
        <table class="zivaro-table equipe-table" id="table-comptes">
          <thead>
            <tr>
              <th scope="col">Identifiant</th>
              <th scope="col">Nom</th>
              <th scope="col">Rôle</th>
              <th scope="col">Premier accès</th>
              <th scope="col">Statut</th>
              <th scope="col">Actions</th>
            </tr>
          </thead>
          <tbody>
            {comptes.map((c) => {
              const proprietaire = c.role === "proprietaire";
              return (
                <tr key={c.id} data-identifiant={c.identifiant}>
                  <td data-libelle="Identifiant" class="zivaro-cassable">
                    {c.identifiant}
                  </td>
                  <td data-libelle="Nom">{c.nom_complet}</td>
                  <td data-libelle="Rôle">{libelleRole(c.role)}</td>
                  <td data-libelle="Premier accès">
                    {proprietaire ? (
                      "—"
                    ) : c.premier_acces === true ? (
                      <Badge texte="À personnaliser" ton="orange" />
                    ) : (
                      <Badge texte="Personnalisé" ton="bleu" />
                    )}
                  </td>
                  <td data-libelle="Statut">
                    {c.actif === true ? <Badge texte="Actif" ton="vert" /> : <Badge texte="Révoqué" ton="rouge" />}
                  </td>
                  <td data-libelle="Actions">
                    {proprietaire ? (
                      "Maître"
                    ) : (
                      <div class="equipe-actions-compte">
                        {c.actif === true && (
                          <button
                            key="inviter"
                            type="button"
                            class="zivaro-bouton"
                            aria-disabled={occupe}
                            aria-label={`Inviter (15 min) — ${c.identifiant}`}
                            onClick={() => !occupe && onInviter(c)}
                          >
                            Inviter (15 min)
                          </button>
                        )}
                        {c.actif === true && (
                          <button
                            key="pin"
                            type="button"
                            class="zivaro-bouton"
                            aria-disabled={occupe}
                            aria-label={`Réinitialiser le PIN — ${c.identifiant}`}
                            onClick={() => !occupe && onReinitialiserPin(c)}
                          >
                            Réinitialiser le PIN
                          </button>
                        )}
                        <button
                          key="basculer"
                          type="button"
                          class={c.actif === true ? "zivaro-bouton zivaro-bouton-danger" : "zivaro-bouton"}
                          aria-disabled={occupe}
                          aria-label={`${c.actif === true ? "Révoquer" : "Réactiver"} — ${c.identifiant}`}
                          onClick={() => !occupe && onBasculer(c)}
                        >
                          {c.actif === true ? "Révoquer" : "Réactiver"}
                        </button>
                      </div>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}
