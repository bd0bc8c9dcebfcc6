// How every Chromium of the tests and benches is launched: Debian's own (Playwright never
// downloads a browser here), with the flags that keep it quiet on a closed network (no
// downloads, no background traffic).
export const LANCEMENT_CHROMIUM = {
  executablePath: "/usr/bin/chromium",
  args: [
    "--no-sandbox",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
  ],
};
