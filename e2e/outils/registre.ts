// The list harness: an empty store, the given records, the projects register opened in the shell.
import { expect, type Page } from "@playwright/test";

type Api = import("../harnais/liste").ApiListe;
export type Fenetre = { zivaroListe: Api };

export const PROJETS = "projets_freelance";

export async function ouvrir(
  page: Page,
  fiches: Record<string, unknown>[],
  role = "proprietaire",
  exemples = false,
): Promise<void> {
  await page.goto(`/harnais/liste.html?role=${role}`);
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
  await page.evaluate(
    async ({ fiches, exemples, table }) => {
      const api = (window as unknown as Fenetre).zivaroListe;
      await api.reinitialiser();
      if (exemples) await api.genererExemples();
      for (const f of fiches) await api.ecrireFiche(table, f);
      api.monter();
      api.ouvrirModule("module1");
    },
    { fiches, exemples, table: PROJETS },
  );
  await expect(page.getByTestId("ecran-module")).toBeVisible();
  await expect(page.getByText("Chargement des données locales...")).toHaveCount(0);
}

export const projet = (
  numero: string,
  client: string,
  date: string,
  statut: string,
  total = 100000,
  paiement = "Wave",
) => ({
  numero_projet: numero,
  nom_client: client,
  date_debut: date,
  statut,
  montant_total: total,
  reste_a_payer: total / 2,
  mode_paiement: paiement,
  intitule_projet: "Site vitrine",
});
