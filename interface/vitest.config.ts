import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["{core,profil,hote,ui,sync,security,documents,workspace,lan,shell,outils}/**/*.test.{ts,tsx}"],
    environment: "node",
  },
});
