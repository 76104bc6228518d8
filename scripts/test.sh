#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: format
# check, core tests (plain, ASan+UBSan, TSan), page tests, end-to-end tests,
# the Windows build's tests under Wine.
# Ends with one line: "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
results="$repo/build/test-results"

scripts/install-deps.sh --test || exit 1
rm -rf "$results" && mkdir -p "$results"

failed_steps=()
step() { # name, command...
  local name=$1
  shift
  echo "=== $name"
  if ! "$@"; then
    failed_steps+=("$name")
  fi
}

format_check() {
  git ls-files -z -- 'host/*.cc' 'host/*.h' 'tests/*.cc' 'tests/*.h' 'bench/*.cc' 'bench/*.h' |
    xargs -0 -r clang-format --dry-run --Werror &&
    (cd frontend && npx prettier --check . --log-level warn &&
      npx prettier --config .prettierrc.json --check ../host/page-scripts ../bench --log-level warn &&
      # The page's lint: its rules, and which of its folders may import which.
      npx eslint . --max-warnings 0)
}

# clang-tidy over the project's own sources (not the generated ones, nor the
# layering probes) with the build's compile commands; .clang-tidy has the checks.
tidy_check() {
  run-clang-tidy -p build -j "$(nproc)" -quiet "^$repo/(host|tests)/.*\.cc\$" \
    >build/clang-tidy.log 2>&1 || { grep -E "(error|warning): " build/clang-tidy.log | sort -u; false; }
}

core_tests() { # build dir, report name
  (cd "$1" && ctest --output-on-failure --output-junit "$results/$2.xml" -j "$(nproc)")
}

# ThreadSanitizer needs the address space layout it was built for; newer
# kernels randomise more than it expects.
tsan_tests() { setarch "$(uname -m)" -R bash -c "$(declare -f core_tests); results=$results; core_tests build/tsan core-tsan"; }

page_tests() {
  (cd frontend && npx vitest run --reporter=default --reporter=junit \
    --outputFile.junit="$results/page.xml")
}

e2e_tests() {
  dbus-run-session -- /usr/bin/python3 -m pytest tests/e2e -q -p no:cacheprovider \
    --junitxml="$results/e2e.xml"
}

# The Windows build and its tests under Wine (core and watcher), in a Wine
# prefix made afresh; no display needed.
windows_tests() {
  rm -rf build-windows/wineprefix
  (export WINEPREFIX=$repo/build-windows/wineprefix WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" &&
    env -u DISPLAY scripts/build-windows.sh &&
    cd build-windows &&
    env -u DISPLAY ctest --output-on-failure --output-junit "$results/windows.xml" -j "$(nproc)")
}

step "format" format_check
step "build" scripts/build.sh --tests
if [[ " ${failed_steps[*]} " != *" build "* ]]; then
  step "clang-tidy" tidy_check
  step "core tests" core_tests build core
  step "core tests (ASan+UBSan)" core_tests build/asan core-asan
  step "core tests (TSan)" tsan_tests
  step "page tests" page_tests
  step "end-to-end tests" e2e_tests
  step "windows" windows_tests
fi

/usr/bin/python3 tools/test_summary.py "$results"/*.xml
if ((${#failed_steps[@]})); then
  echo "Failed steps: ${failed_steps[*]}"
  summary=$(/usr/bin/python3 tools/test_summary.py --line "$results"/*.xml)
  echo "$summary"
  exit 1
fi
/usr/bin/python3 tools/test_summary.py --line "$results"/*.xml
