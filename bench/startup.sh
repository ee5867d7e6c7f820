#!/usr/bin/env bash
# Start-up times under a private Xvfb: `lumivue /t` as a whole process (hyperfine), and the time
# from starting `lumivue /s` until its saver window is mapped (median of 10 runs).
# Usage: bench/startup.sh [path/to/lumivue]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lumivue=${1:-$here/build/release/lumivue}
[ -x "$lumivue" ] || bash "$here/scripts/build.sh" "$here/build/release" -DLUMIVUE_TESTS=OFF
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config/lumivue" "$work/temp" "$work/runtime" "$work/pictures"
chmod 700 "$work/runtime"
printf '[Screen Saver.Lumivue]\nBitMapsDir=%s/pictures/\nSoundFlag= 0\n' "$work" \
    >"$work/config/lumivue/CONTROL.INI"
export XDG_CONFIG_HOME="$work/config" TEMP="$work/temp" XDG_RUNTIME_DIR="$work/runtime"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

echo "== lumivue /t as a whole process"
hyperfine --warmup 2 --runs 10 --style basic --export-json "$work/t.json" "$lumivue /t"
python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("median %.3f s over %d runs" % (r["median"], len(r["times"])))' "$work/t.json"

echo "== lumivue /s: start to saver window mapped (10 runs)"
times=()
for _ in $(seq 10); do
    start=$(date +%s.%N)
    "$lumivue" /s &
    pid=$!
    # xdotool's own --sync polls only twice a second; poll every 5 ms instead.
    until xdotool search --onlyvisible --name '^Form2$' >/dev/null 2>&1; do sleep 0.005; done
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
    xdotool key space
    wait "$pid" || true
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {
    printf "median %.3f s, min %.3f s, max %.3f s over %d runs\n", (a[5]+a[6])/2, a[1], a[NR], NR }'
