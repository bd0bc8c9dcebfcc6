import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { EXPOSANTS, LOGARITHMES } from "./galois";
import { imageQr, PREFIXE_IMAGE_QR, svgQr } from "./index";
import { polynomeGenerateur } from "./reedSolomon";
import { choisirVersion } from "./versions";

const octets = (texte: string) => new TextEncoder().encode(texte);

function outilPresent(nom: string): boolean {
  try {
    execFileSync(nom, ["--version"], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}
const outilsPresents = outilPresent("rsvg-convert") && outilPresent("zbarimg");

/** The symbol's version, read back from its view box (size + 8 quiet-zone modules). */
function versionDuSvg(svg: string): number {
  const cote = Number(/viewBox="0 0 (\d+) \1"/.exec(svg)![1]);
  return (cote - 8 - 17) / 4;
}

describe("decoded by zbarimg after rendering with rsvg-convert", () => {
  const dossier = mkdtempSync(join(tmpdir(), "qr-"));
  afterAll(() => rmSync(dossier, { recursive: true, force: true }));

  /** The raw bytes zbarimg read from the symbol (no charset guess, no line feed). */
  function decoder(svg: string): Buffer {
    const fichierSvg = join(dossier, "qr.svg");
    const fichierPng = join(dossier, "qr.png");
    writeFileSync(fichierSvg, svg);
    execFileSync("rsvg-convert", [fichierSvg, "-o", fichierPng]);
    return execFileSync("zbarimg", ["-q", "--raw", "-Sbinary", fichierPng], { stdio: ["ignore", "pipe", "ignore"] });
  }

  const lien = "http://192.168.1.20:47820/rejoindre-equipe?invite=004217";
  it.skipIf(!outilsPresents).each([
    ["empty", "", 1],
    ["17 bytes", "a".repeat(17), 1],
    ["18 bytes", "a".repeat(18), 2],
    ["an invitation link (57 bytes)", lien, 4],
    ["100 bytes", "0123456789".repeat(10), 5],
    ["192 bytes", "x".repeat(191) + "!", 8],
    ["250 bytes, cut to 192", "abcdefghij".repeat(25), 8],
    ["accented, counted in UTF-8 bytes (8 letters, 16 bytes)", "éèçàâêîô", 1],
    ["accented, 9 letters make 18 bytes", "éèçàâêîôû", 2],
    ["accented, cut in the middle of a character", "a" + "é".repeat(100), 8],
  ])(`%s${outilsPresents ? "" : " (skipped: rsvg-convert or zbarimg missing)"}`, (_, texte, version) => {
    const svg = svgQr(texte, 200);
    expect(versionDuSvg(svg)).toBe(version);
    expect(choisirVersion(octets(texte).length).numero).toBe(version);
    expect([...decoder(svg)]).toEqual([...octets(texte).subarray(0, 192)]);
  });

  it.skipIf(!outilsPresents)(
    "zbarimg reads whole accented text as UTF-8, and a halved character as another charset",
    () => {
      const texte = "Équipe Awa — créée à Brazzaville";
      const png = join(dossier, "texte.png");
      writeFileSync(join(dossier, "texte.svg"), svgQr(texte));
      execFileSync("rsvg-convert", [join(dossier, "texte.svg"), "-o", png]);
      expect(execFileSync("zbarimg", ["-q", "--raw", png], { stdio: ["ignore", "pipe", "ignore"] }).toString()).toBe(
        texte + "\n",
      );
      // 1 + 95 × 2 bytes, then the first byte of a 96th "é": not valid UTF-8 any more.
      const coupe = decoder(svgQr("a" + "é".repeat(100)));
      expect(coupe.length).toBe(192);
      expect(coupe.at(-1)).toBe(0xc3);
    },
  );
});

describe("the encoder's parts", () => {
  it("the field's tables: 2^8 = 0x1D, the second half repeats the first, log inverts exp", () => {
    expect(EXPOSANTS[8]).toBe(0x1d);
    for (let i = 0; i < 255; i++) {
      expect(EXPOSANTS[i + 255]).toBe(EXPOSANTS[i]);
      expect(LOGARITHMES[EXPOSANTS[i]!]).toBe(i);
    }
  });

  it("the degree-7 generator is the one of the standard (α^0, α^87, α^229, α^146, α^149, α^238, α^102, α^21)", () => {
    expect(polynomeGenerateur(7)).toEqual([1, ...[87, 229, 146, 149, 238, 102, 21].map((l) => EXPOSANTS[l])]);
  });

  it("the image: data URL of an SVG, 200 px square, quiet zone of 4, white ground, one path of unit squares", () => {
    const url = imageQr("https://exemple.test/rejoindre-equipe?invite=123456", 200);
    expect(url.startsWith(PREFIXE_IMAGE_QR)).toBe(true);
    const svg = decodeURIComponent(url.slice(PREFIXE_IMAGE_QR.length));
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" viewBox="0 0 37 37" width="200" height="200"/);
    expect(svg).toContain('<rect x="0" y="0" width="37" height="37" fill="#FFFFFF"/>');
    const d = /<path d="([^"]*)" fill="#111318"\/>/.exec(svg)![1]!;
    expect(d).toMatch(/^(M\d+,\d+h1v1h-1z)+$/);
    // The top-left finder's corner is the first dark module, at the quiet zone's edge.
    expect(d.startsWith("M4,4h1v1h-1z")).toBe(true);
    expect(imageQr("x")).toContain(encodeURIComponent('width="220" height="220"'));
    expect(imageQr("même texte")).toBe(imageQr("même texte"));
  });
});
