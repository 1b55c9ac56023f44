#!/bin/sh
# Renders the committed PNG icons from the SVG; run it after changing the SVG (needs librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 48 128; do
    mkdir -p "$size"
    rsvg-convert -w "$size" -h "$size" io.github.zeridud.Zeridud.svg -o "$size/io.github.zeridud.Zeridud.png"
done
