// GitHub's alerts: a quote whose first line is only "[!NOTE]", "[!TIP]",
// "[!IMPORTANT]", "[!WARNING]" or "[!CAUTION]" (in any letter case) becomes a
// call-out with GitHub's icon and title. As on GitHub, only at the top level
// of the document, and a quote with text after the marker, an unknown kind
// or nothing below the marker stays a quote.
import { alert } from "@mdit/plugin-alert";
import note from "@primer/octicons/build/svg/info-16.svg?raw";
import tip from "@primer/octicons/build/svg/light-bulb-16.svg?raw";
import important from "@primer/octicons/build/svg/report-16.svg?raw";
import warning from "@primer/octicons/build/svg/alert-16.svg?raw";
import caution from "@primer/octicons/build/svg/stop-16.svg?raw";

const ICONS = { note, tip, important, warning, caution };
const TITLES = {
  note: "Note",
  tip: "Tip",
  important: "Important",
  warning: "Warning",
  caution: "Caution",
};

// The icon is decoration: the title says the kind.
function iconMarkup(svg) {
  return svg.trim().replace("<svg ", '<svg class="octicon" aria-hidden="true" ');
}
const ICON_MARKUP = Object.fromEntries(
  Object.entries(ICONS).map(([kind, svg]) => [kind, iconMarkup(svg)]),
);

export function useAlerts(md) {
  md.use(alert, {
    alertNames: Object.keys(TITLES),
    // The kind comes from the list above, never from the document's text.
    titleRender: (tokens, idx) => {
      const kind = tokens[idx].markup;
      return `<p class="markdown-alert-title">${ICON_MARKUP[kind]}${TITLES[kind]}</p>\n`;
    },
  });
}
