#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for a bounded time on its corpus:
#   scripts/fuzz.sh [seconds per target, default 60]
# New inputs go to build/fuzz/corpus; the seeds in fuzz/corpus stay as they are. A crash stops
# the run with the input saved as build/fuzz/crash-<name>-*: add it to tests as a regression.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/build.sh fuzz fuzz_automation_line fuzz_level_data fuzz_store_open
for name in automation_line level_data store_open; do
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  echo "fuzz: $name for ${seconds}s"
  FH_FUZZ_SEED_DIR="$work" ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/fuzz_$name" "$work" "fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/crash-$name-" 2>&1 | grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|ERROR|SUMMARY|Test unit written|==[0-9]+==" || true
  if ls build/fuzz/crash-"$name"-* >/dev/null 2>&1; then
    echo "fuzz: $name found a crash: $(ls build/fuzz/crash-"$name"-*)" >&2
    exit 1
  fi
done
