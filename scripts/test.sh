#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite. The engine core
# and store tests run first under AddressSanitizer and UndefinedBehaviorSanitizer; after the
# suite, the fuzzers run for a minute each and the sanitizer soak plays a few levels.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
scripts/check-format.sh

scripts/build.sh asan test_platform_core test_platform_store
for t in test_platform_core test_platform_store; do
  ASAN_OPTIONS=detect_leaks=1 "build/asan/tests/$t" --gtest_brief=1
done

# Our targets build without a warning: in the suite's build a warning is an error.
cmake --preset release -DFH_WERROR=ON >/dev/null
scripts/build.sh release
ctest --preset release -j "$jobs"

# The fuzzers and the soak each need a build of their own. On a slow machine (2 cores) CI's 90
# minutes may not hold both; past these marks they are skipped, and the run says so.
minutes() { echo $(((SECONDS - start) / 60)); }
if [ "$(minutes)" -lt 35 ]; then scripts/fuzz.sh 60; else echo "fuzz: skipped, $(minutes) min already spent"; fi
if [ "$(minutes)" -lt 45 ]; then scripts/soak.sh 3 21; else echo "soak: skipped, $(minutes) min already spent"; fi
