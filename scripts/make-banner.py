#!/usr/bin/python3
"""Writes resources/banner.svg: the program's title as filled letter outlines, drawn in
light grey and again in red, slightly offset, so that the grey copy reads as a shadow.

The letters are taken from Liberation Serif Bold Italic (Debian fonts-liberation2) and
stored as paths, so the picture looks the same whatever fonts a machine has. Needs
fontTools (Debian python3-fonttools). Run it again after changing the title.
"""
from pathlib import Path

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

TITLE = "Затухающие колебания"
FONT = Path("/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf")
OUTPUT = Path(__file__).resolve().parent.parent / "resources" / "banner.svg"
SHADOW = 0.05  # offset of the grey copy, as a fraction of the em
MARGIN = 0.02  # blank around the letters, as a fraction of the em
LIGHT_GREY = "#c0c0c0"
RED = "#ff0000"


def main():
    font = TTFont(FONT)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    advances = font["hmtx"].metrics
    em = font["head"].unitsPerEm

    # One pen for the outline, one for its bounds; font y grows upwards, SVG y downwards.
    outline = SVGPathPen(glyphs, ntos=lambda v: f"{v:.0f}")
    bounds = BoundsPen(glyphs)
    x = 0
    for char in TITLE:
        name = cmap[ord(char)]
        placement = (1, 0, 0, -1, x, 0)
        glyphs[name].draw(TransformPen(outline, placement))
        glyphs[name].draw(TransformPen(bounds, placement))
        x += advances[name][0]

    left, top, right, bottom = bounds.bounds
    shadow = round(SHADOW * em)
    margin = round(MARGIN * em)
    view = (
        left - margin,
        top - margin,
        right - left + shadow + 2 * margin,
        bottom - top + shadow + 2 * margin,
    )
    OUTPUT.write_text(
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
        ' viewBox="{} {} {} {}" preserveAspectRatio="none">\n'.format(*view)
        + f"  <!-- {TITLE}, Liberation Serif Bold Italic outlines -->\n"
        + f'  <defs><path id="title" d="{outline.getCommands()}"/></defs>\n'
        + f'  <use xlink:href="#title" x="{shadow}" y="{shadow}" fill="{LIGHT_GREY}"/>\n'
        + f'  <use xlink:href="#title" fill="{RED}"/>\n'
        + "</svg>\n",
        encoding="utf-8",
    )


if __name__ == "__main__":
    main()
