import { render } from "preact";
import "../assets/styles/principal.css";
import { Application } from "./Application";

const racine = document.getElementById("root");
if (racine) render(<Application />, racine);
