// The owner's set-up as a person does it: the PIN twice, then past the recovery key.
import { expect, type Page } from "@playwright/test";

/** From the set-up screen to the home screen; answers the recovery key that was shown. */
export async function installerProprietaire(
  page: Page,
  options: { pays?: string; pin?: string } = {},
): Promise<string> {
  const pin = options.pin ?? "123456";
  if (options.pays) await page.locator("#champ-pays").selectOption(options.pays);
  await page.locator("#champ-pin").fill(pin);
  await page.locator("#champ-pin-confirmation").fill(pin);
  await page.locator("#bouton-creer-proprietaire").click();
  const cle = (await page.locator("#cle-secours").textContent()) ?? "";
  await page.locator("#bouton-cle-conservee").click();
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
  return cle;
}
