import { describe, expect, it } from "vitest";
import { cellulesCsv, decoderCsv, lignesCsv } from "./lectureCsv";

const utf8 = (texte: string) => new TextEncoder().encode(texte);

describe("decoding", () => {
  it.each([
    ["UTF-8 with a BOM", Uint8Array.from([0xef, 0xbb, 0xbf, ...utf8("Réf;é")]), "Réf;é"],
    ["UTF-8 without a BOM", utf8("Échéance"), "Échéance"],
    ["Windows-1252", Uint8Array.from([0x52, 0xe9, 0x66, 0x3b, 0x80, 0x9c, 0x92, 0x81, 0xff]), "Réf;€œ’\u0081ÿ"],
  ])("%s", (_, octets, attendu) => {
    expect(decoderCsv(octets)).toBe(attendu);
  });
});

describe("lines and cells", () => {
  it.each([
    ["LF", "a;b\nc;d", ["a;b", "c;d"]],
    ["CR LF", "a;b\r\nc;d\r\n", ["a;b", "c;d"]],
    ["blank lines dropped", "a;b\r\n\r\n   \nc;d\n\n", ["a;b", "c;d"]],
    ["a quoted line break kept", 'a;b\r\n"x\r\ny";"1\n2"\r\nc;d', ["a;b", '"x\r\ny";"1\n2"', "c;d"]],
    ["doubled quotes do not end quoting", 'a\n"il dit ""oui""\nfin"\nb', ["a", '"il dit ""oui""\nfin"', "b"]],
  ])("%s", (_, texte, attendu) => {
    expect(lignesCsv(texte)).toEqual(attendu);
  });

  it.each([
    ["a;b;c", ";", ["a", "b", "c"]],
    [" a ; b ;", ";", ["a", "b", ""]],
    ['"x ""y""; z";w', ";", ['x "y"; z', "w"]],
    ['ab"c;d"e;f', ";", ["abc;de", "f"]],
    ["a,b;c", ",", ["a", "b;c"]],
    ['"1,5",2', ",", ["1,5", "2"]],
  ])("%j split on %j", (ligne, separateur, attendu) => {
    expect(cellulesCsv(ligne, separateur)).toEqual(attendu);
  });
});
