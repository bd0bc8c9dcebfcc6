import { useState } from "preact/hooks";
import type { Orientation, TypeDocument } from "../../../documents/description";
import {
  lireOrientations,
  memoriserOrientation,
  retablirOrientations,
  type OrientationsMemorisees,
} from "../../../documents/orientations";
import { MESSAGE_ORIENTATIONS_RETABLIES, messageOrientation, TYPES_ORIENTATION } from "./messages";
import type { Signaler } from "./useMessage";

/** The stored orientations, read when the screen is entered (it is mounted afresh at each arrival). */
export function useOrientations(signaler: Signaler) {
  const [orientations, setOrientations] = useState<OrientationsMemorisees>(() => lireOrientations());

  const choisir = (type: TypeDocument, orientation: Orientation) => {
    setOrientations(memoriserOrientation(type, orientation));
    const debut = TYPES_ORIENTATION.find((t) => t.type === type)?.debutMessage;
    if (debut) signaler(messageOrientation(debut, orientation));
  };

  const retablir = () => {
    setOrientations(retablirOrientations());
    signaler(MESSAGE_ORIENTATIONS_RETABLIES);
  };

  return { orientations, choisir, retablir };
}
