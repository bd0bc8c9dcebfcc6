import { describe, expect, it } from "vitest";
import { referenceCertificat, referenceDiplome } from "./references";

const aucune = new Set<string>();

describe("references", () => {
  it.each([
    { module: "module3", ms: 1765700012345, attendu: "CERT-ORB-MODULE3-2345" },
    { module: "module1", ms: 1765700010007, attendu: "CERT-ORB-MODULE1-0007" },
    { module: "module5", ms: 9, attendu: "CERT-ORB-MODULE5-0009" },
  ])("certificate of $module at $ms: $attendu", ({ module, ms, attendu }) => {
    expect(referenceCertificat(module, ms, aucune)).toBe(attendu);
    expect(attendu).toMatch(/^CERT-ORB-MODULE\d-\d{4}$/);
  });

  it.each([
    { ms: 1765700012345, attendu: "DIPL-ORB-2345" },
    { ms: 1765700010000, attendu: "DIPL-ORB-0000" },
  ])("diploma at $ms: $attendu", ({ ms, attendu }) => {
    expect(referenceDiplome(ms)).toBe(attendu);
  });

  it.each([
    { cas: "taken once", prises: ["CERT-ORB-MODULE3-2345"], attendu: "CERT-ORB-MODULE3-2346" },
    {
      cas: "taken twice, wrapping after 9999",
      prises: ["CERT-ORB-MODULE3-9999", "CERT-ORB-MODULE3-0000"],
      ms: 1765700019999,
      attendu: "CERT-ORB-MODULE3-0001",
    },
    { cas: "taken by another module only", prises: ["CERT-ORB-MODULE1-2345"], attendu: "CERT-ORB-MODULE3-2345" },
  ])("a reference already given is drawn again: $cas", ({ prises, ms = 1765700012345, attendu }) => {
    expect(referenceCertificat("module3", ms, new Set(prises))).toBe(attendu);
  });

  it("when every four digits are taken, the first candidate stands", () => {
    const toutes = new Set(Array.from({ length: 10000 }, (_, i) => `CERT-ORB-MODULE2-${String(i).padStart(4, "0")}`));
    expect(referenceCertificat("module2", 1765700014321, toutes)).toBe("CERT-ORB-MODULE2-4321");
  });
});
