#!/usr/bin/env bash
# Frame times of the real game in a window under Xvfb: the autopilot drives City level 19,
# Mountain level 4 and race level 26 for SECONDS (default 30) each, once on the whole machine
# and once pinned to two cores (the software rasteriser given two threads), and prints the
# figures of --stats side by side (they cover the drive, from the moment the autopilot closes
# the objective screen, not the loading screen before it): presented interval (swap to swap) and CPU time per frame,
# frames over 33 ms, the draw calls, triangles and 3D resolution of the median frame, and the
# CPU time of all the game's threads per frame ("proc cpu", which other work on the machine
# disturbs far less than the intervals).
#
#   bench/frames.sh [--bin PATH] [--seconds S] [--cores LIST] [--levels "19 4 26"] [-- GAME ARGS]
#
# GAME ARGS go to every run (for example `-- --render-scale 1`). The two-core runs use the
# cores in LIST (default 12,13); pick ones other work leaves alone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/release/src/fuelhaul"
seconds=30
cores=12,13
levels="19 4 26"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "frames.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
extra=("$@")
export FUELHAUL_DATA="${FUELHAUL_DATA:-$here/data}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # level label [taskset args...]
  local level=$1 label=$2; shift 2
  local data; data=$(mktemp -d -p "$out")
  "$@" xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$data" --level "$level" --autopilot --seed 1 \
    --stats --quit-after "$seconds" "${extra[@]}" >"$out/$level-$label.result" 2>"$out/$level-$label.err" || true
  grep '"presented_ms"' "$out/$level-$label.err" | tail -1 >"$out/$level-$label.json" || true
}

for level in $levels; do
  run "$level" full env
  run "$level" 2cores env LP_NUM_THREADS=2 taskset -c "$cores"
done

python3 - "$out" $levels <<'PY'
import json, sys, os
out, levels = sys.argv[1], sys.argv[2:]
print(f"{'level':>5} {'machine':>7} | {'presented ms: med':>17} {'p90':>6} {'p99':>6} {'>33ms':>6} | {'cpu med':>7} {'p99':>6} | {'draws':>5} {'ktris':>6} {'3D size':>9} {'scale':>5} | {'proc cpu':>8} {'frames':>6}")
for level in levels:
    for label in ("full", "2cores"):
        path = os.path.join(out, f"{level}-{label}.json")
        try:
            s = json.load(open(path))
        except Exception:
            print(f"{level:>5} {label:>7} | no statistics (see the game's stderr)")
            continue
        p, c, m = s["presented_ms"], s["cpu_ms"], s.get("median_frame") or {}
        size = f"{m.get('scene_width', 0)}x{m.get('scene_height', 0)}"
        print(f"{level:>5} {label:>7} | {p['median']:17.1f} {p['p90']:6.1f} {p['p99']:6.1f} {p['over_33ms']:6d} | "
              f"{c['median']:7.1f} {c['p99']:6.1f} | {m.get('draw_calls', 0):5d} {m.get('triangles', 0) / 1000:6.1f} "
              f"{size:>9} {m.get('scale', 0):5.2f} | {s.get('process_cpu_ms', 0):8.1f} {s['frames']:6d}")
PY
