import { beforeEach, expect, it } from "vitest";
import { nouvelleBaseDeTest } from "../core/essais/baseDeTest";
import { SCENARIOS } from "./essais/scenariosPaquets";

beforeEach(nouvelleBaseDeTest);

it.each(Object.entries(SCENARIOS))("%s", async (_nom, scenario) => {
  expect(await scenario.executer()).toEqual(scenario.attendu);
});
