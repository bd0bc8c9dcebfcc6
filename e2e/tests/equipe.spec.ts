// The team screen as the owner uses it in the built interface: a collaborator and its
// invitation (message, QR code read back by zbarimg), revoke and reactivate, a new
// invitation, a code validated; then the collaborator, an operator, signs in and finds
// no team entry. Screenshots at five widths with no horizontal overflow.
import { expect, test, type Page } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { installerProprietaire } from "../outils/installation";

const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;

function zbarimgPresent(): boolean {
  try {
    execFileSync("zbarimg", ["--version"], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

/** First start with the country chosen, signed in as the owner. */
async function installer(page: Page, pays: string): Promise<void> {
  await page.goto("/");
  await page.locator("#champ-pays").selectOption(pays);
  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
}

/** From the sidebar at tablet and desktop widths. */
async function ouvrirEquipe(page: Page): Promise<void> {
  await page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Équipe" }).click();
  await expect(page.locator("#ecran-equipe")).toBeVisible();
}

async function creerCollaborateur(page: Page, nom: string, identifiant: string, pin: string): Promise<void> {
  await page.locator("#collab-nom").fill(nom);
  await page.locator("#collab-id").fill(identifiant);
  await page.locator("#collab-mdp").fill("secret1");
  await page.locator("#collab-pin").fill(pin);
  await page.locator("#btn-creer-collab").click();
}

test.describe("bureau", () => {
  test.use({ viewport: { width: 1280, height: 900 } });

  test("le propriétaire crée un collaborateur, le révoque, le réactive, l'invite et valide son code ; l'opérateur ne voit pas l'équipe", async ({
    page,
    context,
    baseURL,
  }) => {
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await installer(page, "CM");
    await ouvrirEquipe(page);
    const message = page.locator("#message-equipe");

    // Cameroon's dialling code; the Wi-Fi name and the role have their presets.
    await expect(page.locator("#collab-telephone")).toHaveValue("+237 ");
    await expect(page.locator("#collab-wifi")).toHaveValue("Wi-Fi Équipe");
    await expect(page.locator("#collab-role")).toHaveValue("operateur");
    await expect(page.locator("#bloc-invitation")).toHaveCount(0);

    // A five-digit PIN: the single message, nothing created.
    await page.locator("#collab-pin").fill("12a345");
    await expect(page.locator("#collab-pin")).toHaveValue("12345");
    await page.locator("#btn-creer-collab").click();
    await expect(message).toHaveText(
      /Saisissez le nom complet, l'identifiant, un mot de passe initial \(6 caractères min\.\) et un PIN initial à 6 chiffres\./,
    );

    await page.locator("#collab-telephone").fill("+237 6 99 11 22 33");
    await creerCollaborateur(page, "Awa Kimbembe", "  Awa.K ", "246810");
    await expect(message).toHaveText(
      /Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\./,
    );
    const code = (await page.locator("#code-invitation-genere").textContent())!;
    expect(code).toMatch(/^\d{6}$/);
    const lien = `${baseURL}/rejoindre-equipe?invite=${code}`;
    await expect(page.locator("#lien-invitation-genere")).toHaveText(lien);
    const texte = page.locator("#bloc-invitation pre");
    await expect(texte).toContainText("Bonjour *Awa Kimbembe*,");
    await expect(texte).toContainText(`Code d'invitation : *${code}*`);
    await expect(texte).toContainText("Connectez votre appareil à Wi-Fi Équipe.");
    await expect(texte).toContainText("demandez-en une nouvelle à proprietaire.");
    // Names and secrets emptied, the number and the Wi-Fi name kept.
    for (const id of ["#collab-nom", "#collab-id", "#collab-mdp", "#collab-pin"])
      await expect(page.locator(id)).toHaveValue("");
    await expect(page.locator("#collab-telephone")).toHaveValue("+237 6 99 11 22 33");

    // The QR code: an SVG image 200 px square, captioned, that a decoder reads as the link.
    const qr = page.locator("#bloc-invitation figure img");
    await expect(page.locator("#bloc-invitation figcaption")).toHaveText("Scanner pour rejoindre");
    expect(await qr.getAttribute("src")).toMatch(/^data:image\/svg\+xml;charset=utf-8,%3Csvg/);
    expect(await qr.evaluate((img: HTMLImageElement) => [img.naturalWidth, img.naturalHeight])).toEqual([200, 200]);
    const boite = (await qr.boundingBox())!;
    expect([boite.width, boite.height]).toEqual([200, 200]);
    if (zbarimgPresent()) {
      mkdirSync(CAPTURES, { recursive: true });
      await qr.screenshot({ path: `${CAPTURES}equipe-qr.png` });
      const lu = execFileSync("zbarimg", ["-q", "--raw", `${CAPTURES}equipe-qr.png`], {
        stdio: ["ignore", "pipe", "ignore"],
      });
      expect(lu.toString()).toBe(lien + "\n");
    }

    // Copy buttons and WhatsApp, to the invitation's number.
    await page.getByRole("button", { name: "Copier le lien" }).click();
    await expect(message).toHaveText(/Lien d'invitation exact copié dans le presse-papiers\./);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(lien);
    await page.getByRole("button", { name: "Copier l'invitation" }).click();
    await expect(message).toHaveText(/Message d'invitation copié dans le presse-papiers\./);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(await texte.textContent());
    await context.route("https://wa.me/**", (route) => route.fulfill({ body: "WhatsApp" }));
    const [whatsapp] = await Promise.all([
      context.waitForEvent("page"),
      page.getByRole("button", { name: "Envoyer sur WhatsApp" }).click(),
    ]);
    expect(whatsapp.url()).toMatch(/^https:\/\/wa\.me\/237699112233\?text=\*ZIVARO%20%7C%20Invitation/);
    await whatsapp.close();
    await expect(message).toHaveText(/WhatsApp s'est ouvert avec votre message/);

    // The table: the owner is "Maître"; the collaborator is stored in lower case.
    const ligne = page.locator("#table-comptes tr[data-identifiant='awa.k']");
    await expect(ligne).toContainText("Opérateur");
    await expect(ligne).toContainText("À personnaliser");
    await expect(ligne).toContainText("Actif");
    await expect(page.locator("#table-comptes tr[data-identifiant='proprietaire']")).toContainText("Maître");

    await page.getByRole("button", { name: "Révoquer — awa.k" }).focus();
    await page.keyboard.press("Enter");
    await expect(message).toHaveText(/Accès de awa\.k révoqué immédiatement\./);
    // The same button, now "Réactiver", keeps the keyboard focus.
    await expect(page.getByRole("button", { name: "Réactiver — awa.k" })).toBeFocused();
    await expect(ligne).toContainText("Révoqué");
    await expect(page.getByRole("button", { name: "Inviter (15 min) — awa.k" })).toHaveCount(0);
    await page.getByRole("button", { name: "Réactiver — awa.k" }).click();
    await expect(message).toHaveText(/Compte awa\.k réactivé\./);
    await expect(ligne).toContainText("Actif");

    await page.getByRole("button", { name: "Inviter (15 min) — awa.k" }).click();
    await expect(message).toHaveText(/Nouvelle invitation 15 minutes générée pour Awa Kimbembe : code \d{6}\./);
    const nouveau = (await page.locator("#code-invitation-genere").textContent())!;

    // Validating codes on the principal.
    const saisie = page.locator("#input-rejoindre-code");
    await saisie.fill("12345");
    await page.locator("#btn-valider-code").click();
    await expect(message).toHaveText(/Saisissez le code d'invitation à 6 chiffres\./);
    await saisie.fill(nouveau);
    await saisie.press("Enter");
    await expect(message).toHaveText(
      new RegExp(
        `Invitation ${nouveau} vérifiée et validée pour Awa Kimbembe \\(awa\\.k\\)\\. Ce collaborateur peut se connecter\\.`,
      ),
    );
    await expect(saisie).toHaveValue("");
    await saisie.fill(nouveau);
    await page.locator("#btn-valider-code").click();
    await expect(message).toHaveText(/Cette invitation a déjà été utilisée\./);

    // Awa forgot her PIN: the owner gives her a provisional one, which she must replace.
    await page.getByRole("button", { name: "Réinitialiser le PIN — awa.k" }).click();
    await expect(message).toHaveText(/PIN provisoire de awa\.k : \d{6}\./);
    const provisoire = /: (\d{6})\./.exec((await message.textContent())!)![1]!;
    await expect(page.getByRole("button", { name: "Réinitialiser le PIN — awa.k" })).toBeFocused();
    await expect(ligne).toContainText("À personnaliser");

    // The operator signs in on the principal: no team entry anywhere, the route refused.
    await page.locator("#bouton-verrouiller").click();
    await page.locator("select#login-identifiant").selectOption("awa.k");
    await page.getByRole("button", { name: "PIN oublié ?" }).click();
    await page.locator("#bouton-reinitialiser-pin").click();
    await expect(page.getByRole("alert")).toHaveText(/demandez-lui de réinitialiser votre PIN depuis l'écran Équipe/);
    await page.getByRole("button", { name: "Retour au code PIN" }).click();
    await page.locator("#login-pin").fill("246810");
    await page.locator("#bouton-deverrouiller").click();
    await expect(page.getByRole("alert")).toHaveText(/Code PIN incorrect/);
    await page.locator("#login-pin").fill(provisoire);
    await page.locator("#bouton-deverrouiller").click();
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
    await expect(
      page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Équipe" }),
    ).toHaveCount(0);
    await expect(page.getByRole("button", { name: /Équipe|Paramètres|Journal|Audit/ })).toHaveCount(0);
    await expect(page.locator("#ecran-equipe")).toHaveCount(0);
  });
});

const LARGEURS = [360, 390, 820, 1280, 1920];
for (const largeur of LARGEURS) {
  const telephone = largeur < 640;
  test.describe(`largeur ${largeur}`, () => {
    test.use({ viewport: { width: largeur, height: telephone ? 844 : 900 }, hasTouch: telephone, isMobile: telephone });

    test("l'écran d'équipe avec une invitation tient dans la largeur", async ({ page }) => {
      await installer(page, "CG");
      if (telephone) {
        await page.getByRole("button", { name: "Plus" }).click();
        await page.getByRole("dialog", { name: "Plus" }).getByRole("button", { name: "Équipe & Wi-Fi" }).click();
        await expect(page.locator("#ecran-equipe")).toBeVisible();
      } else {
        await ouvrirEquipe(page);
      }
      await expect(page.locator("#collab-telephone")).toHaveValue("+242 ");
      await creerCollaborateur(page, "Grâce Ngoma-Loubaki", "grace.ngoma", "135790");
      await expect(page.locator("#bloc-invitation")).toBeVisible();
      const { largeurPage, fenetre } = await page.evaluate(() => ({
        largeurPage: document.documentElement.scrollWidth,
        fenetre: innerWidth,
      }));
      expect(largeurPage).toBeLessThanOrEqual(fenetre);
      await page.screenshot({ path: `${CAPTURES}equipe-${largeur}.png`, fullPage: true });
    });
  });
}
