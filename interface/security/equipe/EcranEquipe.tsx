import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";
import "../../assets/styles/equipe.css";
import { texteErreur } from "../../core/erreurs";
import { APPLICATION } from "../../core/identite";
import { copierTexte, ouvrirWhatsApp } from "../../hote";
import { CarteStatut } from "../../ui/CarteStatut";
import type { Compte } from "../compte";
import { basculerAcces } from "./acces";
import { adresseInterface } from "./adresse";
import { BlocInvitation } from "./BlocInvitation";
import { creerCollaborateur, type SaisieCollaborateur } from "./collaborateur";
import { FormulaireCode } from "./FormulaireCode";
import { FormulaireCollaborateur } from "./FormulaireCollaborateur";
import type { Invitation } from "./invitation";
import { nouvelleInvitation, validerCodeInvitation } from "./invitationsStockees";
import { messageInvitation } from "./messageInvitation";
import { TableComptes } from "./TableComptes";
import { useComptesEquipe } from "./useComptesEquipe";

export interface PropsEcranEquipe {
  /** The signed-in account: journal author and the invitation's sender. */
  compte: { identifiant: string; nom_complet: string };
  /** "N° WhatsApp" preset: the company country's dialling code and a space. */
  telephoneParDefaut: string;
  /** Base of new invitation links; the interface's own address by default. */
  adresseBase?: string;
  /** The stored invitation list after each change, for the shell to adopt. */
  onInvitations?: (invitations: Invitation[]) => void;
  /** The packet export and import buttons; they report through the screen's message. */
  actionsPaquet?: (signaler: (message: string) => void) => ComponentChildren;
}

type Message = { texte: string; erreur: boolean };
type Operation = "creation" | "compte" | "code";

/** Team management on the principal: collaborators, invitations and their codes. */
export function EcranEquipe(p: PropsEcranEquipe) {
  const { comptes, erreur: erreurComptes, recharger } = useComptesEquipe();
  const [message, setMessage] = useState<Message | null>(null);
  const [enCours, setEnCours] = useState<Operation | null>(null);
  const [invitation, setInvitation] = useState<Invitation | null>(null);
  const [nomWifi, setNomWifi] = useState("Wi-Fi Équipe");

  const signaler = (texte: string, erreur = false) => setMessage({ texte, erreur });
  const adresse = () => p.adresseBase ?? adresseInterface();

  /** Runs one store operation: busy state, its sentence or its refusal's, false on refusal. */
  async function executer<T extends { message: string }>(
    operation: Operation,
    travail: () => Promise<T>,
    apres: (resultat: T) => void | Promise<void>,
  ): Promise<boolean> {
    setEnCours(operation);
    try {
      const resultat = await travail();
      await apres(resultat);
      signaler(resultat.message);
      return true;
    } catch (e) {
      signaler(texteErreur(e), true);
      return false;
    } finally {
      setEnCours(null);
    }
  }

  const afficher = (resultat: { invitation: Invitation; invitations: Invitation[] }) => {
    setInvitation(resultat.invitation);
    p.onInvitations?.(resultat.invitations);
  };

  const creer = (saisie: SaisieCollaborateur) =>
    executer(
      "creation",
      () => creerCollaborateur(saisie, p.compte.identifiant, adresse()),
      async (r) => {
        afficher(r);
        await recharger();
      },
    );
  const inviter = (c: Compte) => void executer("compte", () => nouvelleInvitation(c, adresse()), afficher);
  const basculer = (c: Compte) =>
    void executer(
      "compte",
      () => basculerAcces(c.id, p.compte.identifiant),
      () => recharger(),
    );
  const valider = (code: string) =>
    executer(
      "code",
      () => validerCodeInvitation(code),
      (r) => p.onInvitations?.(r.invitations),
    );

  const texteInvitation = invitation
    ? messageInvitation(APPLICATION.nom, invitation, nomWifi, p.compte.nom_complet)
    : "";
  const copier = async (texte: string, succes: string) => {
    const resultat = await copierTexte(texte, succes);
    signaler(resultat.message, !resultat.ok);
  };

  return (
    <div class="zivaro-ecran" id="ecran-equipe">
      <h2 class="zivaro-ecran-titre">Équipe &amp; invitations</h2>
      <section class="zivaro-carte" aria-label="Messages de l'équipe">
        <p class="equipe-intro">
          Créez les comptes de vos collaborateurs, envoyez-leur une invitation valable 15 minutes et gérez leurs accès.
        </p>
        <div id="message-equipe" role="status" aria-live="polite">
          {message && <CarteStatut message={message.texte} erreur={message.erreur} onFermer={() => setMessage(null)} />}
        </div>
      </section>
      <FormulaireCollaborateur
        telephoneParDefaut={p.telephoneParDefaut}
        nomWifi={nomWifi}
        onNomWifi={setNomWifi}
        occupe={enCours === "creation"}
        onCreer={creer}
      />
      {invitation && (
        <BlocInvitation
          code={invitation.code}
          lien={invitation.lien_local}
          message={texteInvitation}
          onCopierLien={() => copier(invitation.lien_local, "Lien d'invitation exact copié dans le presse-papiers.")}
          onCopierMessage={() => copier(texteInvitation, "Message d'invitation copié dans le presse-papiers.")}
          onWhatsApp={async () =>
            signaler((await ouvrirWhatsApp(texteInvitation, invitation.telephone_whatsapp)).message)
          }
        />
      )}
      <FormulaireCode occupe={enCours === "code"} onValider={valider} />
      {erreurComptes && <CarteStatut message={erreurComptes} erreur />}
      {comptes && (
        <TableComptes comptes={comptes} occupe={enCours !== null} onInviter={inviter} onBasculer={basculer} />
      )}
      {p.actionsPaquet && (
        <section class="zivaro-carte" aria-labelledby="titre-paquets">
          <h3 id="titre-paquets">Paquets de synchronisation</h3>
          <div class="zivaro-actions">{p.actionsPaquet((texte) => signaler(texte))}</div>
        </section>
      )}
    </div>
  );
}
