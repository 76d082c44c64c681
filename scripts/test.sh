#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite. The engine core
# and store tests run first under AddressSanitizer and UndefinedBehaviorSanitizer; after the
# suite, the fuzzers run for a minute each and the sanitizer soak plays a few levels.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/build.sh asan test_platform_core test_platform_store
for t in test_platform_core test_platform_store; do
  ASAN_OPTIONS=detect_leaks=1 "build/asan/tests/$t" --gtest_brief=1
done

scripts/build.sh release
ctest --preset release -j "$jobs"

scripts/fuzz.sh 60
scripts/soak.sh 3 21
