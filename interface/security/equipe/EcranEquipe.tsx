import type { ComponentChildren } from "preact";
import { useEffect, useState } from "preact/hooks";
import "../../assets/styles/equipe.css";
import { texteErreur } from "../../core/erreurs";
import { APPLICATION } from "../../core/identite";
import { copierTexte, ouvrirWhatsApp } from "../../hote";
import { CarteStatut } from "../../ui/CarteStatut";
import { useErreurVisible } from "../../ui/useErreurVisible";
import type { Compte } from "../compte";
import { reinitialiserPinCollaborateur } from "../secours/reinitialisation";
import { basculerAcces } from "./acces";
import { adresseInterface } from "./adresse";
import { BlocInvitation } from "./BlocInvitation";
import { creerCollaborateur, type SaisieCollaborateur } from "./collaborateur";
import { FormulaireCode } from "./FormulaireCode";
import { FormulaireCollaborateur } from "./FormulaireCollaborateur";
import { lienInvitation, type Invitation } from "./invitation";
import { nouvelleInvitation, validerCodeInvitation } from "./invitationsStockees";
import { messageInvitation } from "./messageInvitation";
import { TableComptes } from "./TableComptes";
import { useComptesEquipe } from "./useComptesEquipe";

export interface PropsEcranEquipe {
  /** The signed-in account: journal author and the invitation's sender. */
  compte: { identifiant: string; nom_complet: string };
  /** "N° WhatsApp" preset: the company country's dialling code and a space. */
  telephoneParDefaut: string;
  /**
   * The LAN server's address while sharing is on: new invitation links are built on it,
   * and so is the link of the invitation on display (the stored one keeps its own).
   */
  adresseServeur?: string;
  /** The LAN sharing card, first on the screen; it shows the screen's message line it is given. */
  carteWifi?: (ligneMessage: ComponentChildren, signaler: (message: string) => void) => ComponentChildren;
  /** The packet export and import buttons; they report through the screen's message. */
  actionsPaquet?: (signaler: (message: string) => void) => ComponentChildren;
  /** Goes up when accounts may have changed elsewhere (a device's first access): the table reloads. */
  revisionComptes?: number;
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
  const zoneMessage = useErreurVisible<HTMLDivElement>(message?.erreur ? message.texte : null);
  const adresse = () => p.adresseServeur || adresseInterface();
  useEffect(() => {
    if (p.revisionComptes) void recharger();
  }, [p.revisionComptes]);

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

  const afficher = (resultat: { invitation: Invitation }) => setInvitation(resultat.invitation);
  // Sharing started while an invitation is on display: its link now names the server.
  const affichee =
    invitation && p.adresseServeur
      ? { ...invitation, lien_local: lienInvitation(p.adresseServeur, invitation.code) }
      : invitation;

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
  const reinitialiserPin = (c: Compte) =>
    void executer(
      "compte",
      () => reinitialiserPinCollaborateur(c.id, p.compte.identifiant),
      () => recharger(),
    );
  const valider = (code: string) =>
    executer(
      "code",
      () => validerCodeInvitation(code),
      () => undefined,
    );

  const texteInvitation = affichee ? messageInvitation(APPLICATION.nom, affichee, nomWifi, p.compte.nom_complet) : "";
  const copier = async (texte: string, succes: string) => {
    const resultat = await copierTexte(texte, succes);
    signaler(resultat.message, !resultat.ok);
  };

  const ligneMessage = (
    <div ref={zoneMessage} id="message-equipe" role="status" aria-live="polite">
      {message && <CarteStatut message={message.texte} erreur={message.erreur} onFermer={() => setMessage(null)} />}
    </div>
  );

  return (
    <div class="zivaro-ecran" id="ecran-equipe">
      <h2 class="zivaro-ecran-titre">Équipe &amp; Wi-Fi</h2>
      {p.carteWifi ? (
        p.carteWifi(ligneMessage, signaler)
      ) : (
        <section class="zivaro-carte" aria-label="Messages de l'équipe">
          <p class="equipe-intro">
            Créez les comptes de vos collaborateurs, envoyez-leur une invitation valable 15 minutes et gérez leurs
            accès.
          </p>
          {ligneMessage}
        </section>
      )}
      <FormulaireCollaborateur
        telephoneParDefaut={p.telephoneParDefaut}
        nomWifi={nomWifi}
        onNomWifi={setNomWifi}
        occupe={enCours === "creation"}
        onCreer={creer}
      />
      {affichee && (
        <BlocInvitation
          code={affichee.code}
          lien={affichee.lien_local}
          message={texteInvitation}
          onCopierLien={() => copier(affichee.lien_local, "Lien d'invitation exact copié dans le presse-papiers.")}
          onCopierMessage={() => copier(texteInvitation, "Message d'invitation copié dans le presse-papiers.")}
          onWhatsApp={async () =>
            signaler((await ouvrirWhatsApp(texteInvitation, affichee.telephone_whatsapp)).message)
          }
        />
      )}
      <FormulaireCode occupe={enCours === "code"} onValider={valider} />
      {erreurComptes && <CarteStatut message={erreurComptes} erreur />}
      {comptes && (
        <TableComptes
          comptes={comptes}
          occupe={enCours !== null}
          onInviter={inviter}
          onBasculer={basculer}
          onReinitialiserPin={reinitialiserPin}
        />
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
