import { defineConfig } from "vite";
import { assetsStatiques } from "./outils/assets-statiques";

// Everything the page loads must come from the asset table: no public folder, no CDN,
// absolute paths so pages under sub-paths (/rejoindre-equipe/...) on the LAN server
// still find their scripts.
export default defineConfig({
  base: "/",
  publicDir: false,
  plugins: [assetsStatiques()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsDir: "assets",
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: "es2020",
  },
});
