#!/usr/bin/env bash
# Installs what is missing, builds, and opens FILE (or the demo document).
#   scripts/run.sh [FILE]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: run this inside a desktop session (DISPLAY or WAYLAND_DISPLAY is unset)." >&2
  exit 1
fi
"$repo/scripts/install-deps.sh"
"$repo/scripts/build.sh"
document="${1:-$repo/docs/demo.md}"
exec "$repo/build/morvel-markdown" "$document"
