#!/usr/bin/env bash
# Builds the app (build/morvel-markdown) and, with --tests, the core tests
# plain and under the sanitizers. Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
configure() { # dir, extra cmake args...
  local dir=$1
  shift
  if [[ ! -f $dir/build.ninja ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
}

configure build
cmake --build build -j "$jobs"

if [[ "${1:-}" == "--tests" ]]; then
  configure build/asan -DMORVEL_CORE_ONLY=ON -DMORVEL_SANITIZE=address,undefined
  cmake --build build/asan -j "$jobs"
  configure build/tsan -DMORVEL_CORE_ONLY=ON -DMORVEL_SANITIZE=thread
  cmake --build build/tsan -j "$jobs"
fi
