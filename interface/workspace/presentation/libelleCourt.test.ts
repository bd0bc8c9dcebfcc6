import { describe, expect, it } from "vitest";
import { libelleCourt } from "./libelleCourt";

describe("libelleCourt", () => {
  it.each([
    // The registers' own labels.
    ["Stack technique, jalons validés (40 % acompte / 60 % livraison) & accès dépôt", "Stack technique"],
    ["Domaine / Serveur / API", "Domaine / Serveur /"],
    ["Numéro reçu virement/MoMo, facture serveur ou note fiscale", "N° reçu virement/MoMo"],
    ["Besoins numériques identifiés, budget estimé & historique échanges", "Besoins numériques"],
    ["Registrar / hébergeur, fréquence sauvegardes & alerte relance client", "Registrar / hébergeur"],
    ["N° devis / projet", "N° devis / projet"],
    // One line per replacement, in order.
    ["Prix (en FCFA)", "Prix"],
    ["Durée (jours)", "Durée"],
    ["Numéro d'ordre", "N° ordre"],
    ["Numéro d’ordre", "N° ordre"],
    ["Numéro de la pièce", "N° pièce"],
    ["Numéro du lot", "N° lot"],
    ["Numéro de série", "N° série"],
    ["Numero client", "N° client"],
    ["Date d'expiration du passeport", "Fin passeport"],
    ["Date d’expiration de l'assurance", "Fin assurance"],
    ["Date d'expiration", "Fin"],
    ["Date de mise en service", "Date service"],
    ["Date prévue de livraison", "Date livraison"],
    ["Montant total TTC", "Total TTC"],
    ["Montant restant a payer", "Reste à payer"],
    ["Montant du loyer", "Loyer"],
    ["Montant de la caution", "Caution"],
    ["Montant des frais", "Frais"],
    ["Quantité totale livrée", "Qté livrée"],
    ["Nombre total de places", "Nb places"],
    ["NOMBRE DE pièces", "Nb pièces"],
    ["Référence du dossier", "Réf. dossier"],
    ["Reference d'achat", "Réf. achat"],
    ["Facture récapitulative mensuelle", "Facture mensuelle"],
    ["Charges déductibles admises", "Charges déductibles"],
    ["Date réelle du départ", "Date départ"],
    ["Total calculé", "Total"],
    ["Marge calculée", "Marge"],
    ["Solde actuellement dû", "Solde dû"],
    ["Services concernés", "Services"],
    ["Taux officiel", "Taux"],
    ["Cote officielle", "Cote"],
    ["Écart constaté", "Écart"],
    ["Versements enregistrés", "Versements"],
    ["Prix   unitaire", "Prix unitaire"],
    // Word starts and ends.
    ["Surnombre de lits", "Surnombre de lits"],
    ["Valeurs calculées", "Valeurs calculées"],
    ["Numérotation interne", "Numérotation interne"],
    ["Nombre des lits", "Nombre des lits"],
    // Cut at the first separator only beyond 24 characters; words kept within 22; small last words dropped.
    ["Ville, quartier", "Ville, quartier"],
    ["Tarif horaire pour les interventions", "Tarif horaire"],
    ["Un identifiant-extraordinairement-long du dossier", "Un identifiant-extraordinairement-long"],
    ["prix public", "Prix public"],
    // Nothing left: the label without its currency brackets.
    ["(Réservé)", "(Réservé)"],
  ])("%j → %j", (libelle, attendu) => {
    expect(libelleCourt(libelle)).toBe(attendu);
  });
});
