import { readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { defineConfig } from "vite";

// Test pages of e2e/harnais/: each exposes interface code on `window` so Playwright can
// drive it in real Chromium (real IndexedDB, real downloads).
const dossier = resolve(import.meta.dirname, "../e2e/harnais");
const pages = Object.fromEntries(
  readdirSync(dossier)
    .filter((f) => f.endsWith(".html"))
    .map((f) => [f.replace(/\.html$/, ""), join(dossier, f)]),
);

export default defineConfig({
  root: dossier,
  base: "/harnais/",
  publicDir: false,
  build: {
    outDir: resolve(import.meta.dirname, "../build/harnais"),
    emptyOutDir: true,
    rollupOptions: { input: pages },
    target: "es2020",
  },
});
