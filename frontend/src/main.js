import { createApp } from "vue";
import App from "./App.vue";
import "./styles/index.css";
import { markMoment } from "./render/timeline.js";

// The page script and all its libraries have run.
markMoment("morvel:page-script");

createApp(App).mount("#app");
