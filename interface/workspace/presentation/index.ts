/** Field presentation and form layout, shared by the form and the record sheet. */
export { libelleCourt, libelleSansDevise } from "./libelleCourt";
export {
  EXEMPLE_TELEPHONE,
  estChampArgent,
  estChampTelephone,
  largeurEstimee,
  libelleComplet,
  libelleCourtChamp,
  presenterChamp,
  type PresentationChamp,
} from "./presentationChamp";
export {
  dispositionLarge,
  formerRangees,
  gabaritChamp,
  pourcentages,
  type CelluleLarge,
  type GabaritChamp,
  type ProfilLargeur,
} from "./rangees";
export { apparierTelephone, type LargeurTelephone } from "./appariement";
