#!/usr/bin/env bash
# Makes the bundled sample pictures with ImageMagick: BMP files in several depths and GIF files
# (plain, interlaced, animated). Usage: make-samples.sh DIRECTORY
set -euo pipefail
out=${1:?usage: make-samples.sh DIRECTORY}
mkdir -p "$out"
cd "$out"
convert -size 640x480 gradient:'#1e3c72-#2a5298' \
    -fill '#f4d03f' -draw 'circle 320,240 320,120' \
    -fill '#e74c3c' -draw 'rectangle 60,380 580,420' BMP3:sunrise.bmp
convert -size 800x600 -seed 7 plasma:'#0b3d0b-#a9dfbf' -blur 0x2 BMP3:meadow.bmp
convert -size 480x360 radial-gradient:'#fdfefe-#5b2c6f' -colors 64 -type Palette BMP3:orb.bmp
convert -size 1024x640 -seed 3 plasma:'#154360-#f5b041' BMP3:dunes.bmp
convert -size 520x390 gradient:'#7b241c-#f5cba7' \
    -fill '#1b2631' -draw 'polygon 0,390 180,160 300,300 400,120 520,390' -colors 128 coast.gif
convert -size 600x400 -seed 11 plasma:'#0e6251-#d4efdf' -colors 200 -interlace GIF stones.gif
convert -size 360x360 xc:'#17202a' -fill '#f7dc6f' -draw 'circle 180,180 180,40' \
    \( -size 360x360 xc:'#17202a' -fill '#5dade2' -draw 'circle 180,180 180,90' \) \
    -set delay 50 -loop 0 moons.gif
ls "$out"
