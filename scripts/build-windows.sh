#!/usr/bin/env bash
# Cross-builds the Windows executable, build-windows/MorvelMarkdown.exe, and
# the core tests for Windows, on Debian with mingw-w64; the tests run under
# Wine. Installs the Debian packages it needs (as root, or through sudo),
# builds RE2 (Debian's source package) and GoogleTest (/usr/src/googletest)
# for mingw once into build-windows/deps/, then builds with CMake and the
# toolchain file cmake/mingw-w64.cmake. Quick when nothing changed.
#
# The build runs the test programs through Wine to list their tests, in the
# Wine prefix build-windows/wineprefix (made here when missing; WINEPREFIX
# chooses another), with Wine's diagnostics off and without the Mono and
# Gecko offers. No display is needed.
#
# By hand, once the deps are there:
#   export WINEPREFIX=$PWD/build-windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#     -DMORVEL_WINDOWS_PREFIX=$PWD/build-windows/deps/prefix -DMORVEL_PAGE_DIST=$PWD/build-windows/page
#   cmake --build build-windows
#   (cd build-windows && ctest)     # the tests run through Wine
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
# MORVEL_WINDOWS_BUILD names another build folder (for a clean build beside
# the usual one).
out=${MORVEL_WINDOWS_BUILD:-$repo/build-windows}
deps=$out/deps
prefix=$deps/prefix
toolchain=$repo/cmake/mingw-w64.cmake
jobs=$(nproc)

packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 wine64 wine nsis
  icoutils librsvg2-bin unicode-data dpkg-dev cmake ninja-build pkg-config perl python3
  googletest nlohmann-json3-dev)
# The page's build: Debian's Node.js only when none is on PATH, as
# scripts/install-deps.sh does.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
}

# npm modules: installed again only when the lockfile changed since.
install_npm_modules() {
  if [[ ! -f frontend/node_modules/.package-lock.json ]] ||
    [[ frontend/package-lock.json -nt frontend/node_modules/.package-lock.json ]]; then
    (cd frontend && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# A deb-src entry for the system's own release, from the archive its deb
# entry names, so that apt-get source finds RE2.
add_source_entry() {
  if grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local codename archive
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  archive=$(grep -hs "^URIs:" /etc/apt/sources.list.d/debian.sources | grep -v security |
    head -1 | awk '{print $2}')
  if [[ -z $archive ]]; then
    archive=$(grep -hs "^deb " /etc/apt/sources.list | grep -v security | head -1 |
      awk '{print $2}')
  fi
  archive=${archive:-http://deb.debian.org/debian}
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$archive" "$codename" /usr/share/keyrings/debian-archive-keyring.gpg |
    as_root tee /etc/apt/sources.list.d/morvel-deb-src.sources >/dev/null
  as_root apt-get update -q
}

cross_cmake() { # source, build, extra args...
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMORVEL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

build_re2() {
  [[ -f $prefix/lib/pkgconfig/re2.pc ]] && return
  add_source_entry
  rm -rf "$deps/src/re2" && mkdir -p "$deps/src/re2"
  (cd "$deps/src/re2" && apt-get source -q re2 >/dev/null)
  local source
  source=$(find "$deps/src/re2" -mindepth 1 -maxdepth 1 -type d | head -1)
  # The Debian tarball lacks three generated tables; made as Debian's build
  # makes them (the Unicode ones from unicode-data).
  (cd "$source" && perl re2/make_perl_groups.pl >re2/perl_groups.cc &&
    python3 re2/make_unicode_casefold.py >re2/unicode_casefold.cc &&
    python3 re2/make_unicode_groups.py >re2/unicode_groups.cc)
  cross_cmake "$source" "$deps/build/re2" -DRE2_BUILD_TESTING=OFF -DBUILD_SHARED_LIBS=OFF
  # RE2's CMake build installs no pkg-config file.
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'prefix=%s\nName: re2\nDescription: RE2 for mingw\nVersion: 0\nCflags: -I${prefix}/include\nLibs: -L${prefix}/lib -lre2\n' \
    "$prefix" >"$prefix/lib/pkgconfig/re2.pc"
}

build_googletest() {
  [[ -f $prefix/lib/libgtest.a ]] && return
  cross_cmake /usr/src/googletest "$deps/build/googletest" -DBUILD_SHARED_LIBS=OFF
}

# The header-only JSON library, seen through the prefix: /usr/include itself
# would put glibc's headers into the cross build. Debian's CMake package
# files find the headers relative to where they lie.
link_nlohmann() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  rm -rf "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
}

# The WebView2 SDK (headers and WebView2Loader.dll) from NuGet, restored with
# the dotnet CLI into the build tree; nothing of it is committed. Without the
# dotnet CLI the shell is left out and the core and its tests still build.
webview2_version=1.0.2903.40
webview2_sdk=
restore_webview2_sdk() {
  local restore=$deps/webview2-restore packages=$deps/nuget
  local sdk=$packages/microsoft.web.webview2/$webview2_version/build/native
  if [[ ! -f $sdk/include/WebView2.h ]]; then
    if ! command -v dotnet >/dev/null; then
      echo "build-windows: skipping the Windows shell: the WebView2 SDK comes from NuGet" \
        "through the dotnet CLI, which this machine lacks (install the .NET SDK," \
        "package dotnet-sdk-8.0 or later, to build it)" >&2
      return
    fi
    mkdir -p "$restore"
    printf '%s\n' '<Project Sdk="Microsoft.NET.Sdk">' \
      '  <PropertyGroup><TargetFramework>netstandard2.0</TargetFramework></PropertyGroup>' \
      "  <ItemGroup><PackageReference Include=\"Microsoft.Web.WebView2\" Version=\"$webview2_version\" /></ItemGroup>" \
      '</Project>' >"$restore/restore.csproj"
    DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 \
      dotnet restore "$restore/restore.csproj" --packages "$packages" >/dev/null
  fi
  webview2_sdk=$sdk
}

# Wine for the tests, here and in the caller's ctest.
start_wine() {
  export WINEPREFIX=${WINEPREFIX:-$out/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    env -u DISPLAY /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
  fi
}

install_packages
install_npm_modules
mkdir -p "$deps"
start_wine
build_re2
build_googletest
link_nlohmann
restore_webview2_sdk

if [[ ! -f $out/build.ninja ]]; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DMORVEL_WINDOWS_PREFIX="$prefix" -DMORVEL_PAGE_DIST="$out/page" >/dev/null
fi
# The SDK's place is set on every run: a folder configured before the SDK
# was restored picks it up, one without it drops the shell.
cmake "$out" -DMORVEL_WEBVIEW2_SDK="$webview2_sdk" >/dev/null
cmake --build "$out" -j "$jobs"
