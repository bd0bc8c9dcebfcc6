import { afterEach, describe, expect, it, vi } from "vitest";
import { hexToBytes } from "@noble/hashes/utils.js";
import { deriverParScript, deriverParWebCrypto, deriverSecretHex, genererSelHex } from "./derivation";

// Reference values from Python's hashlib.pbkdf2_hmac("sha256", ...).
const VECTEURS = [
  {
    secret: "123456",
    sel: "000102030405060708090a0b0c0d0e0f",
    iterations: 600000,
    attendu: "93922e39f17be3ac82ee49e41b689b2f825ffcb9b18c64406350c92b4fa3c59c",
  },
  {
    secret: "Mot de passe été",
    sel: "a1b2c3d4e5f60718293a4b5c6d7e8f90",
    iterations: 1000,
    attendu: "f188228a1f2b942bfa869974f7aa9b5654769837c6cd914e2ed74d8c9b6d9ab7",
  },
];

afterEach(() => vi.unstubAllGlobals());

describe("deriverSecretHex", () => {
  it.each(VECTEURS)("WebCrypto et le script donnent la valeur de référence ($iterations itérations)", async (v) => {
    const sel = hexToBytes(v.sel);
    expect(await deriverParWebCrypto(crypto.subtle, v.secret, sel, v.iterations)).toBe(v.attendu);
    expect(await deriverParScript(v.secret, sel, v.iterations)).toBe(v.attendu);
  });

  it("prend 600000 itérations par défaut", async () => {
    expect(await deriverSecretHex("123456", VECTEURS[0]!.sel)).toBe(VECTEURS[0]!.attendu);
  });

  it("se rabat sur le script quand la page n'a pas crypto.subtle", async () => {
    vi.stubGlobal("crypto", { getRandomValues: (t: Uint8Array) => t });
    const v = VECTEURS[1]!;
    expect(await deriverSecretHex(v.secret, v.sel, v.iterations)).toBe(v.attendu);
  });

  it("refuse un sel qui n'est pas hexadécimal", async () => {
    await expect(deriverSecretHex("123456", "zz")).rejects.toThrow();
  });
});

describe("genererSelHex", () => {
  it("donne des octets aléatoires en hexadécimal minuscule", () => {
    const a = genererSelHex();
    expect(a).toMatch(/^[0-9a-f]{32}$/);
    expect(genererSelHex()).not.toBe(a);
    expect(genererSelHex(4)).toMatch(/^[0-9a-f]{8}$/);
  });
});
