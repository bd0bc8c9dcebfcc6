/** The house colours of every A4 document, PDF and print page alike. */
export const COULEURS = {
  bleu: "#1D3F91",
  or: "#E8A808",
  texte: "#111318",
  mentions: "#334155",
  secondaire: "#475569",
  attenue: "#5A6070",
  discret: "#64748B",
  cadreTableau: "#64748B",
  grilleTableau: "#94A3B8",
  fondAlterne: "#F8FAFC",
  fondTotaux: "#E4E7EC",
  blanc: "#FFFFFF",
} as const;

/** Share of the stripe in primary blue; gold fills the rest. */
export const PART_BLEUE_BANDE = 0.74;

export const TEXTE_PLACE_SIGNATURE = "Signature et cachet";
export const TEXTE_SIGNATURE_IMPORTEE = "Signature importée";
export const VILLE_A_REMPLIR = "________";
