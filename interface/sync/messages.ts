// What the packet operations and the conflict settlements tell the user.

export const MESSAGE_PAQUET_INVALIDE = "Fichier de synchronisation invalide.";
export const MESSAGE_IMPORT_ANNULE = "Import du paquet annulé : aucune donnée modifiée.";

/** Asked before an import that would delete many records. */
export function questionSuppressions(bilan: {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: number;
}): string {
  return (
    `Ce paquet supprimerait ${bilan.supprimes} fiche(s) de cet appareil ` +
    `(et en ajouterait ${bilan.ajoutes}, en mettrait à jour ${bilan.remplaces}, ${bilan.conflits} conflit(s) à arbitrer). ` +
    "Importer quand même ?"
  );
}

export function messageExport(suppressions: number, messageEnregistrement: string): string {
  return `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). ${messageEnregistrement}`;
}

export function messageImport(bilan: {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: number;
}): string {
  return (
    `Synchronisation : ${bilan.ajoutes} ajouté(s), ${bilan.remplaces} mis à jour, ` +
    `${bilan.supprimes} supprimé(s), ${bilan.conflits} conflit(s) à arbitrer.`
  );
}

export function messageNonReporte(raison: string): string {
  return `Conflit non mis de côté, il reste à arbitrer : ${raison}`;
}

/** `nom`: the record as the conflict dialog names it. */
export function messageResolu(nom: string, choix: "local" | "distant"): string {
  const issue = choix === "local" ? "version locale conservée" : "version distante appliquée";
  return `Conflit résolu sur la fiche ${nom} (${issue}).`;
}

/** The record changed here after the conflict was found: nothing is written, the user compares again. */
export function messageFicheChangee(nom: string): string {
  return `La fiche ${nom} a changé sur cet appareil entre-temps : comparez de nouveau les deux versions.`;
}

/** The record was deleted here after the conflict was found: the deletion stands. */
export function messageFicheSupprimee(nom: string): string {
  return `La fiche ${nom} a été supprimée sur cet appareil entre-temps : conflit retiré.`;
}

/** The record deleted here came back meanwhile: the user compares again. */
export function messageFicheRevenue(nom: string): string {
  return `La fiche ${nom} a été recréée sur cet appareil entre-temps : comparez de nouveau les deux versions.`;
}

export function messageExportImpossible(raison: string): string {
  return `Export du paquet impossible : ${raison}`;
}

/** Said after the import's counts when both machines issued the same numbers: "" otherwise. */
export function messageNumerosEnDouble(numeros: readonly string[]): string {
  if (numeros.length === 0) return "";
  const liste =
    numeros.length === 1 ? `Le numéro ${numeros[0]} a été émis` : `Les numéros ${numeros.join(", ")} ont été émis`;
  return (
    ` ${liste} sur les deux machines avec des contenus différents : les deux pièces sont gardées telles quelles,` +
    " et une seule machine doit émettre les numéros (Paramètres)."
  );
}
