/**
 * The interface's own address, the base of invitation links while LAN sharing is off.
 * Built from the scheme and host: `location.origin` reads "null" on the host's custom scheme.
 */
export function adresseInterface(): string {
  return `${location.protocol}//${location.host}`;
}
