// Adds up the JUnit reports of every suite and prints the closing line
// "N passed, N failed" (", N skipped" when some were skipped).
// Usage: compter-junit.mjs <failed steps without report> <report.xml>...
import { readFileSync } from "node:fs";

const [etapesEchouees, ...rapports] = process.argv.slice(2);
let reussis = 0;
let echoues = Number(etapesEchouees) || 0;
let ignores = 0;
for (const rapport of rapports) {
  const xml = readFileSync(rapport, "utf8");
  for (const [, corps] of xml.matchAll(/<testcase\b[^>]*?(?:\/>|>([\s\S]*?)<\/testcase>)/g)) {
    if (corps && /<(failure|error)\b/.test(corps)) echoues++;
    else if (corps && /<skipped\b/.test(corps)) ignores++;
    else reussis++;
  }
}
console.log(`${reussis} passed, ${echoues} failed${ignores ? `, ${ignores} skipped` : ""}`);
process.exit(echoues ? 1 : 0);
