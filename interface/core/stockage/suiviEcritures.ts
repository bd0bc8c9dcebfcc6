// Notes the keys a read-write transaction writes, store by store, by standing between the
// caller and each store it opens: put, add and delete name their key; clear, a key that is
// a range, or a cursor (which can update or delete what it walks) marks the store as
// written whole.
import type { ClesEcrites } from "./ecritures";

interface Magasin {
  keyPath: string | string[] | null;
}

export class SuiviEcritures {
  private readonly cles = new Map<string, Set<string> | null>();

  get resultat(): ClesEcrites {
    return this.cles;
  }

  /** The transaction as its caller uses it, with each store it opens watched. */
  surveiller<T extends object>(tx: T): T {
    const magasins = new Map<string, object>();
    const suivi = this;
    return new Proxy(tx, {
      get(cible, prop) {
        const valeur: unknown = Reflect.get(cible, prop, cible);
        if (prop === "objectStore") {
          return (nom: string) => {
            let magasin = magasins.get(nom);
            if (!magasin) {
              magasin = suivi.magasin(nom, (valeur as (n: string) => object).call(cible, nom));
              magasins.set(nom, magasin);
            }
            return magasin;
          };
        }
        if (prop === "store" && valeur && typeof valeur === "object") {
          const nom = String((valeur as { name?: unknown }).name);
          return suivi.magasin(nom, valeur);
        }
        return typeof valeur === "function" ? (valeur as (...a: unknown[]) => unknown).bind(cible) : valeur;
      },
    });
  }

  private noter(table: string, cle: unknown): void {
    const actuelles = this.cles.get(table);
    if (actuelles === null) return;
    if (typeof cle !== "string" && typeof cle !== "number") {
      this.cles.set(table, null);
      return;
    }
    (actuelles ?? this.cles.set(table, new Set()).get(table)!).add(String(cle));
  }

  private index<I extends object>(table: string, index: I): I {
    return new Proxy(index, {
      get: (cible, prop) => {
        const valeur: unknown = Reflect.get(cible, prop, cible);
        if (prop === "openCursor") this.cles.set(table, null);
        return typeof valeur === "function" ? (valeur as (...a: unknown[]) => unknown).bind(cible) : valeur;
      },
    });
  }

  private magasin<M extends object>(nom: string, magasin: M): M {
    const suivi = this;
    const chemin = (magasin as unknown as Magasin).keyPath;
    return new Proxy(magasin, {
      get(cible, prop) {
        const valeur: unknown = Reflect.get(cible, prop, cible);
        if (typeof valeur !== "function") return valeur;
        const methode = (valeur as (...a: unknown[]) => unknown).bind(cible);
        switch (prop) {
          case "put":
          case "add":
            return (enregistrement: unknown, cle?: unknown) => {
              const lue =
                cle !== undefined || typeof chemin !== "string"
                  ? cle
                  : (enregistrement as Record<string, unknown> | null)?.[chemin];
              suivi.noter(nom, lue);
              return methode(enregistrement, cle);
            };
          case "delete":
            return (cle: unknown) => {
              suivi.noter(nom, cle);
              return methode(cle);
            };
          case "clear":
          case "openCursor":
            suivi.cles.set(nom, null);
            return methode;
          case "index":
            return (nomIndex: string) => suivi.index(nom, methode(nomIndex) as object);
          default:
            return methode;
        }
      },
    });
  }
}
