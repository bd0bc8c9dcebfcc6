// Debian's Chromium through the end-to-end tests' Playwright, with the flags that keep it
// quiet on a closed network (no downloads, no background traffic).
import { createRequire } from "node:module";
import { join } from "node:path";

export function lancerChromium(racine) {
  const { chromium } = createRequire(join(racine, "e2e/package.json"))("@playwright/test");
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}
