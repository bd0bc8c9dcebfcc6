// A collaborator's first access on a phone whose invitation is validated: the initial
// secrets the owner gave, then the personal ones a first access requires.

/** What the owner types when creating the collaborator. */
export const SECRETS_INITIAUX = { motDePasse: "initial1", pin: "111111" };

/** Fills the first-access form and sends it; the caller waits for the home screen. */
export async function envoyerPremierAcces(tel) {
  await tel.locator("#wifi-login-mdp").fill(SECRETS_INITIAUX.motDePasse);
  await tel.locator("#wifi-login-pin").fill(SECRETS_INITIAUX.pin);
  await tel.locator("#wifi-new-mdp").fill("personnel1");
  await tel.locator("#wifi-new-mdp-confirm").fill("personnel1");
  await tel.locator("#wifi-new-pin").fill("246810");
  await tel.locator("#wifi-new-pin-confirm").fill("246810");
  await tel.locator("#btn-connexion-collaborateur-wifi").click();
}
