#!/usr/bin/python3
"""The phone's rows of bench/run.sh, in the format of measure.py (figure, unit, value,
baseline, goal): the site's bytes as a browser downloads them, and the page's first paint
on a phone as DevTools emulates one.

  measure-mobile.py SITE RUNS FIRST-PORT
      SITE        the program's site (scripts/web/package.sh), with its .gz and .br copies
      RUNS        the repeat visits timed
      FIRST-PORT  Chromium's DevTools port; the two after it serve the site as stored and
                  with its compressed copies (serve.py --precompressed)

The phone: a viewport of 390 × 844 CSS px at ratio 3 with touch (DevTools' device metrics),
the processor slowed down 4 times (Emulation.setCPUThrottlingRate). A repeat visit is a
reload of a page whose worker keeps the site, in the browser of the first visit, made
without the slowdown; the first visit is a fresh browser (nothing cached) on the mobile
network of a page-speed audit as DevTools emulates it: 1.6 Mbit/s down, 750 kbit/s up, a
round trip of 150 ms. The first paint is the time from the navigation's start to the first
frame Qt draws on the canvas."""
import gzip
import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "scripts", "web"))
import cdp  # noqa: E402
from first_draw import FIRST_DRAW  # noqa: E402

MEGABYTE = 1e6
SITE_GZIP_GOAL_MB = 5.0
SITE_BROTLI_GOAL_MB = 4.0
REPEAT_PAINT_GOAL_S = 1.5
FIRST_VISIT_GOAL_S = 25.0
# The site before it was made smaller (Qt with every feature, the whole program under
# Asyncify, no compressed copies), measured by this script on this machine in one run
# beside the smaller one; its first visit with copies made for it by gzip -9 and brotli.
BEFORE = {"gzip": 8.17, "brotli": 5.82, "repeat": 1.44, "first": 30.5, "stored": 113.0}
PHONE = dict(width=390, height=844, deviceScaleFactor=3, mobile=True)
CPU_SLOWDOWN = 4
NETWORK = dict(offline=False, latency=150, downloadThroughput=1.6e6 / 8,
               uploadThroughput=750e3 / 8)
COPIES = (".gz", ".br")

PAINTED = ("document.getElementById('screen')?.style.display === 'block' && "
           "globalThis.firstDraw")


def row(figure, unit, value, baseline, goal="-"):
    return "\t".join([figure, unit, repr(float(value)), repr(float(baseline)), goal])


def serve(folder, port, *options):
    process = subprocess.Popen(
        [sys.executable, os.path.join(here, "..", "scripts", "web", "serve.py"), *options,
         folder, str(port)], stdout=subprocess.PIPE, text=True)
    process.stdout.readline()
    return process


def sizes(folder):
    """The whole site in MB as a browser downloads it from a server that compresses: each
    file gzipped at level 9 and with brotli at level 11 (its copies beside it, made by
    package.sh, else compressed here), the copies themselves not counted as files."""
    packed = {".gz": 0, ".br": 0}
    for directory, _, names in os.walk(folder):
        for name in names:
            if name.endswith(COPIES):
                continue
            path = os.path.join(directory, name)
            for suffix in COPIES:
                if os.path.exists(path + suffix):
                    packed[suffix] += os.path.getsize(path + suffix)
                elif suffix == ".gz":
                    with open(path, "rb") as f:
                        packed[suffix] += len(gzip.compress(f.read(), 9))
                else:
                    packed[suffix] += len(subprocess.run(
                        ["brotli", "-c", "-q", "11", path], check=True,
                        stdout=subprocess.PIPE).stdout)
    return packed[".gz"] / MEGABYTE, packed[".br"] / MEGABYTE


def phone(port):
    browser = cdp.Browser(port)
    try:
        browser.call("Page.enable")
        browser.call("Network.enable")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        browser.call("Emulation.setDeviceMetricsOverride", **PHONE)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    except BaseException:
        browser.close()
        raise
    return browser


def first_paint(browser, url, timeout):
    browser.call("Page.navigate", url=url)
    return browser.wait_for(PAINTED, timeout, interval=0.2) / 1000


def repeat_visits(port, url, runs):
    browser = phone(port)
    try:
        first_paint(browser, url, 60)
        # The worker keeps the site once the page is idle; it then serves the reloads.
        browser.wait_for("navigator.serviceWorker.controller !== null", 60, interval=0.2)
        browser.call("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
        return [first_paint(browser, url, 60) for _ in range(runs)]
    finally:
        browser.close()


def first_visit(port, url):
    browser = phone(port)
    try:
        browser.call("Network.emulateNetworkConditions", **NETWORK)
        browser.call("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
        return first_paint(browser, url, 180)
    finally:
        browser.close()


def main():
    site, runs, port = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    stored, compressed = f"http://127.0.0.1:{port + 1}/", f"http://127.0.0.1:{port + 2}/"
    servers = [serve(site, port + 1), serve(site, port + 2, "--precompressed")]
    try:
        repeat = statistics.median(repeat_visits(port, compressed, runs))
        first_compressed = first_visit(port, compressed)
        first_stored = first_visit(port, stored)
    finally:
        for server in servers:
            server.terminate()
    gzipped, brotli = sizes(site)
    rows = [
        row("site, gzipped -9, vs before", "MB", gzipped, BEFORE["gzip"],
            f"value<={SITE_GZIP_GOAL_MB!r}"),
        row("site, brotli -q 11, vs before", "MB", brotli, BEFORE["brotli"],
            f"value<={SITE_BROTLI_GOAL_MB!r}"),
        row("phone (390 × 844 × 3, CPU / 4): first paint of a repeat visit, vs before", "s",
            repeat, BEFORE["repeat"], f"value<={REPEAT_PAINT_GOAL_S!r}"),
        row("phone, mobile network: first paint of a first visit, server sending the "
            "compressed copies, vs before", "s", first_compressed, BEFORE["first"],
            f"value<={FIRST_VISIT_GOAL_S!r}"),
        row("phone, mobile network: first paint of a first visit, server sending files as "
            "stored, vs before", "s", first_stored, BEFORE["stored"]),
    ]
    print("\n".join(rows))


if __name__ == "__main__":
    main()
