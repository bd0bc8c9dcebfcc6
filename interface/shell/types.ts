/** What the working shell needs of the signed-in account and of the company profile. */
export interface CompteCoquille {
  readonly id: string;
  readonly identifiant: string;
  readonly nom_complet: string;
  readonly role: string;
}

export interface StructureCoquille {
  readonly nomOrganisme: string;
  readonly paysCode: string;
  readonly devise: string;
}
