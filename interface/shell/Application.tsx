import { APPLICATION } from "../core/identite";

// The start sequence is not wired yet: the interface shows its loading face.
export function Application() {
  return <div class="zivaro-chargement">Chargement de {APPLICATION.nom}...</div>;
}
