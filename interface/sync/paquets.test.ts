import { beforeEach, expect, it } from "vitest";
import { nouvelleBaseDeTest } from "../core/stockage/baseDeTest";
import { SCENARIOS } from "./scenariosPaquets";

beforeEach(nouvelleBaseDeTest);

it.each(Object.entries(SCENARIOS))("%s", async (_nom, scenario) => {
  expect(await scenario.executer()).toEqual(scenario.attendu);
});
