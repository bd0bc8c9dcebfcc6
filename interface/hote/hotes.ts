// The objects the page is given where it runs: the desktop host's injected invoke
// function, the Android container's native object, or neither in a plain browser.

export type InvokeHote = (commande: string, args: Record<string, unknown>) => Promise<unknown>;

// The Android container's object. Its methods may answer directly or with a
// promise, and fail by throwing; any of them may be missing on older containers.
export interface ZivaroNative {
  saveFile?(filename: string, mimeType: string, base64: string, folder: string, openAfter: boolean): unknown;
  printPdf?(filename: string, base64: string, jobName: string, orientation: string): unknown;
  shareFile?(filename: string, mimeType: string, base64: string, title: string, folder: string): unknown;
  openWhatsApp?(url: string): unknown;
  renderPdfPages?(base64: string, maxWidth: number): unknown;
  // LAN sharing: the four that answer a text give it as the answer's `json` member.
  startWifiServer?(port: number, snapshotJson: string): unknown;
  stopWifiServer?(): unknown;
  wifiServerStatus?(): unknown;
  updateWifiSnapshot?(snapshotJson: string): unknown;
  pullWifiMutations?(): unknown;
  revokeWifiSession?(token: string): unknown;
}

interface PortesHote {
  __ZIVARO_HOTE__?: { invoke?: (commande: string, args: object) => unknown };
  ZivaroNative?: ZivaroNative;
}

const portes = globalThis as PortesHote;

export function hoteBureau(): InvokeHote | undefined {
  const hote = portes.__ZIVARO_HOTE__;
  if (!hote || typeof hote.invoke !== "function") return undefined;
  // async: a synchronous throw of the bridge becomes a rejection like the others.
  return async (commande, args) => hote.invoke!(commande, args);
}

export function hoteMobile(): ZivaroNative | undefined {
  const natif = portes.ZivaroNative;
  return natif && typeof natif === "object" ? natif : undefined;
}
