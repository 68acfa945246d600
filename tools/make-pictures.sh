#!/usr/bin/env bash
# Draws the game's pictures (splash, window icon, tool bar buttons) into resources/pictures/,
# and the desktop icons into resources/icons/.
# The PNGs are kept in the repository; run this again only to change them (needs ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/../resources/pictures"

bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
T="-size 32x32 xc:none -strokewidth 1.5"

# Splash: 509 x 302 pixels.
convert -size 509x302 gradient:'#1d3b6e'-'#2f8f8a' \
  -fill '#ffffff22' -stroke none -draw "circle 430,60 520,60" -draw "circle 60,280 140,280" \
  -fill '#fffbe0' -stroke '#203040' -strokewidth 2 -draw "rectangle 34,56 214,236" \
  -stroke '#203040' -strokewidth 3 -draw "line 94,56 94,236" -draw "line 154,56 154,236" \
  -draw "line 34,116 214,116" -draw "line 34,176 214,176" \
  -strokewidth 1 -draw "line 54,56 54,236" -draw "line 74,56 74,236" -draw "line 114,56 114,236" \
  -draw "line 134,56 134,236" -draw "line 174,56 174,236" -draw "line 194,56 194,236" \
  -draw "line 34,76 214,76" -draw "line 34,96 214,96" -draw "line 34,136 214,136" \
  -draw "line 34,156 214,156" -draw "line 34,196 214,196" -draw "line 34,216 214,216" \
  -stroke none -font "$bold" -pointsize 14 -fill '#d01010' \
  -draw "text 39,71 '5'" -draw "text 99,91 '3'" -draw "text 159,111 '7'" -draw "text 79,131 '8'" \
  -draw "text 139,151 '1'" -draw "text 199,171 '4'" -draw "text 59,191 '9'" -draw "text 119,211 '6'" \
  -draw "text 179,231 '2'" -fill '#202020' \
  -draw "text 139,71 '9'" -draw "text 59,111 '2'" -draw "text 199,131 '6'" -draw "text 99,171 '5'" \
  -draw "text 159,211 '8'" -draw "text 39,231 '7'" \
  -font "$bold" -pointsize 46 -fill '#ffffff' -draw "text 244,140 'Kelmora'" \
  -font "$sans" -pointsize 15 -fill '#e8f4f0' -draw "text 248,172 'The number-placement puzzle'" \
  -draw "text 248,194 'in 9x9 and 16x16'" \
  -pointsize 12 -fill '#cfe6e0' -draw "text 248,262 'Version 1.2   -   loading...'" \
  splash.png

# Window icon: a small grid with a red digit.
convert -size 64x64 xc:none -fill '#fffbc0' -stroke '#203040' -strokewidth 3 \
  -draw "roundrectangle 3,3 60,60 6,6" -strokewidth 2 -draw "line 22,3 22,60" -draw "line 41,3 41,60" \
  -draw "line 3,22 60,22" -draw "line 3,41 60,41" -stroke none -font "$bold" -pointsize 16 \
  -fill '#d01010' -draw "text 26,38 'K'" -fill '#202020' -draw "text 7,19 '3'" -draw "text 45,57 '7'" \
  kelmora.png

# Desktop icons (hicolor theme): the window icon drawn at 256 pixels, then scaled down.
mkdir -p ../icons
convert -size 256x256 xc:none -fill '#fffbc0' -stroke '#203040' -strokewidth 10 \
  -draw "roundrectangle 12,12 243,243 26,26" -strokewidth 7 -draw "line 89,12 89,243" -draw "line 166,12 166,243" \
  -draw "line 12,89 243,89" -draw "line 12,166 243,166" -stroke none -font "$bold" -pointsize 64 \
  -fill '#d01010' -draw "text 105,154 'K'" -fill '#202020' -draw "text 30,76 '3'" -draw "text 183,230 '7'" \
  ../icons/kelmora-256.png
for size in 128 48; do
  convert ../icons/kelmora-256.png -resize ${size}x${size} ../icons/kelmora-$size.png
done

# Tool bar: nine 32 x 32 pictures.
convert $T -fill white -stroke '#505860' -draw "polygon 7,3 20,3 26,9 26,29 7,29" \
  -fill '#d8dde2' -draw "polygon 20,3 20,9 26,9" \
  -fill '#ffcc00' -stroke '#b07800' -strokewidth 1 \
  -draw "polygon 22,14 24,19 29,19 25,22 27,27 22,24 17,27 19,22 15,19 20,19" tool_create.png

convert $T -fill '#e0a820' -stroke '#8a6410' -draw "polygon 2,9 12,9 14,12 28,12 28,27 2,27" \
  -fill '#ffd45a' -draw "polygon 5,15 31,15 27,27 2,27" tool_load.png

convert $T -fill '#2f5faa' -stroke '#1a3566' -draw "polygon 4,4 25,4 28,7 28,28 4,28" \
  -fill '#e8ecf2' -stroke none -draw "rectangle 8,5 22,13" -fill '#2f5faa' -draw "rectangle 17,6 20,12" \
  -fill white -draw "rectangle 8,18 24,27" -stroke '#9aa6b8' -strokewidth 1 \
  -draw "line 10,21 22,21" -draw "line 10,24 22,24" tool_save.png

convert $T -fill '#ffe45c' -stroke '#b08a00' -draw "circle 16,12 16,3" \
  -fill '#fff6b0' -stroke none -draw "circle 13,9 13,6" \
  -fill '#9098a0' -stroke '#505860' -draw "rectangle 12,21 20,27" -draw "line 12,24 20,24" \
  -fill '#505860' -draw "rectangle 14,28 18,29" tool_hint.png

convert $T -fill '#fffbc0' -stroke '#505860' -strokewidth 1 -draw "rectangle 3,5 25,27" \
  -draw "line 10,5 10,27" -draw "line 18,5 18,27" -draw "line 3,12 25,12" -draw "line 3,20 25,20" \
  -fill none -stroke '#1a9a2a' -strokewidth 4 -draw "polyline 9,17 15,24 29,6" tool_solve.png

convert $T -fill white -stroke '#505860' -draw "rectangle 5,3 27,29" -stroke '#3060b0' -strokewidth 2 \
  -draw "line 9,8 23,8" -draw "line 9,13 21,13" -draw "line 9,18 23,18" -draw "line 9,23 18,23" \
  tool_status.png

convert $T -fill none -stroke '#2f6fd0' -strokewidth 4 -draw "arc 6,6 26,26 60,330" \
  -fill '#2f6fd0' -stroke '#2f6fd0' -strokewidth 1 -draw "polygon 19,2 29,9 18,14" tool_reset.png

convert $T -stroke '#505860' -strokewidth 2 -draw "line 4,8 28,8" -draw "line 4,16 28,16" -draw "line 4,24 28,24" \
  -fill '#e07a20' -stroke '#804010' -strokewidth 1 -draw "rectangle 9,4 14,12" \
  -draw "rectangle 19,12 24,20" -draw "rectangle 12,20 17,28" tool_options.png

convert $T -fill white -stroke '#505860' -draw "rectangle 9,3 23,12" \
  -fill '#8a929a' -draw "roundrectangle 3,11 29,24 3,3" -fill white -draw "rectangle 8,19 24,30" \
  -stroke '#9aa6b8' -strokewidth 1 -draw "line 11,23 21,23" -draw "line 11,26 19,26" \
  -fill '#30c030' -stroke none -draw "circle 25,15 25,14" tool_print.png

echo "pictures written to $(pwd)"
