import { resolve } from "node:path";
import { defineConfig } from "vite";

// The journal benchmark as one classic script: the desktop window's page takes
// no test page, so the driver evaluates this bundle in the application's origin.
export default defineConfig({
  publicDir: false,
  build: {
    outDir: resolve(import.meta.dirname, "../build/banc-bureau"),
    emptyOutDir: true,
    target: "es2020",
    lib: {
      entry: resolve(import.meta.dirname, "../e2e/harnais/bench-journal.ts"),
      formats: ["iife"],
      name: "bancJournal",
      fileName: () => "bench-journal.js",
    },
  },
});
