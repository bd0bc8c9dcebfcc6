import { describe, expect, it } from "vitest";
import { structureParDefaut } from "../profil/structure";
import { imagesApposees, logoImprime } from "./contenuDocument";

const PNG = "data:image/png;base64,iVBORw0KGgo=";
const JPEG = "data:image/jpeg;base64,/9j/4AAQ";

describe("images imprimées", () => {
  it.each([
    [PNG, PNG],
    [JPEG, JPEG],
    ["data:image/webp;base64,UklGR", undefined],
    ["data:image/svg+xml;base64,PHN2Zz4=", undefined],
    ["https://exemple.com/logo.png", undefined],
    ["", undefined],
  ])("%s", (url, attendu) => {
    const structure = {
      ...structureParDefaut(),
      afficherLogo: true,
      apposerSignature: true,
      apposerCachet: false,
      logoDataUrl: url,
      signatureDataUrl: url,
      cachetDataUrl: PNG,
    };
    expect(logoImprime(structure)).toBe(attendu);
    expect(imagesApposees(structure)).toEqual(attendu ? { signature: attendu } : {});
  });
});
