import { defineConfig } from "@playwright/test";
import { LANCEMENT_CHROMIUM } from "./outils/chromium.mjs";

const port = Number(process.env.PORT || 47390);

export default defineConfig({
  testDir: "tests",
  timeout: 60_000,
  workers: 1,
  // CI runs on a loaded two-core machine: a test that fails once and passes on its second
  // try is reported as flaky in the list, and its cause is looked for, not left.
  retries: process.env.CI ? 1 : 0,
  reporter: "list",
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    launchOptions: LANCEMENT_CHROMIUM,
  },
  webServer: {
    command: `node serveur-statique.mjs`,
    url: `http://127.0.0.1:${port}/index.html`,
    reuseExistingServer: !process.env.CI,
    env: { PORT: String(port) },
  },
});
