// First: the host answers while the rest of the page script is evaluated.
import "./startup/sendEarly.js";
import { createApp } from "vue";
import App from "./App.vue";
import "./styles/index.css";
import { markMoment } from "./render/timeline.js";
// Copying formulas gives their TeX; formulaCopy lends copy-tex the sources.
import "katex/contrib/copy-tex";
import { installFormulaCopy } from "./copy/formulaCopy.js";
import { installCodeCopyButton } from "./copy/codeCopyButton.js";
import { holdPrintsUntilReady } from "./print/printDocument.js";
import { enlargeOnClick } from "./enlarge/enlargeOnClick.js";
import { followZoom } from "./zoom/followZoom.js";
import { trimFontStacksWhenStyled } from "./styles/fontStacks.js";

installFormulaCopy();
installCodeCopyButton();
holdPrintsUntilReady();
enlargeOnClick();
followZoom();
trimFontStacksWhenStyled();

// The page script and all its libraries have run.
markMoment("morvel:page-script");

createApp(App).mount("#app");
