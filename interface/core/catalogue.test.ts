import { describe, expect, it } from 'vitest';
import { champParCle, MODULES, moduleParId, moduleParTable } from './catalogue';
import { analyserDate } from './dates';

describe('look-ups', () => {
  it.each([
    ['module3', 'module3'],
    ['module9', 'module1'],
    ['', 'module1'],
    [undefined, 'module1'],
  ])('module by id %j gives %s', (id, attendu) => {
    expect(moduleParId(id).id).toBe(attendu);
  });

  it.each([
    ['clients_pme_dev', 'module4'],
    ['caisse_freelance_dev', 'module5'],
    ['comptes', undefined],
  ])('module by table %s gives %s', (table, attendu) => {
    expect(moduleParTable(table)?.id).toBe(attendu);
  });

  it('finds a field by key', () => {
    expect(champParCle(moduleParId('module1'), 'statut')?.libelle).toBe('Avancement');
    expect(champParCle(moduleParId('module1'), 'montant')).toBeUndefined();
  });
});

// Consistency of the fixed data: every reference inside a module points at something that exists.
describe.each(MODULES.map((m) => [m.id, m] as const))('%s is consistent', (_id, module) => {
  const cles = module.champs.map((c) => c.cle);

  it('has one status field with options, unique keys, and columns and sort on its fields', () => {
    expect(module.champs.filter((c) => c.type === 'statut').map((c) => c.cle)).toEqual(['statut']);
    expect(new Set(cles).size).toBe(cles.length);
    for (const cle of [...module.colonnes, module.triDefaut.colonne]) expect(cles).toContain(cle);
    for (const champ of module.champs) {
      expect(champ.options !== undefined).toBe(champ.type === 'select' || champ.type === 'statut');
      expect(champ.calcule !== undefined).toBe(champ.type === 'calcule');
    }
  });

  it('has three samples that fit its fields', () => {
    expect(module.exemples).toHaveLength(3);
    for (const exemple of module.exemples) {
      for (const [cle, valeur] of Object.entries(exemple)) {
        const champ = champParCle(module, cle);
        expect(champ, cle).toBeDefined();
        if (!champ) continue;
        expect(champ.type).not.toBe('calcule');
        if (champ.options) expect(champ.options).toContain(valeur);
        if (champ.type === 'date') expect(analyserDate(String(valeur)).valide).toBe(true);
        if (champ.type === 'entier' || champ.type === 'montant') expect(typeof valeur).toBe('number');
      }
      for (const champ of module.champs) {
        if (champ.obligatoire) expect(exemple[champ.cle], champ.cle).toBeDefined();
      }
    }
  });
});
