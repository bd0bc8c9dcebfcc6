/** What a restore would do: the backup's date and machine, its records beside the current ones. */
import type { ApercuSauvegarde } from "./operations";

function dateLisible(iso: string): string {
  const instant = Date.parse(iso);
  if (Number.isNaN(instant)) return "date inconnue";
  return new Date(instant).toLocaleString("fr-FR", { dateStyle: "short", timeStyle: "short" });
}

export function ApercuRestauration({ apercu }: { apercu: ApercuSauvegarde }) {
  return (
    <div id="apercu-restauration" class="sauvegarde-apercu">
      <p>{`Sauvegarde du ${dateLisible(apercu.exporteLe)} · ${apercu.appareil || "appareil non indiqué"}`}</p>
      <table class="sauvegarde-apercu-table">
        <thead>
          <tr>
            <th scope="col">Module</th>
            <th scope="col">Dans la sauvegarde</th>
            <th scope="col">Actuellement</th>
          </tr>
        </thead>
        <tbody>
          {apercu.registres.map((r) => (
            <tr key={r.table}>
              <th scope="row">{r.nom}</th>
              <td>{r.dansSauvegarde === null ? "non inclus (gardé)" : r.dansSauvegarde}</td>
              <td>{r.actuelles}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <p role="alert">
        Les fiches actuelles des modules inclus seront remplacées. Une copie de sécurité chiffrée des données actuelles,
        sous la même phrase secrète, sera d'abord enregistrée.
      </p>
    </div>
  );
}
