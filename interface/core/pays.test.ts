import { describe, expect, it } from 'vitest';
import { libelleChoixPays, paysParCode, reglagesPays } from './pays';

describe('paysParCode', () => {
  it.each([
    ['CD', 'République démocratique du Congo', 'CDF'],
    ['SN', 'Sénégal', 'FCFA'],
    ['XX', 'République du Congo', 'FCFA'],
    ['cd', 'République du Congo', 'FCFA'],
    [undefined, 'République du Congo', 'FCFA'],
  ])('%j gives %s (%s)', (code, nom, deviseAffichee) => {
    expect(paysParCode(code)).toMatchObject({ nom, deviseAffichee });
  });
});

describe('profile from a country', () => {
  it('sets the code, the currency label and the two-line mention', () => {
    expect(reglagesPays(paysParCode('CD'))).toEqual({
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
    });
    expect(reglagesPays(paysParCode('CG')).mentionsDroite).toBe('République du Congo\nDevise : FCFA (XAF)');
  });

  it('labels a country in choice lists', () => {
    expect(libelleChoixPays(paysParCode('CI'))).toBe("Côte d'Ivoire (+225 — FCFA)");
  });
});
