// The principal and a collaborator's phone, end to end: the owner's interface in one
// Chromium context whose bridge goes to a real host (--pont-stdio), the phone in another
// loading the interface from that host's LAN server, without crypto.subtle nor
// crypto.randomUUID as on a plain-http LAN page.
import { expect, test, type Browser, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { avecHote, environnementHote, lireMagasin, maitreEnPartage, rejoindre, telephone } from "../outils/equipeLan";
import { HoteStdio } from "../outils/pont-stdio";
import { envoyerPremierAcces, SECRETS_INITIAUX } from "../outils/premierAcces.mjs";
import { installerProprietaire } from "../outils/installation";

test.describe.configure({ timeout: 180_000 });

async function ouvrirProjets(tel: Page): Promise<void> {
  await tel
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  await expect(tel.getByTestId("ecran-module")).toBeVisible();
}

async function creerProjet(tel: Page, client: string): Promise<void> {
  await tel.getByRole("button", { name: "Ajouter Projet client" }).click();
  await tel.getByLabel("Client PME / Commerce *").fill(client);
  await tel.getByLabel("Livrable & périmètre *").fill("Site vitrine");
  await tel.getByLabel("Nb jalons / packs *").pressSequentially("1");
  await tel.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("90000");
  await tel.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("0");
  await tel.getByRole("button", { name: "Enregistrer", exact: true }).click();
  // Saved (sent, or queued offline): the form gives way to the list before the next one opens.
  // When it does not, what the phone shows is kept to tell why.
  await expect(tel.getByLabel("Client PME / Commerce *"))
    .toHaveCount(0, { timeout: 15_000 })
    .catch(async (erreur: unknown) => {
      await test.info().attach(`téléphone, formulaire de « ${client} »`, {
        body: await tel.screenshot({ fullPage: true }),
        contentType: "image/png",
      });
      const messages = await tel.locator("[role=alert], [role=status]").allTextContents();
      throw new Error(`Formulaire de « ${client} » resté ouvert ; messages : ${messages.join(" | ") || "aucun"}`, {
        cause: erreur,
      });
    });
}

const clientsDuMaitre = async (maitre: Page) =>
  (await lireMagasin(maitre, "projets_freelance")).map((f) => String(f.nom_client)).sort();

test("partage Wi-Fi : invitation, premier accès sur le téléphone, écriture reçue par le maître, appareil révoqué", async ({
  browser,
}) => {
  await avecHote(async (hote) => {
    const maitre = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
    await hote.brancher(maitre);
    await maitre.goto("/");
    await installerProprietaire(maitre);
    await maitre
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Équipe" })
      .click();

    await expect(maitre.locator("#badge-serveur-wifi")).toHaveText("Serveur Wi-Fi arrêté");
    await maitre.locator("#btn-toggle-wifi").click();
    await expect(maitre.locator("#badge-serveur-wifi")).toHaveText(/^Actif · http:\/\/[\d.]+:\d+$/);
    await expect(maitre.locator("#message-equipe")).toContainText("Partage Wi-Fi local actif sur http://");
    const port = Number((await maitre.locator("#badge-serveur-wifi").textContent())!.split(":").at(-1));
    await expect(maitre.getByText("Appareils secondaires connectés (0)")).toBeVisible();

    await maitre.locator("#collab-nom").fill("Awa Koné");
    await maitre.locator("#collab-id").fill("awa");
    await maitre.locator("#collab-mdp").fill(SECRETS_INITIAUX.motDePasse);
    await maitre.locator("#collab-pin").fill(SECRETS_INITIAUX.pin);
    await maitre.locator("#btn-creer-collab").click();
    const code = (await maitre.locator("#code-invitation-genere").textContent())!.trim();
    // Created while sharing: the link names the LAN server.
    await expect(maitre.locator("#lien-invitation-genere")).toContainText(`:${port}/rejoindre-equipe?invite=${code}`);

    const tel = await telephone(browser);
    await tel.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
    await expect(tel.locator("#ecran-rejoindre-equipe")).toBeVisible();
    await expect(tel.locator("#wifi-input-code")).toHaveValue(code);
    await tel.locator("#btn-verifier-invitation-wifi").click();
    await expect(tel.locator("#info-rejoindre")).toHaveText(
      "Invitation validée pour Awa Koné. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.",
    );
    await expect(tel.locator("#wifi-login-identifiant")).toHaveValue("awa");
    // A refusal at the bottom of the long first-access form is brought into view and focused.
    await tel.locator("#wifi-login-mdp").fill(SECRETS_INITIAUX.motDePasse);
    await tel.locator("#wifi-login-pin").fill(SECRETS_INITIAUX.pin);
    await tel.locator("#btn-connexion-collaborateur-wifi").click();
    await expect(tel.locator("#erreur-rejoindre")).toBeFocused();
    await expect(tel.locator("#erreur-rejoindre")).toBeInViewport();
    await envoyerPremierAcces(tel);
    await expect(tel.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible({ timeout: 60_000 });
    await expect(tel.locator("#statut-wifi-secondaire")).toHaveText("Connecté au Wi-Fi équipe · Awa Koné (Opérateur)");

    // Within a cycle the owner sees the device and holds the new credentials.
    await expect(maitre.getByText("Appareils secondaires connectés (1)")).toBeVisible({ timeout: 5_000 });
    await expect(maitre.locator("tr", { hasText: "Awa Koné (awa)" })).toContainText("Opérateur");
    await expect
      .poll(async () => (await lireMagasin(maitre, "comptes")).find((c) => c.identifiant === "awa")?.premier_acces)
      .toBe(false);

    // A record made on the phone reaches the owner's register, journalled under the collaborator's name.
    await tel
      .locator(".zivaro-acces-module")
      .filter({ hasText: /Projets/ })
      .click();
    await tel.getByRole("button", { name: "Ajouter Projet client" }).click();
    await tel.getByLabel("Client PME / Commerce *").fill("Boutique Awa");
    await tel.getByLabel("Livrable & périmètre *").fill("Catalogue WhatsApp");
    await tel.getByLabel("Nb jalons / packs *").pressSequentially("2");
    await tel.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("75000");
    await tel.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
    await tel.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(tel.getByRole("status").filter({ hasText: "Enregistrement créé avec succès." })).toBeVisible();

    await expect
      .poll(async () => (await lireMagasin(maitre, "projets_freelance")).map((f) => f.nom_client), { timeout: 5_000 })
      .toEqual(["Boutique Awa"]);
    const journal = await lireMagasin(maitre, "journal");
    expect(journal.some((e) => e.utilisateur === "awa" && e.action === "CREATION")).toBe(true);

    // Revoked from the owner's list: the phone's next request is refused and it is back on the join screen.
    await maitre.getByRole("button", { name: "Révoquer cet appareil" }).click();
    await expect(maitre.locator("#message-equipe")).toContainText(
      /Appareil « awa \(.+\) » déconnecté et révoqué immédiatement\./,
    );
    await expect(maitre.getByText("Appareils secondaires connectés (0)")).toBeVisible();
    await expect(tel.locator("#ecran-rejoindre-equipe")).toBeVisible({ timeout: 10_000 });
    await expect(tel.locator("#erreur-rejoindre")).not.toBeEmpty();

    // A forgotten PIN reset by the owner reaches the server: first access is asked again.
    await maitre.getByRole("button", { name: "Réinitialiser le PIN — awa" }).click();
    await expect(maitre.locator("#message-equipe")).toContainText("PIN provisoire de awa : ");
    await expect
      .poll(
        () => tel.evaluate(async () => (await (await fetch("/api/wifi/salt?identifiant=awa")).json()).premier_acces),
        { timeout: 10_000 },
      )
      .toBe(true);
  });
});

test("deux téléphones sur une fiche, un lecteur, une coupure réseau, un compte désactivé", async ({ browser }) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "gestionnaire");
    const moussa = await rejoindre(browser, maitre, port, "Moussa Diallo", "moussa", "operateur");
    const lea = await rejoindre(browser, maitre, port, "Léa Mbemba", "lea", "lecteur");

    // A reader has no write action, and the server refuses what it would send anyway.
    await ouvrirProjets(lea);
    await expect(lea.getByRole("button", { name: "Ajouter Projet client" })).toHaveCount(0);
    const refus = await lea.evaluate(async () => {
      const token = sessionStorage.getItem("zivaro-wifi-secondary-token");
      const r = await fetch("/api/wifi/mutate", {
        method: "POST",
        headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
        body: JSON.stringify({ op_uuid: "x1", type: "upsert", table: "projets_freelance", record: { id: "l1" } }),
      });
      return r.status;
    });
    expect(refus).toBe(403);

    // Both open the same record; the first save wins, the second meets the conflict dialog and keeps its version.
    await ouvrirProjets(awa);
    await creerProjet(awa, "Clinique Espoir");
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 5_000 }).toEqual(["Clinique Espoir"]);
    await ouvrirProjets(moussa);
    const ligne = (p: Page) => p.getByTestId("table-telephone").locator("tbody tr").first();
    await expect(ligne(moussa)).toContainText("Clinique Espoir", { timeout: 10_000 });
    await ligne(awa).click();
    await awa.getByRole("button", { name: "Modifier" }).click();
    await ligne(moussa).click();
    await moussa.getByRole("button", { name: "Modifier" }).click();
    await awa.getByLabel("Client PME / Commerce *").fill("Clinique Espoir (Awa)");
    await awa.getByRole("button", { name: "Mettre à jour" }).click();
    await expect(awa.getByRole("status").filter({ hasText: "Modifications enregistrées." })).toBeVisible();
    await moussa.getByLabel("Client PME / Commerce *").fill("Clinique Espoir (Moussa)");
    await moussa.getByRole("button", { name: "Mettre à jour" }).click();
    const dialogue = moussa.getByRole("dialog", { name: "Résolution de conflit de synchronisation" });
    await expect(dialogue).toBeVisible();
    await expect(dialogue).toContainText("Conflit Wi-Fi (HTTP 409)");
    await expect(dialogue.locator("table").first().locator("thead th").nth(2)).toHaveText(/^Poste principal /);

    // Set aside: the header tells it waits; an exchange does not send the write again nor reopen it.
    await dialogue.getByRole("button", { name: "Reporter" }).click();
    await expect(dialogue).toBeHidden();
    const rappel = moussa.getByRole("button", { name: "1 conflit en attente" });
    await expect(rappel).toBeVisible();
    await expect(moussa.locator("#compteur-brouillons-wifi")).toHaveText("· 1 opération(s) en attente");
    await moussa.locator("#btn-sync-wifi-maintenant").click();
    await expect(moussa.locator("#btn-sync-wifi-maintenant")).toBeEnabled();
    await expect(dialogue).toBeHidden();
    expect(await clientsDuMaitre(maitre)).not.toContain("Clinique Espoir (Moussa)");

    await rappel.click();
    await dialogue.locator("#conflit-garder-local").click();
    await expect(dialogue).toBeHidden();
    await expect(rappel).toHaveCount(0);
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 5_000 }).toEqual(["Clinique Espoir (Moussa)"]);

    // Offline: three writes wait on the phone, shown in the banner, then go in order when the network returns.
    await moussa.route("**/api/wifi/**", (route) => route.abort());
    for (const client of ["Hors ligne 1", "Hors ligne 2", "Hors ligne 3"]) await creerProjet(moussa, client);
    await expect(moussa.locator("#statut-wifi-secondaire")).toContainText("Hors ligne (brouillons locaux actifs)");
    await expect(moussa.locator("#compteur-brouillons-wifi")).toHaveText("· 3 opération(s) en attente");
    const horsLigne = moussa.getByRole("status").filter({ hasText: "Hors ligne : opération mise en brouillon local" });
    await expect(horsLigne).toBeVisible();
    await moussa.unroute("**/api/wifi/**");
    await expect(moussa.locator("#statut-wifi-secondaire")).toContainText("Connecté au Wi-Fi équipe", {
      timeout: 10_000,
    });
    await expect(moussa.locator("#compteur-brouillons-wifi")).toHaveCount(0);
    // Sent: the list's "offline" message no longer holds and goes.
    await expect(horsLigne).toHaveCount(0);
    await expect
      .poll(() => clientsDuMaitre(maitre), { timeout: 5_000 })
      .toEqual(["Clinique Espoir (Moussa)", "Hors ligne 1", "Hors ligne 2", "Hors ligne 3"]);
    const journal = (await lireMagasin(maitre, "journal")).filter((e) => e.utilisateur === "moussa");
    expect(journal.filter((e) => e.action === "CREATION")).toHaveLength(3);

    // Deactivating Awa's account ends her phone's session at its next request.
    await maitre.getByRole("button", { name: "Révoquer — awa" }).click();
    await expect(maitre.locator("#message-equipe")).toContainText("Accès de awa révoqué immédiatement.");
    await expect(awa.locator("#ecran-rejoindre-equipe")).toBeVisible({ timeout: 10_000 });
    await expect(moussa.locator("#ecran-rejoindre-equipe")).toHaveCount(0);
  });
});

test("un redémarrage de l'hôte entre l'écriture d'un téléphone et le tirage ne perd rien", async ({ browser }) => {
  const { donnees, env } = environnementHote();
  let hote = new HoteStdio(env);
  try {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur");
    await ouvrirProjets(awa);

    // The principal stops pulling; the phone's write is accepted by the server alone.
    const contexte = maitre.context();
    await maitre.close();
    await creerProjet(awa, "Écrite avant l'arrêt");
    await expect(awa.getByRole("status").filter({ hasText: "Enregistrement créé avec succès." })).toBeVisible();
    await expect(awa.locator("#compteur-brouillons-wifi")).toHaveCount(0);
    await expect(awa.locator("#statut-wifi-secondaire")).toContainText("Connecté au Wi-Fi équipe");
    const fichierEtat = join(donnees, "ZIVARO", "com.zivaro.orbelle", "wifi_state.json");
    await expect.poll(() => readFileSync(fichierEtat, "utf8")).toContain("Écrite avant l'arrêt");

    // The host process ends, a new one starts on the same data folder.
    await hote.fermer();
    hote = new HoteStdio(env);

    // The principal's next page keeps its store; sharing started again brings the write in.
    const suivant = await contexte.newPage();
    await hote.brancher(suivant);
    await suivant.goto("/");
    // The lock screen offers the first account in key order: the owner is chosen.
    await suivant.locator("#login-identifiant").selectOption("proprietaire");
    await suivant.locator("#login-pin").fill("123456");
    await suivant.locator("#bouton-deverrouiller").click();
    await suivant
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Équipe" })
      .click();
    await suivant.locator("#btn-toggle-wifi").click();
    await expect(suivant.locator("#badge-serveur-wifi")).toHaveText(/^Actif · /);
    await expect.poll(() => clientsDuMaitre(suivant), { timeout: 5_000 }).toEqual(["Écrite avant l'arrêt"]);
    const journal = await lireMagasin(suivant, "journal");
    expect(journal.some((e) => e.utilisateur === "awa" && e.action === "CREATION")).toBe(true);
  } finally {
    await hote.fermer();
  }
});

test("un import CSV sur le téléphone d'un collaborateur arrive chez le maître", async ({ browser }) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur");
    await ouvrirProjets(awa);
    await awa.getByRole("button", { name: "Outils ▾" }).click();
    await awa.getByTestId("import-csv").setInputFiles({
      name: "projets.csv",
      mimeType: "text/csv",
      buffer: Buffer.from(
        '\uFEFFnom_client;intitule_projet;montant_verse\r\nBoutique Awa;Site vitrine;25 000\r\nPharmacie du Port;"App; mobile";0\r\n',
      ),
    });
    await expect(awa.getByText("2 ligne(s) importée(s) depuis le fichier CSV.")).toBeVisible();
    await expect
      .poll(() => clientsDuMaitre(maitre), { timeout: 10_000 })
      .toEqual(["Boutique Awa", "Pharmacie du Port"]);
    const projets = await lireMagasin(maitre, "projets_freelance");
    expect(projets.map((f) => f.montant_verse).sort()).toEqual([0, 25000]);
    // Each row drew its own number on the principal.
    expect(new Set(projets.map((f) => f.numero_projet)).size).toBe(2);
  });
});

test("sur le téléphone d'un collaborateur, une évaluation réussie donne son certificat en PDF", async ({ browser }) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur");
    await awa.getByRole("button", { name: "Plus" }).click();
    await awa.getByTestId("tiroir-plus").getByRole("button", { name: "Formation" }).click();
    await expect(awa.getByTestId("ecran-formation")).toContainText("Apprenant : Awa Koné");
    // Practice records would live on the principal: the phone offers the evaluation only.
    await expect(awa.getByRole("button", { name: "S'entraîner en mode formation" })).toHaveCount(0);
    await awa.getByTestId("evaluer-module4").click();
    const quiz = awa.getByTestId("quiz-formation");
    for (const [n, index] of [0, 1, 1, 0, 1].entries())
      await quiz.locator("fieldset").nth(n).getByRole("radio").nth(index).check();
    await awa.getByTestId("soumettre-quiz-formation").click();
    await awa.getByTestId("certificat-module4").click();
    const [telechargement] = await Promise.all([
      awa.waitForEvent("download"),
      awa.getByTestId("telecharger-titre-pdf").click(),
    ]);
    expect(telechargement.suggestedFilename()).toMatch(/^Certificat-ZIVARO-CERT-ORB-MODULE4-\d{4}\.pdf$/);
    expect(
      readFileSync(await telechargement.path())
        .subarray(0, 5)
        .toString(),
    ).toBe("%PDF-");
  });
});

/** Opens the owner's first project row in the form, from wherever the owner is. */
async function modifierChezLeMaitre(maitre: Page, nouveauClient: string): Promise<void> {
  await maitre
    .getByRole("navigation", { name: "Navigation latérale" })
    .getByRole("button", { name: "Accueil" })
    .click();
  await maitre
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  const ligne = maitre.getByTestId("table-large").locator("tbody tr[data-ligne]").first();
  await ligne.getByRole("button", { name: "Modifier" }).click();
  await maitre.getByLabel("Client PME / Commerce *").fill(nouveauClient);
  await maitre.getByRole("button", { name: "Mettre à jour" }).click();
  await expect(maitre.getByRole("status").filter({ hasText: "Modifications enregistrées." })).toBeVisible();
}

async function modifierSurLeTelephone(tel: Page, nouveauClient: string): Promise<void> {
  await tel.getByTestId("table-telephone").locator("tbody tr").first().click();
  await tel.getByRole("button", { name: "Modifier" }).click();
  await tel.getByLabel("Client PME / Commerce *").fill(nouveauClient);
  await tel.getByRole("button", { name: "Mettre à jour" }).click();
}

test("le maître et un téléphone modifient la même fiche avant un tirage : conflit chez le maître, rien d'écrasé", async ({
  browser,
}) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "gestionnaire");
    await ouvrirProjets(awa);
    await creerProjet(awa, "Clinique");
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 5_000 }).toEqual(["Clinique"]);
    await expect(awa.getByTestId("table-telephone").locator("tbody tr").first()).toContainText("Clinique");

    // The principal pulls nothing while both save: the server still holds the version both started from.
    const relacher = hote.retenirTirages();
    await modifierSurLeTelephone(awa, "Clinique (Awa)");
    await expect(awa.getByRole("status").filter({ hasText: "Modifications enregistrées." })).toBeVisible();
    await modifierChezLeMaitre(maitre, "Clinique (maître)");
    relacher();

    const dialogue = maitre.getByRole("dialog", { name: "Résolution de conflit de synchronisation" });
    await expect(dialogue).toBeVisible({ timeout: 10_000 });
    await expect(dialogue).toContainText("Conflit Wi-Fi (écriture d'un appareil)");
    // The other column names the phone that wrote, as the team screen lists it.
    await expect(dialogue.locator("table").first().locator("thead th").nth(2)).toHaveText(
      /^awa \([^)]+\) — version \d+$/,
    );
    await expect(dialogue.locator("tr", { hasText: "Client PME / Commerce" })).toContainText("Clinique (maître)");
    await expect(dialogue.locator("tr", { hasText: "Client PME / Commerce" })).toContainText("Clinique (Awa)");
    expect(await clientsDuMaitre(maitre)).toEqual(["Clinique (maître)"]);
    const journal = await lireMagasin(maitre, "journal");
    expect(journal.some((e) => e.utilisateur === "awa" && e.action === "CONFLIT_WIFI_DETECTE")).toBe(true);

    await dialogue.locator("#conflit-garder-local").click();
    await expect(dialogue).toBeHidden();
    expect(await clientsDuMaitre(maitre)).toEqual(["Clinique (maître)"]);
    // The owner's choice reaches the phone with the next snapshot.
    await expect(awa.getByTestId("table-telephone").locator("tbody tr").first()).toContainText("Clinique (maître)", {
      timeout: 10_000,
    });
  });
});

test("une fiche supprimée par le maître ne revient pas par l'écriture d'un téléphone : conflit, restaurée au choix", async ({
  browser,
}) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "gestionnaire");
    await ouvrirProjets(awa);
    await creerProjet(awa, "Clinique");
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 5_000 }).toEqual(["Clinique"]);
    await expect(awa.getByTestId("table-telephone").locator("tbody tr").first()).toContainText("Clinique");
    await awa.getByTestId("table-telephone").locator("tbody tr").first().click();
    await awa.getByRole("button", { name: "Modifier" }).click();

    // The owner deletes it while the phone's form is open on the old version.
    await maitre
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Accueil" })
      .click();
    await maitre
      .locator(".zivaro-acces-module")
      .filter({ hasText: /Projets/ })
      .click();
    await maitre.getByTestId("table-large").locator("tbody tr[data-ligne]").first().getByRole("checkbox").check();
    await maitre.getByRole("button", { name: "Supprimer (1)" }).click();
    await maitre
      .getByRole("alertdialog", { name: "Confirmer la suppression" })
      .getByRole("button", { name: "Confirmer la suppression" })
      .click();
    await expect(maitre.getByText("1 élément(s) supprimé(s) définitivement.")).toBeVisible();
    // Published: the server's copy no longer holds it.
    await expect
      .poll(
        () =>
          awa.evaluate(async () => {
            const token = sessionStorage.getItem("zivaro-wifi-secondary-token");
            const r = await fetch("/api/wifi/snapshot", { headers: { Authorization: `Bearer ${token}` } });
            return ((await r.json()) as { tables: Record<string, unknown[]> }).tables.projets_freelance?.length;
          }),
        { timeout: 5_000 },
      )
      .toBe(0);

    await awa.getByLabel("Client PME / Commerce *").fill("Clinique (Awa)");
    await awa.getByRole("button", { name: "Mettre à jour" }).click();
    const dialogue = awa.getByRole("dialog", { name: "Résolution de conflit de synchronisation" });
    await expect(dialogue).toBeVisible();
    await expect(dialogue.locator("table").first().locator("thead th")).toHaveText([
      "Champ",
      /^Cet appareil — version \d+$/,
      "Poste principal — fiche supprimée",
    ]);
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 5_000 }).toEqual([]);
    expect((await lireMagasin(maitre, "meta")).find((m) => m.cle === "tombstones_sync")?.valeur).toHaveLength(1);

    await dialogue.getByRole("button", { name: "Restaurer ma version" }).click();
    await expect(dialogue).toBeHidden();
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 10_000 }).toEqual(["Clinique (Awa)"]);
    expect((await lireMagasin(maitre, "meta")).find((m) => m.cle === "tombstones_sync")?.valeur).toEqual([]);
  });
});

test("« Déconnexion » avec des écritures en attente et le réseau revenu : elles partent avant la déconnexion", async ({
  browser,
}) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur");
    await ouvrirProjets(awa);
    const fileStockee = () => awa.evaluate(() => localStorage.getItem("zivaro-wifi-offline-queue"));

    // The network comes back before the sign-out: the write goes to the principal first.
    await awa.route("**/api/wifi/**", (route) => route.abort());
    await creerProjet(awa, "Envoyée à la déconnexion");
    await expect(awa.locator("#compteur-brouillons-wifi")).toHaveText("· 1 opération(s) en attente");
    await awa.unroute("**/api/wifi/**");
    await awa.locator("#btn-deconnexion-wifi").click();
    await expect(awa.locator("#ecran-rejoindre-equipe")).toBeVisible();
    await expect.poll(() => clientsDuMaitre(maitre), { timeout: 5_000 }).toEqual(["Envoyée à la déconnexion"]);
    expect(await fileStockee()).toBe("[]");
  });
});

test("« Déconnexion » hors ligne : l'avertissement, puis la file effacée de l'appareil", async ({ browser }) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur");
    await ouvrirProjets(awa);
    await awa.route("**/api/wifi/**", (route) => route.abort());
    for (const client of ["Brouillon 1", "Brouillon 2"]) await creerProjet(awa, client);
    await expect(awa.locator("#compteur-brouillons-wifi")).toHaveText("· 2 opération(s) en attente");

    await awa.locator("#btn-deconnexion-wifi").click();
    const avertissement = awa.getByRole("alertdialog", { name: "Opérations non envoyées" });
    await expect(avertissement).toContainText("2 opération(s) n'ont pas pu être envoyées");
    await avertissement.getByRole("button", { name: "Rester connecté" }).click();
    await expect(avertissement).toBeHidden();
    await expect(awa.locator("#compteur-brouillons-wifi")).toHaveText("· 2 opération(s) en attente");

    await awa.locator("#btn-deconnexion-wifi").click();
    await avertissement.getByRole("button", { name: "Supprimer et se déconnecter" }).click();
    await expect(awa.locator("#ecran-rejoindre-equipe")).toBeVisible();
    expect(await awa.evaluate(() => localStorage.getItem("zivaro-wifi-offline-queue"))).toBe("[]");
  });
});
