import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["{core,profil,hote,ui,security,documents,workspace,lan,shell,outils}/**/*.test.{ts,tsx}"],
    environment: "node",
  },
});
