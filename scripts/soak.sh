#!/usr/bin/env bash
# The sanitizer soak: the whole game built with AddressSanitizer and UndefinedBehaviorSanitizer
# (asserts on) plays levels the autopilot wins, with two seeds each. A run fails on a sanitizer
# report, an error line in the log, or a level not won.
#   scripts/soak.sh            every level the autopilot wins
#   scripts/soak.sh 3 8 21     only these levels
set -euo pipefail
cd "$(dirname "$0")/.."
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(3 6 7 8 9 10 11 12 13 14 19 21 22 23 24)
seeds=(1 2)
scripts/build.sh asan fuelhaul
binary=build/asan/src/fuelhaul
export FUELHAUL_DATA="$PWD/data" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
start=$SECONDS
for level in "${levels[@]}"; do
  for seed in "${seeds[@]}"; do
    data="$(mktemp -d)"
    log="$(mktemp)"
    status=0
    line="$("$binary" --headless --log --autopilot --level "$level" --seed "$seed" --data-dir "$data" 2>"$log")" || status=$?
    problems="$(grep -E "runtime error|AddressSanitizer|LeakSanitizer|^error: " "$log" | head -n 3 || true)"
    if [ "$status" -ne 0 ] || [ -n "$problems" ] || [[ "$line" != *'"result":"won"'* ]]; then
      echo "soak: level $level seed $seed FAILED (status $status): $line" >&2
      [ -n "$problems" ] && echo "$problems" >&2
      failed=1
    else
      echo "soak: level $level seed $seed won"
    fi
    rm -rf "$data" "$log"
  done
done
echo "soak: ${#levels[@]} levels x ${#seeds[@]} seeds in $((SECONDS - start)) s"
exit $failed
