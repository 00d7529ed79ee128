#!/usr/bin/python3
"""The site in headless Chromium, driven over the DevTools protocol, part by part (the
modules of checks/, each a group of checks that open their own pages): the page and its
loading, the plot, the calculation and its copies, the windows, the journal, the
oscillogram window's pictures from the file picker, offline and installing, the page as a
screen reader finds and works it (accessibility); then in Firefox ESR and WebKitGTK on the
X display DISPLAY (engines), and the page's accessibility mirror in both (engine_mirror). The
plot's pure red and green device pixels are compared with the Linux build's at the same
ratio (QT_SCALE_FACTOR), which REFERENCE-SCRIPT plots on that display.
    browser-test.py SITE-FOLDER FIRST-PORT REFERENCE-SCRIPT LINUX-PROGRAM
                                               (uses FIRST-PORT and the two after it)
Prints one line a check and the figures; exits with 1 when a check fails."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import (accessibility, calculation, engine_mirror, engines, journal,  # noqa: E402
                    offline, oscillogram, page, plot, windows)
from checks.shared import Stage, serve  # noqa: E402

# The parts in the order they run; a part lists its sessions in SESSIONS.
PARTS = (page, plot, calculation, windows, journal, oscillogram, offline, accessibility, engines,
         engine_mirror)

stage = Stage(sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4])
server = serve(stage.site, stage.server_port)
try:
    for part in PARTS:
        for session in part.SESSIONS:
            session(stage)
finally:
    server.terminate()
    server.wait()
print(json.dumps(stage.figures, ensure_ascii=False))
sys.exit(1 if stage.failures else 0)
