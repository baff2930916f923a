#!/bin/sh
# Renders every SVG in svg/ to a PNG in content/images/.
#
# Each SVG is sized in layout units (its width/height are the size at which
# the game draws it). We render at 4 px per layout unit: at the 540x960
# default window one unit is about 1.66 px, so 4 px per unit keeps the art
# crisp at twice the default size. A 26x26 cell becomes 104x104 px.
#
# Needs rsvg-convert (librsvg2-bin) and the DejaVu fonts (fonts-dejavu-core)
# for the logo text.
set -eu

PX_PER_UNIT=4

here=$(cd "$(dirname "$0")" && pwd)
src="$here/svg"
out="$here/../../content/images"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "make_art.sh: rsvg-convert not found; install librsvg2-bin" >&2
    exit 1
fi

mkdir -p "$out"
count=0
for svg in "$src"/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert --zoom="$PX_PER_UNIT" --output="$out/$name.png" "$svg"
    count=$((count + 1))
done
echo "make_art.sh: rendered $count images into $(cd "$out" && pwd)"

# The application's icon for desktops, in the sizes icon themes look for.
icons="$here/../../data/icons"
for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert --width="$size" --height="$size" --output="$icons/${size}x${size}/cubefill.png" "$src/app_icon.svg"
done
echo "make_art.sh: rendered the application icon into $(cd "$icons" && pwd)"
