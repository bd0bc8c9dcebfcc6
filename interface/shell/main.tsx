import { render } from "preact";
import "../assets/styles/principal.css";
import { Application } from "./Application";
import { appliquerAffichageInitial } from "../ui/affichage/crochets";

appliquerAffichageInitial();
const racine = document.getElementById("root");
if (racine) render(<Application />, racine);
