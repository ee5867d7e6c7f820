#!/usr/bin/env bash
# Builds Lumivue and runs the saver on the bundled sample pictures with a private configuration.
# With a display it runs full screen until you press a key; without one it runs for about
# 20 seconds under a private Xvfb and leaves screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
mkdir -p "$here/build"
bash "$here/scripts/build.sh" "$here/build/release" -DLUMIVUE_TESTS=OFF

demo="$here/build/demo"
rm -rf "$demo"
mkdir -p "$demo/config/lumivue" "$demo/temp" "$demo/runtime" "$demo/screenshots"
chmod 700 "$demo/runtime"
bash "$here/scripts/make-samples.sh" "$demo/pictures" >/dev/null
cat >"$demo/config/lumivue/CONTROL.INI" <<INI
[Screen Saver.Lumivue]
BitMapsDir=$demo/pictures/
BmpSeconds=3
RandomFlag= 0
Quillbox= 0
SoundFlag= 0
SlideSpeed= 12
VOLUMEFLAGNAME= 16000
INI

export XDG_CONFIG_HOME="$demo/config" TEMP="$demo/temp" XDG_RUNTIME_DIR="$demo/runtime"
lumivue="$here/build/release/lumivue"

if [ -n "${DISPLAY:-}" ]; then
    echo "Lumivue runs full screen; a key, a click or a quick mouse movement ends it."
    exec "$lumivue" /s
fi

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$demo/display" 2>"$demo/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$demo/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -1 "$demo/display")"
"$lumivue" /s &
saver=$!
for at in 3 8 13 18; do
    sleep $((at - ${last:-0}))
    last=$at
    import -window root "$demo/screenshots/shot-${at}s.png"
done
sleep 2
xdotool key space
wait "$saver" && status=0 || status=$?
kill "$xvfb_pid" 2>/dev/null || true
echo "Lumivue ran for about 20 seconds on display $DISPLAY and ended with status $status."
echo "Screenshots: $demo/screenshots/"
ls "$demo/screenshots"
