import { moduleParId } from "../../core/catalogue";
import { Icone } from "../ui/Icone";

/** The module screen until its workspace lands: the module's name and its record count, nothing more. */
export function ModuleEnAttente({ moduleId, nombre }: { moduleId: string; nombre: number }) {
  const module = moduleParId(moduleId);
  return (
    <div class="zivaro-ecran" data-testid="ecran-module" data-module={module.id}>
      <h2 class="zivaro-ecran-titre zivaro-titre-icone">
        <Icone nom={module.icone} taille={26} />
        {module.nom}
      </h2>
      <p class="zivaro-sous-titre">
        {module.objetCentral} · {nombre} {nombre > 1 ? "enregistrements" : "enregistrement"}
      </p>
    </div>
  );
}
