#!/usr/bin/python3
"""The browser's rows of bench/run.sh, in the format of measure.py (figure, unit, value,
baseline, goal): the page's first paint against the minimal Qt page, the .wasm and the
site raw and gzipped against the minimal page's, and a full Plot in headless Chromium
against the desktop's.

  measure-web.py SITE MINIMAL-SITE RUNS FIRST-PORT DESKTOP-PLOT-MS
      SITE, MINIMAL-SITE  the program's site and the same site with the minimal page's
                          .wasm and script in place of the program's
      FIRST-PORT          Chromium's DevTools port; the two after it serve the sites
      DESKTOP-PLOT-MS     the desktop's full Plot under Xvfb, measured in the same run

Each launch is a fresh headless Chromium with an empty profile (nothing cached), the page
at ratio 1, served on loopback; the launches of the two pages alternate."""
import base64
import gzip
import io
import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "scripts", "web"))
import cdp  # noqa: E402
from first_draw import FIRST_DRAW  # noqa: E402

from PIL import Image  # noqa: E402

# Goals: the window painted within 1 s of navigation, the site within 8 MiB gzipped.
FIRST_PAINT_GOAL_S = 1.0
SITE_GZIPPED_GOAL_MIB = 8.0
# The Plot button and the point layer's area, from the window's top-left corner in CSS
# pixels (as scripts/web/checks/shared.py has them).
PLOT_BUTTON = (137, 214)
PLOT_AREA = ((276, 45), (596, 292))
MEBIBYTE = 1048576
CANVAS_SHOWN = "document.getElementById('screen')?.style.display === 'block'"


def row(figure, unit, value, baseline, goal="-"):
    return "\t".join([figure, unit, repr(float(value)), repr(float(baseline)), goal])


def serve(folder, port):
    process = subprocess.Popen(
        [sys.executable, os.path.join(here, "..", "scripts", "web", "serve.py"), folder,
         str(port)], stdout=subprocess.PIPE, text=True)
    process.stdout.readline()
    return process


def picture(browser, clip=None):
    options = {"format": "png"}
    if clip:
        (x0, y0), (x1, y1) = clip
        options["clip"] = dict(x=x0, y=y0, width=x1 - x0, height=y1 - y0, scale=1)
    data = base64.b64decode(browser.call("Page.captureScreenshot", **options)["data"])
    return Image.open(io.BytesIO(data)).convert("RGB")


def window_box(image):
    """The bounding box of everything that is not the page's background."""
    background = image.getpixel((2, 2))
    mask = Image.frombytes("L", image.size, bytes(
        0 if p == background else 255 for p in image.getdata()))
    return mask.getbbox()




def open_page(port, url):
    """A fresh browser on url; returns it, the seconds from the navigation's start to Qt's
    first frame on the canvas, and the window's top-left corner once it shows."""
    browser = cdp.Browser(port)
    try:
        browser.call("Page.enable")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        started = time.monotonic()
        browser.call("Page.navigate", url=url)
        while time.monotonic() - started < 60:
            try:
                # The loading text is shown in place of the canvas until Qt takes over.
                shown = browser.evaluate(CANVAS_SHOWN)
                box = window_box(picture(browser)) if shown else None
            except RuntimeError:  # no page to take yet while the navigation replaces it
                continue
            if box and box[2] - box[0] > 100:
                return browser, browser.evaluate("globalThis.firstDraw") / 1000, box[:2]
        raise TimeoutError(f"{url}: no window painted within 60 s")
    except BaseException:
        browser.close()
        raise


def red_pixels(browser, origin):
    (x0, y0), (x1, y1) = PLOT_AREA
    image = picture(browser, ((origin[0] + x0, origin[1] + y0), (origin[0] + x1, origin[1] + y1)))
    return sum(r > 200 and g < 60 and b < 60 for r, g, b in image.getdata())


def click(browser, origin, offset):
    x, y = origin[0] + offset[0], origin[1] + offset[1]
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=0 if kind == "mouseMoved" else 1)


def plot_time(browser, origin):
    """A full Plot: from the click until the point layer holds every red point of a Plot
    that was left to finish before. Screenshots of the area follow the points, so this is
    an upper bound by one screenshot's time."""
    click(browser, origin, PLOT_BUTTON)
    time.sleep(1.5)
    final = red_pixels(browser, origin)
    # Clear lies below Plot; a Plot on a cleared surface draws the same points again.
    click(browser, origin, (PLOT_BUTTON[0], PLOT_BUTTON[1] + 24))
    time.sleep(0.5)
    started = time.monotonic()
    click(browser, origin, PLOT_BUTTON)
    while time.monotonic() - started < 10:
        if red_pixels(browser, origin) >= final:
            return time.monotonic() - started
    sys.exit("the Plot did not draw its points again within 10 s")


def sizes(folder):
    """The .wasm and the whole site in MiB, raw and gzipped at the highest level; the
    site's compressed copies of its files (.gz, .br) are not counted as files."""
    def both(path):
        with open(path, "rb") as f:
            data = f.read()
        return len(data) / MEBIBYTE, len(gzip.compress(data, 9)) / MEBIBYTE

    wasm = both(os.path.join(folder, "damped-oscillations.wasm"))
    site = [0.0, 0.0]
    for directory, _, names in os.walk(folder):
        for name in names:
            if name.endswith((".gz", ".br")):
                continue
            raw, packed = both(os.path.join(directory, name))
            site[0] += raw
            site[1] += packed
    return wasm, site


def main():
    site, minimal, runs, port, desktop_plot_ms = sys.argv[1:6]
    runs, port = int(runs), int(port)
    servers = [serve(site, port + 1), serve(minimal, port + 2)]
    paints = {site: [], minimal: []}
    plots = []
    try:
        for _ in range(runs):
            for folder, server_port in ((site, port + 1), (minimal, port + 2)):
                browser, painted, origin = open_page(port, f"http://127.0.0.1:{server_port}/")
                try:
                    paints[folder].append(painted)
                    if folder == site and len(plots) < 3:
                        time.sleep(0.5)
                        plots.append(plot_time(browser, origin))
                finally:
                    browser.close()
    finally:
        for server in servers:
            server.terminate()
    (wasm, site_size), (minimal_wasm, minimal_size) = sizes(site), sizes(minimal)
    rows = [
        row("first paint after navigation, headless Chromium, loopback, vs the minimal Qt page",
            "s", statistics.median(paints[site]), statistics.median(paints[minimal]),
            f"value<={FIRST_PAINT_GOAL_S!r}"),
        row("full Plot in headless Chromium vs the desktop's (Xvfb)", "ms",
            1000 * statistics.median(plots), float(desktop_plot_ms)),
        row(".wasm, raw, vs the minimal page's", "MiB", wasm[0], minimal_wasm[0]),
        row(".wasm, gzipped -9, vs the minimal page's", "MiB", wasm[1], minimal_wasm[1]),
        row("site, raw, vs the minimal page's", "MiB", site_size[0], minimal_size[0]),
        row("site, gzipped -9, vs the minimal page's", "MiB", site_size[1], minimal_size[1],
            f"value<={SITE_GZIPPED_GOAL_MIB!r}"),
    ]
    print("\n".join(rows))


if __name__ == "__main__":
    main()
