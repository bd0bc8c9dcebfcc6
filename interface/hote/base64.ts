// Standard base64 with "=" padding, as the host and the Android container expect.

// A multiple of 3 bytes, so that the encoded slices join without padding between
// them, and small enough for String.fromCharCode's argument list.
const TRANCHE = 3 * 4096;

export function octetsVersBase64(octets: Uint8Array): string {
  const morceaux: string[] = [];
  for (let i = 0; i < octets.length; i += TRANCHE) {
    morceaux.push(btoa(String.fromCharCode.apply(null, octets.subarray(i, i + TRANCHE) as unknown as number[])));
  }
  return morceaux.join("");
}

export function texteVersBase64(texte: string): string {
  return octetsVersBase64(new TextEncoder().encode(texte));
}

// Throws on a text that is not base64.
export function base64VersOctets(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}
