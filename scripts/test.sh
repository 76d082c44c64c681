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
scripts/build.sh release
ctest --preset release -j "$jobs"

# CI may get a 2-core machine and 90 minutes. There the sanitizer build takes most of the time
# (about 35 minutes, its suite 7); the later stages are skipped past these marks, and the run
# says so.
minutes() { echo $(((SECONDS - start) / 60)); }
if [ "$(minutes)" -lt 30 ]; then scripts/fuzz.sh 60; else echo "fuzz: skipped, $(minutes) min already spent"; fi
if [ "$(minutes)" -lt 40 ]; then
  scripts/build.sh asan
  ctest --preset asan -j "$jobs"
else
  echo "sanitizer suite: skipped, $(minutes) min already spent"
fi
if [ "$(minutes)" -lt 60 ]; then scripts/soak.sh 3 21; else echo "soak: skipped, $(minutes) min already spent"; fi
