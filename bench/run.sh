#!/usr/bin/env bash
# Measures the slide show: builds Lumivue and the benchmark into build/bench, then starts the real
# program under private Xvfb servers (1920x1080 and 3840x2160) beside feh on the same pictures and
# prints a table of figures and goals. Takes about half an hour; --quick is a few-minute smoke run
# at 1920x1080 only. Usage: bash bench/run.sh [--quick]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
mkdir -p "$here/build"
echo "Building build/bench ..." >&2
bash "$here/scripts/build.sh" "$here/build/bench"
exec "$here/build/bench/bench/lumivue_bench" --lumivue "$here/build/bench/lumivue" \
    --work "$here/build/bench-work" "$@"
