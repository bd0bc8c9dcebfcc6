import { useState } from "preact/hooks";
import { MODULES } from "../../../core/catalogue";
import { APPLICATION } from "../../../core/identite";
import { LIGNE_ASSISTANCE } from "../../../ui/editeur";
import { Icone } from "../../../ui/Icone";
import { champsAExpliquer, documentAssocie } from "./contenu";

type Module = (typeof MODULES)[number];

function PriseEnMain() {
  return (
    <>
      <section class="zivaro-carte">
        <h3>1. Travail 100 % hors ligne et données locales</h3>
        <p>
          Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise
          pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.
        </p>
      </section>
      <section class="zivaro-carte">
        <h3>2. Sauvegardes chiffrées et sécurité</h3>
        <p>
          Dans <strong>Paramètres</strong>, exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par
          votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.
        </p>
      </section>
    </>
  );
}

function PageModule({ module, onOuvrir }: { module: Module; onOuvrir: () => void }) {
  return (
    <section class="zivaro-carte">
      <h3>Module : {module.nom}</h3>
      <p>
        Objet géré : <strong>{module.objetCentral}</strong> · Document associé :{" "}
        <strong>{documentAssocie(module)}</strong>.
      </p>
      <ol class="zivaro-etapes">
        <li>
          Touchez le bouton carré <strong>« + »</strong> en haut à droite de la liste pour ouvrir le formulaire de
          création.
        </li>
        <li>
          Renseignez les champs obligatoires : <strong>{champsAExpliquer(module).join(", ")}</strong>.
        </li>
        <li>
          Cliquez sur <strong>Ouvrir</strong> sur n'importe quelle ligne pour consulter la fiche complète, modifier,
          partager sur WhatsApp, afficher l'<strong>Aperçu A4</strong>, <strong>Imprimer</strong> ou{" "}
          <strong>Exporter en PDF</strong>.
        </li>
        <li>
          Utilisez <strong>Fiche vierge</strong> pour imprimer un relevé papier à remplir sur le terrain puis reporter
          sans doublon, ou <strong>CSV</strong> pour exporter / importer vos tableaux.
        </li>
      </ol>
      <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={onOuvrir}>
        <Icone nom={module.icone} />
        Ouvrir {module.nom}
      </button>
    </section>
  );
}

/** Offline guide: getting started, then one page per module built from its definition. */
export function EcranAide({
  formationDisponible,
  onOuvrirModule,
  onFormation,
}: {
  formationDisponible: boolean;
  onOuvrirModule: (moduleId: string) => void;
  onFormation: () => void;
}) {
  const [sujet, setSujet] = useState<string>("demarrage");
  const module = MODULES.find((m) => m.id === sujet);
  return (
    <div class="zivaro-ecran" data-testid="ecran-aide">
      <div class="zivaro-ecran-entete">
        <div>
          <h2 class="zivaro-ecran-titre">Aide interactive hors ligne — {APPLICATION.nom}</h2>
          <p class="zivaro-sous-titre">
            Guide pas-à-pas disponible sans Internet{LIGNE_ASSISTANCE && ` · ${LIGNE_ASSISTANCE}`}
          </p>
        </div>
        {formationDisponible && (
          <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={onFormation}>
            <Icone nom="formation" />
            Ouvrir la Formation
          </button>
        )}
      </div>
      <div class="zivaro-sujets" role="group" aria-label="Sujets d'aide">
        <button
          type="button"
          class={sujet === "demarrage" ? "zivaro-bouton zivaro-bouton-primaire" : "zivaro-bouton"}
          aria-pressed={sujet === "demarrage"}
          onClick={() => setSujet("demarrage")}
        >
          Prise en main
        </button>
        {MODULES.map((m) => (
          <button
            key={m.id}
            type="button"
            class={sujet === m.id ? "zivaro-bouton zivaro-bouton-primaire" : "zivaro-bouton"}
            aria-pressed={sujet === m.id}
            onClick={() => setSujet(m.id)}
          >
            <Icone nom={m.icone} />
            {m.nomCourt || m.nom}
          </button>
        ))}
      </div>
      {module ? <PageModule module={module} onOuvrir={() => onOuvrirModule(module.id)} /> : <PriseEnMain />}
    </div>
  );
}
