import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["{core,workspace,documents,security,sync,lan,shell}/**/*.test.{ts,tsx}"],
    environment: "node",
  },
});
