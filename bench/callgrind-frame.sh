#!/usr/bin/env bash
# Instructions per frame of the headless game while the autopilot drives, counted by callgrind:
# runs BM_HeadlessLevel for each level under valgrind, collecting only inside its measured
# frames (the level's build and the frames before the level clock runs are not counted), and
# prints the instructions per frame. Unlike wall times, these counts repeat from run to run.
#
#   bench/callgrind-frame.sh [--bin PATH] [--levels "19 25"] [--keep DIR]
#
# --keep DIR leaves the callgrind.out.LEVEL files there for callgrind_annotate.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/release/bench/fuelhaul_bench"
levels="19 25"
keep=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "callgrind-frame.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
export FUELHAUL_DATA="${FUELHAUL_DATA:-$here/data}"
out=${keep:-$(mktemp -d)}
mkdir -p "$out"
[[ -n "$keep" ]] || trap 'rm -rf "$out"' EXIT

run_level() {  # level: prints "level instructions frames"
  local level=$1
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*DriveFrame*' \
    --callgrind-out-file="$out/callgrind.out.$level" \
    "$bin" --benchmark_filter="BM_HeadlessLevel/$level/" --benchmark_format=json \
    >"$out/bench.$level.json" 2>"$out/valgrind.$level.log"
  python3 - "$out/callgrind.out.$level" "$out/bench.$level.json" "$level" <<'PY'
import json, sys
cg, bench, level = sys.argv[1:]
ir = 0
for line in open(cg):
    if line.startswith("totals:") or line.startswith("summary:"):
        ir = int(line.split()[1])
frames = json.load(open(bench))["benchmarks"][0]["iterations"]
print(f"{level} {ir} {frames}")
PY
}

pids=()
for level in $levels; do
  run_level "$level" >"$out/result.$level" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
printf '%5s %16s %7s %12s\n' level instructions frames per_frame
for level in $levels; do
  read -r l ir frames <"$out/result.$level"
  printf '%5s %16d %7d %12.1fk\n' "$l" "$ir" "$frames" "$(echo "$ir / $frames / 1000" | bc -l)"
done
