#!/usr/bin/env bash
# The engine layer's and the progress folder's suites built with AddressSanitizer and
# UndefinedBehaviorSanitizer (asserts on), for machines too slow to build the whole suite so.
set -euo pipefail
cd "$(dirname "$0")/.."
suites=(platform_core platform_store platform_physics platform_vehicle platform_render platform_ui platform_audio
        platform_anim platform_input platform_system platform_sdk platform_nav progress)
scripts/build.sh asan "${suites[@]/#/test_}"
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export LD_PRELOAD=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
failed=0
for suite in "${suites[@]}"; do
  if ! (cd build/asan/tests && "./test_$suite" --gtest_brief=1 >"/tmp/sanitized-$suite.log" 2>&1); then
    echo "sanitized: test_$suite failed" >&2
    tail -40 "/tmp/sanitized-$suite.log" >&2
    failed=1
  else
    echo "sanitized: test_$suite passed"
  fi
done
exit "$failed"
