// Serves the built interface at / and the test pages at /harnais/ on loopback for
// Playwright. Unknown paths of the interface fall back to index.html, as the host does.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const racine = new URL("..", import.meta.url).pathname;
const dossiers = [
  ["/harnais/", join(racine, "build/harnais")],
  ["/", join(racine, "interface/dist")],
];
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".json": "application/json",
  ".txt": "text/plain; charset=utf-8",
};
const port = Number(process.env.PORT || 47390);

createServer((req, res) => {
  const chemin = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const [prefixe, dossier] = dossiers.find(([p]) => chemin.startsWith(p));
  let fichier = normalize(join(dossier, chemin.slice(prefixe.length)));
  if (!fichier.startsWith(dossier)) fichier = join(dossier, "index.html");
  if (!existsSync(fichier) || statSync(fichier).isDirectory()) {
    fichier = existsSync(join(fichier, "index.html")) ? join(fichier, "index.html") : join(dossier, "index.html");
  }
  if (!existsSync(fichier)) {
    res.writeHead(404).end("Not Found");
    return;
  }
  res.writeHead(200, { "content-type": types[extname(fichier)] ?? "application/octet-stream" });
  createReadStream(fichier).pipe(res);
}).listen(port, "127.0.0.1");
