"""The oscillogram window: "Правка" → "Осциллограмма…", then "Открыть…": a picture of a
scope's screen chosen in the browser's file picker, a PNG that Qt reads and a JPEG that the
browser decodes, is shown with its maxima marked."""
import math
import os
import shutil
import tempfile
import time

from PIL import Image, ImageDraw

from .shared import EDIT_MENU, Page, picture

OSCILLOGRAM_ITEM = (180, 138)
MARKER_RED = (235, 45, 45)


def scope_screen_png(path):
    """A clean picture of a scope's screen: a grey graticule of 10 x 8 divisions on black and
    a green damped oscillation of five periods across it."""
    width, height, left, top, division = 800, 600, 50, 60, 70
    image = Image.new("RGB", (width, height), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    for column in range(11):
        draw.line([(left + column * division, top), (left + column * division, top + 8 * division)],
                  fill=(110, 110, 110), width=1)
    for row in range(9):
        draw.line([(left, top + row * division), (left + 10 * division, top + row * division)],
                  fill=(110, 110, 110), width=1)
    points = []
    for step in range(10 * division + 1):
        u = step / division
        y = 4 + 3 * math.exp(-0.15 * u) * math.sin(math.pi * u)
        points.append((left + step, top + (8 - y) * division))
    draw.line(points, fill=(40, 255, 80), width=3)
    image.save(path)


def oscillogram_opened(stage):
    """Each picture in a page of its own; "Открыть…" has the focus, Space presses it."""
    files = tempfile.mkdtemp(prefix="web-test-files-")
    try:
        screen = os.path.join(files, "screen.png")
        scope_screen_png(screen)
        photo = os.path.join(files, "screen.jpg")
        Image.open(screen).save(photo, quality=85)
        for path in (screen, photo):
            page = Page(stage.port, stage.server_port)
            try:
                page.open()
                page.browser.call("Page.setInterceptFileChooserDialog", enabled=True)
                page.click(EDIT_MENU)
                time.sleep(0.5)
                page.click(OSCILLOGRAM_ITEM)
                time.sleep(1.5)
                page.key(" ", "Space", 32, text=" ")
                picked = False
                deadline = time.monotonic() + 10
                while time.monotonic() < deadline and not picked:
                    chosen = [e for e in page.browser.events
                              if e.get("method") == "Page.fileChooserOpened"]
                    if chosen:
                        page.browser.call("DOM.setFileInputFiles", files=[path],
                                          backendNodeId=chosen[0]["params"]["backendNodeId"])
                        picked = True
                    else:
                        page.browser.evaluate("1")  # lets events arrive
                        time.sleep(0.2)
                time.sleep(2)
                shown = picture(page.browser)
                markers = sum(1 for p in shown.getdata() if p == MARKER_RED)
                stage.check(f"oscillogram: {os.path.basename(path)} from the browser's file "
                            "picker shown with its maxima marked", picked and markers > 0,
                            f"picked {picked}, {markers} pixels of the markers' red")
            finally:
                page.close()
    finally:
        shutil.rmtree(files, ignore_errors=True)


SESSIONS = (oscillogram_opened,)
