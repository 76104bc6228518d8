#!/usr/bin/env bash
# Installs the Debian packages and npm modules that building, running and
# testing need. Quick and silent when everything is already there.
#   scripts/install-deps.sh            build + run dependencies
#   scripts/install-deps.sh --test     also the test tools
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config python3 clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev libre2-dev nlohmann-json3-dev
  fonts-noto-cjk fonts-liberation fonts-noto-color-emoji librsvg2-bin
)
# Node.js may come from elsewhere than Debian (a newer nodejs carries its own
# npm); take Debian's only when no node/npm is on PATH.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    libgtest-dev googletest xvfb xauth webkit2gtk-driver python3-selenium
    python3-pytest python3-dogtail at-spi2-core xdotool imagemagick python3-gi gir1.2-gtk-3.0
    dbus-x11 libclang-rt-14-dev clang clang-tidy xclip poppler-utils
    desktop-file-utils appstream xdg-utils libglib2.0-bin shared-mime-info x11-utils file dpkg-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      SUDO=sudo
    else
      echo "Missing Debian packages: ${missing[*]}" >&2
      echo "Install them as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  ${SUDO:-} apt-get update -qq
  DEBIAN_FRONTEND=noninteractive ${SUDO:-} apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm modules: reinstall only when the lockfile changed since the last install.
if [[ ! -f frontend/node_modules/.package-lock.json ]] ||
  [[ frontend/package-lock.json -nt frontend/node_modules/.package-lock.json ]]; then
  echo "Installing npm modules"
  (cd frontend && npm ci --no-audit --no-fund --loglevel=error)
fi
