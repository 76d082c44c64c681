#!/usr/bin/env bash
# Installs what is missing, checks the format of the lines changed since .clang-format, builds
# everything (a warning is an error) and runs the whole test suite; the fuzzers run for a minute
# each; then the whole suite runs again in the AddressSanitizer and UndefinedBehaviorSanitizer
# build (asserts on), and the sanitizer soak plays a few levels with the autopilot.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
scripts/check-format.sh

cmake --preset release -DFH_WERROR=ON >/dev/null
build_start=$SECONDS
scripts/build.sh release
build_minutes=$(((SECONDS - build_start + 59) / 60))
ctest --preset release -j "$jobs"

# CI may get a 2-core machine and 90 minutes. There the release build takes about 28 minutes
# and the whole suite's sanitizer build would take about 35 more, which does not fit with the
# rest. So, judged by how long the release build took: the whole suite runs under the
# sanitizers when it ends well inside the time, else the engine layer's and the progress
# folder's suites do (their build is a third of the game's); the fuzzers follow, and the
# sanitizer soak plays two levels when the whole suite did not run there. Every skip is printed.
minutes() { echo $(((SECONDS - start) / 60)); }
sanitizer_estimate=$((build_minutes * 3 / 2 + 10))
whole_sanitized=0
if [ $(($(minutes) + sanitizer_estimate)) -lt 60 ]; then
  scripts/build.sh asan
  ctest --preset asan -j "$jobs"
  whole_sanitized=1
else
  echo "sanitizer suite: the whole suite needs about $sanitizer_estimate min; running the engine layer's and progress suites"
  scripts/sanitized-core.sh
fi
if [ "$(minutes)" -lt 70 ]; then scripts/fuzz.sh 60; else echo "fuzz: skipped, $(minutes) min already spent"; fi
if [ "$whole_sanitized" -eq 1 ]; then
  echo "soak: not needed, the whole suite ran under the sanitizers"
elif [ "$(minutes)" -lt 55 ]; then
  scripts/soak.sh 3 21
else
  echo "soak: skipped, $(minutes) min already spent"
fi
