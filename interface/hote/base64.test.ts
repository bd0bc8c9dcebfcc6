import { describe, expect, it } from "vitest";
import { base64VersOctets, octetsVersBase64, texteVersBase64 } from "./base64";

describe("base64", () => {
  it("encode un texte en UTF-8 avec remplissage", () => {
    expect(texteVersBase64("")).toBe("");
    expect(texteVersBase64("A")).toBe("QQ==");
    expect(texteVersBase64("é")).toBe("w6k=");
    expect(texteVersBase64("nom;ville\r\nAma é;Brazza\r\n")).toBe("bm9tO3ZpbGxlDQpBbWEgw6k7QnJhenphDQo=");
    expect(texteVersBase64("😀")).toBe("8J+YgA==");
  });

  it("fait l'aller-retour de tous les octets, même en gros volume", () => {
    const octets = Uint8Array.from({ length: 300_000 }, (_, i) => (i * 7) % 256);
    const base64 = octetsVersBase64(octets);
    expect(base64).toBe(Buffer.from(octets).toString("base64"));
    expect(Buffer.from(base64VersOctets(base64)).equals(Buffer.from(octets))).toBe(true);
  });

  it("refuse ce qui n'est pas du base64", () => {
    expect(() => base64VersOctets("QU-D")).toThrow();
    expect(() => base64VersOctets("QU_D")).toThrow();
  });
});
