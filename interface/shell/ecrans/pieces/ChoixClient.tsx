import type { ClientPiece } from "../../../core/pieces/types";

/** A client of the register as the pieces pick it. */
export interface ClientRegistre {
  id: string;
  nom: string;
  contact: string;
  telephone: string;
}

/** The client block: chosen from the clients register, or typed freely. */
export function ChoixClient({
  client,
  clients,
  lectureSeule,
  onClient,
}: {
  client: ClientPiece;
  clients: ClientRegistre[];
  lectureSeule: boolean;
  onClient: (client: Partial<ClientPiece>) => void;
}) {
  const texte = (champ: Exclude<keyof ClientPiece, "ficheId">, libelle: string, classe = "") => (
    <div class={`zivaro-champ ${classe}`}>
      <label for={`client-${champ}`}>{libelle}</label>
      <input
        id={`client-${champ}`}
        class="formulaire-controle"
        disabled={lectureSeule}
        value={client[champ]}
        onInput={(e) => onClient({ [champ]: e.currentTarget.value, ...(champ === "nom" ? { ficheId: "" } : {}) })}
      />
    </div>
  );
  return (
    <fieldset class="pieces-bloc">
      <legend>Client</legend>
      {clients.length > 0 && !lectureSeule && (
        <div class="zivaro-champ pieces-pleine">
          <label for="client-registre">Choisir dans le portefeuille clients</label>
          <select
            id="client-registre"
            class="formulaire-controle"
            value={client.ficheId}
            onChange={(e) => {
              const choisi = clients.find((c) => c.id === e.currentTarget.value);
              if (choisi)
                onClient({ ficheId: choisi.id, nom: choisi.nom, contact: choisi.contact, telephone: choisi.telephone });
            }}
          >
            <option value="">— Saisie libre —</option>
            {clients.map((c) => (
              <option key={c.id} value={c.id}>
                {c.nom}
              </option>
            ))}
          </select>
        </div>
      )}
      {texte("nom", "Client *", "pieces-pleine")}
      {texte("contact", "Contact")}
      {texte("telephone", "Téléphone")}
      {texte("adresse", "Adresse", "pieces-pleine")}
      {texte("identifiantFiscal", "Identifiant fiscal du client")}
    </fieldset>
  );
}
