#!/usr/bin/env bash
# Renders resources/icon.svg to the 16 x 16 and 32 x 32 PNG icons, mapped without
# dithering onto the classic 16-colour palette, to 48 and 256 pixel icons for the desktop
# theme and to the Windows icon file. Needs rsvg-convert (librsvg2-bin) and
# ImageMagick; the output carries no time stamps, so the same SVG gives the same files.
set -euo pipefail
cd "$(dirname "$0")"
. ./setup.sh
setup_packages picture-packages.txt
cd ../resources
palette=$(mktemp --suffix=.png)
trap 'rm -f "$palette"' EXIT
convert xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' \
    xc:'#000080' xc:'#800080' xc:'#008080' xc:'#c0c0c0' \
    xc:'#808080' xc:'#ff0000' xc:'#00ff00' xc:'#ffff00' \
    xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' +append "$palette"
for size in 16 32; do
    rsvg-convert -w "$size" -h "$size" icon.svg |
        convert png:- \( +clone -alpha extract -threshold 50% \) \
            \( -clone 0 -alpha off -dither None -remap "$palette" \) \
            -delete 0 +swap -alpha off -compose CopyOpacity -composite \
            -strip -define png:exclude-chunks=date,time PNG8:"icon-$size.png"
done
# The desktop theme's larger sizes keep the full colours of the picture.
for size in 48 256; do
    rsvg-convert -w "$size" -h "$size" icon.svg |
        convert png:- -strip -define png:exclude-chunks=date,time PNG32:"icon-$size.png"
done
# The Windows executable's icon holds all four sizes.
convert icon-16.png icon-32.png icon-48.png icon-256.png icon.ico
