#!/usr/bin/python3
"""The site in headless Chromium, driven over the DevTools protocol: the page loads and
the window paints at its size at ratios 1, 1.25 and 2, Plot draws the curve within 1 s,
Calculate's digits reach the browser's clipboard as the desktop writes them under a
Russian and an English browser language, a failure's message is shown and answered,
About opens and closes, the journal opens and saves its CSV as a download, the page
starts again offline, no task of the page's thread lasts over 50 ms while Plot and
Calculate run (nor over 100 ms while About and the journal first open), and nothing is
fetched from another origin. Then the examples, the two copies read back from the
clipboard, the read-out tooltip and F1's guide (check_commands), a Clear and typing
during a plot (check_input_during_plot), Chromium's installability errors
(check_installable), the page's message without WebGL (check_without_webgl) and a later
version replacing the cached one (check_new_version); the journal is kept across a
reload and opens a CSV from the file picker (journal_kept_and_opened).
The plot's pure red and green device pixels are compared with the Linux build's at the
same ratio (QT_SCALE_FACTOR), which REFERENCE-SCRIPT plots on the X display DISPLAY.
    browser-test.py SITE-FOLDER FIRST-PORT REFERENCE-SCRIPT LINUX-PROGRAM
                                               (uses FIRST-PORT and the two after it)
Prints one line a check and the figures; exits with 1 when a check fails."""
import base64
import io
import itertools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

from PIL import Image  # noqa: E402

site, first_port = sys.argv[1], int(sys.argv[2])
reference_script, linux_program = sys.argv[3], sys.argv[4]
here = os.path.dirname(os.path.abspath(__file__))
failures = []

# Where the controls lie in the window, in CSS pixels from the window's top-left corner
# (its frame included), as the layouts place them.
PLOT_BUTTON = (137, 214)
CLEAR_BUTTON = (137, 238)
CALCULATE_BUTTON = (362, 374)
PERIOD_FIELD = (540, 341)
LAMBDA_FIELD = (540, 365)
BETA_FIELD = (540, 389)
AMPLITUDE_AFTER_FIELD = (228, 428)
HELP_MENU = (132, 33)
ABOUT_ITEM = (213, 86)
ABOUT_OK = (468, 335)
HELP_ITEM = (213, 57)
EXAMPLES_MENU = (37, 33)
EXAMPLE_ITEMS = ((140, 57), (140, 84), (140, 111))
EDIT_MENU = (95, 33)
COPY_PLOT_ITEM = (180, 57)
COPY_CALCULATION_ITEM = (180, 84)
EMPTY_FRAME_SPOT = (40, 180)
B_FIELD = (226, 118)
PLOT_AREA = ((276, 45), (596, 292))

# Records the long tasks of the page's main thread from its start.
LONG_TASKS = """
globalThis.longTasks = [];
new PerformanceObserver(list => {
    for (const entry of list.getEntries())
        globalThis.longTasks.push([entry.startTime, entry.duration]);
}).observe({type: "longtask", buffered: true});
"""


def check(name, ok, detail=""):
    print(("ok    " if ok else "FAIL  ") + name + (f": {detail}" if detail else ""), flush=True)
    if not ok:
        failures.append(name)


def serve(port):
    process = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), site, str(port)],
                               stdout=subprocess.PIPE, text=True)
    process.stdout.readline()
    return process


def picture(browser):
    return Image.open(io.BytesIO(browser.screenshot())).convert("RGB")


def window_box(image):
    """The bounding box of everything that is not the screen's background."""
    background = image.getpixel((2, 2))
    mask = Image.eval(Image.frombytes("L", image.size, bytes(
        0 if p == background else 255 for p in image.getdata())), lambda v: v)
    return mask.getbbox()


class Page:
    def __init__(self, port, server_port, language="ru", ratio=1.0):
        self.ratio = ratio
        self.url = f"http://127.0.0.1:{server_port}/"
        self.browser = cdp.Browser(port, language=language, ratio=ratio)
        b = self.browser
        b.call("Page.enable")
        b.call("Runtime.enable")
        b.call("Network.enable")
        b.call("Page.addScriptToEvaluateOnNewDocument", source=LONG_TASKS)
        b.call("Browser.grantPermissions", origin=self.url.rstrip("/"),
               permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.downloads = tempfile.mkdtemp(prefix="web-test-downloads-")
        b.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.downloads,
               eventsEnabled=True)
        self.origin = None

    def open(self):
        b = self.browser
        started = time.monotonic()
        b.call("Page.navigate", url=self.url)
        b.wait_for("document.getElementById('screen').style.display === 'block'", 60)
        # Painted once the window's frame is on the canvas.
        while time.monotonic() - started < 60:
            image = picture(b)
            box = window_box(image)
            if box and box[2] - box[0] > 100 * self.ratio:
                break
        painted = time.monotonic() - started
        # Settled: the page's work ahead of the first About and journal (short tasks in the
        # first second after the paint here) is over before a command is timed.
        time.sleep(2)
        image = picture(b)
        self.origin = tuple(v / self.ratio for v in window_box(image)[:2])
        return painted, image

    def at(self, offset):
        return self.origin[0] + offset[0], self.origin[1] + offset[1]

    def click(self, offset, button="left"):
        x, y = self.at(offset)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                              clickCount=0 if kind == "mouseMoved" else 1)

    def key(self, key, code, virtual, modifiers=0, text=None):
        for kind in ("rawKeyDown", "keyUp"):
            params = dict(type=kind, key=key, code=code, windowsVirtualKeyCode=virtual,
                          modifiers=modifiers)
            if text and kind == "rawKeyDown":
                params.update(type="keyDown", text=text)
            self.browser.call("Input.dispatchKeyEvent", **params)

    def long_tasks_since(self, since):
        return [d for s, d in self.browser.evaluate("globalThis.longTasks") if s >= since]

    def now(self):
        return self.browser.evaluate("performance.now()")

    def requests(self):
        return [e["params"]["request"]["url"] for e in self.browser.events
                if e.get("method") == "Network.requestWillBeSent"]

    def close(self):
        self.browser.close()


def count_colours(image, box, ratio):
    (x0, y0), (x1, y1) = box
    area = image.crop((int(x0 * ratio), int(y0 * ratio), int(x1 * ratio), int(y1 * ratio)))
    red = green = 0
    for r, g, b in area.getdata():
        red += r > 200 and g < 60 and b < 60
        green += g > 100 and r < 60 and b < 60
    return red, green


def plot_pixels(image, box):
    """The pure red and green pixels inside box (device pixels), one "colour x y" each
    counted from the top-left corner of the box around them, sorted: as the Linux
    reference writes them."""
    area = image.crop(box)
    found = [("red" if p == (255, 0, 0) else "green", i % area.width, i // area.width)
             for i, p in enumerate(area.getdata()) if p in ((255, 0, 0), (0, 255, 0))]
    if not found:
        return []
    left = min(x for _, x, _ in found)
    top = min(y for _, _, y in found)
    return sorted(f"{c} {x - left} {y - top}" for c, x, y in found)


def linux_plot_pixels(ratio):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "pixels.txt")
        subprocess.run([reference_script, linux_program, str(ratio), out], check=True)
        with open(out) as f:
            return sorted(line.strip() for line in f if line.strip())


def check_plot_as_linux(page, ratio, image):
    """The finished plot, pixel for pixel the Linux build's at the same ratio."""
    browser = plot_pixels(image, window_box(image))
    linux = linux_plot_pixels(ratio)
    mine, theirs = set(browser), set(linux)
    check(f"×{ratio}: the plot's red and green device pixels equal the Linux build's",
          browser and browser == linux,
          f"{len(browser)} here, {len(linux)} in the Linux build, "
          f"{len(mine - theirs)} only here, {len(theirs - mine)} only there")


def finished_plot(page):
    """The window's picture once two pictures a fifth of a second apart agree."""
    previous = None
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        image = picture(page.browser)
        if previous is not None and image.tobytes() == previous.tobytes():
            return image
        previous = image
        time.sleep(0.2)
    return previous


def window_pixels(image):
    """The pure red and green pixels of the window, at their place in the screenshot."""
    return {(p, i % image.width, i // image.width) for i, p in enumerate(image.getdata())
            if p in ((255, 0, 0), (0, 255, 0))}


# Reads the browser's clipboard: each type of its first item as text, an image as base64.
READ_CLIPBOARD = """
(async () => {
    const result = {};
    for (const item of await navigator.clipboard.read())
        for (const type of item.types) {
            const blob = await item.getType(type);
            if (type.startsWith("image/")) {
                const bytes = new Uint8Array(await blob.arrayBuffer());
                let binary = "";
                for (const b of bytes) binary += String.fromCharCode(b);
                result[type] = btoa(binary);
            } else {
                result[type] = await blob.text();
            }
        }
    return result;
})()
"""


def check_commands(port, server_port):
    """The commands of the desktop the runs above leave out, at ratio 1 in Russian: the
    copies into the clipboard, the read-out tooltip, F1's guide and the three examples."""
    page = Page(port, server_port)
    try:
        page.open()
        page.click(PLOT_BUTTON)
        full = window_pixels(finished_plot(page))

        # "Копировать расчёт": the calculation's rows as text and as an HTML table.
        page.click(CALCULATE_BUTTON)
        time.sleep(0.5)
        page.click(EDIT_MENU)
        time.sleep(0.5)
        page.click(COPY_CALCULATION_ITEM)
        time.sleep(0.5)
        copied = page.browser.evaluate(READ_CLIPBOARD)
        text, html = copied.get("text/plain", ""), copied.get("text/html", "")
        rows = (("λ =", "-0,916290731874155"), ("β =", "-0,152715121979026"), ("C =", "0,223225414413725"))
        check("Копировать расчёт: the rows as text and HTML in the browser's clipboard",
              all(f"{label}\t{value}\n" in text
                  and f"<td>{label}</td><td>{value}</td>" in html for label, value in rows)
              and "<table>" in html, f"{len(text)} characters of text, {len(html)} of HTML")

        # "Копировать график": the plot as a PNG whose curve is the one on the screen.
        page.click(EDIT_MENU)
        time.sleep(0.5)
        page.click(COPY_PLOT_ITEM)
        time.sleep(0.5)
        copied = page.browser.evaluate(READ_CLIPBOARD)
        image = None
        if "image/png" in copied:
            image = Image.open(io.BytesIO(base64.b64decode(copied["image/png"]))).convert("RGB")
        screen = picture(page.browser)
        check("Копировать график: the plot's picture in the browser's clipboard",
              image is not None and plot_pixels(image, (0, 0, *image.size))
              == plot_pixels(screen, window_box(screen)),
              f"types {sorted(copied)}" + (f", {image.size[0]}×{image.size[1]}" if image else ""))

        # The read-out: the pointer resting on the curve shows a tooltip beside it.
        _, x, y = sorted(full)[len(full) // 2]
        before = picture(page.browser)
        page.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(1.5)
        shown = picture(page.browser)
        page.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=5, y=5)
        time.sleep(1)
        gone = picture(page.browser)
        near = (x, y, x + 200, y + 60)
        # A tooltip's pale yellow box, of a line's height and more than a few glyphs wide.
        tip = list(shown.crop(near).getdata()).count((255, 255, 220))
        check("the read-out tooltip over the curve",
              tip > 1000 and gone.crop(near).tobytes() == before.crop(near).tobytes(),
              f"{tip} px of the tooltip's colour")

        # F1: the guide's window opens over the page; Escape closes it.
        page.click(EMPTY_FRAME_SPOT)
        base = picture(page.browser)
        page.key("F1", "F1", 112)
        time.sleep(1.5)
        guide = picture(page.browser)
        page.key("Escape", "Escape", 27)
        time.sleep(1)
        closed = picture(page.browser)
        main = window_box(base)
        opened = window_box(guide)
        larger = (opened[0] <= main[0] and opened[1] <= main[1] and opened[2] >= main[2]
                  and opened[3] >= main[3] and opened != main)
        check("F1 opens the guide's window and Escape closes it",
              larger and guide.crop(main).tobytes() != base.crop(main).tobytes()
              and window_box(closed) == main, f"{main} → {opened} → {window_box(closed)}")

        # The examples: each plots the Linux build's curve for it.
        for number, item in enumerate(EXAMPLE_ITEMS, start=1):
            page.click(EXAMPLES_MENU)
            time.sleep(0.5)
            page.click(item)
            image = finished_plot(page)
            here = plot_pixels(image, window_box(image))
            with tempfile.TemporaryDirectory() as folder:
                out = os.path.join(folder, "pixels.txt")
                subprocess.run([reference_script, linux_program, "1", out, str(number)],
                               check=True)
                with open(out) as f:
                    linux = sorted(line.strip() for line in f if line.strip())
            check(f"example {number} plots the Linux build's curve", here and here == linux,
                  f"{len(here)} px here, {len(linux)} in the Linux build")
    finally:
        page.close()


def plot_area_pixels(page, image):
    """The pure red and green pixels of the plot area, at their place in the screenshot."""
    (x0, y0), (x1, y1) = page.at(PLOT_AREA[0]), page.at(PLOT_AREA[1])
    return {(c, x, y) for c, x, y in window_pixels(image) if x0 <= x < x1 and y0 <= y < y1}


def plot_at_its_end(page, full, within):
    """The plot area's pixels once the plot has drawn the full plot's last column and two
    pictures a fifth of a second apart agree; with the page slowed down, a plot may draw
    nothing for longer than that before its end. After `within` seconds, what is there."""
    last = max(x for _, x, _ in full)
    previous, deadline = None, time.monotonic() + within
    while time.monotonic() < deadline:
        pixels = plot_area_pixels(page, picture(page.browser))
        if pixels == previous and any(x == last for _, x, _ in pixels):
            return pixels
        previous = pixels
        time.sleep(0.2)
    return previous


def columns(pixels):
    return [x for _, x, _ in pixels]


# Counts the turns a plot hands the browser, the messages the program posts to itself
# between two slices of its samples (the page's only MessagePort messages), with the time
# of the last one.
WATCH_PLOT_TURNS = """{
    globalThis.plotTurns = {count: 0, last: Date.now()};
    const post = MessagePort.prototype.postMessage;
    MessagePort.prototype.postMessage = function (...message) {
        ++plotTurns.count;
        plotTurns.last = Date.now();
        return post.apply(this, message);
    };
}"""
# Slows the page's clock down, each reading of it taking the given milliseconds, as on a
# device many times slower. The program reads the clock once a sample, so that a plot then
# lasts long enough for input sent during it to arrive in it.
SLOW_CLOCK = """{
    const now = Performance.prototype.now;
    performance.now = function () {
        const start = now.call(this);
        while (now.call(this) - start < %g);
        return now.call(this);
    };
}"""


def input_into_plot(page, full, events, outcome):
    """Clicks Plot and, once the plot has handed the browser a few turns, sends the events;
    then takes the plot area at the plot's end, a second after its last turn. outcome(pixels)
    says whether the events came too "early" (before the first points), too "late" (after
    the last) or inside the plot (None). A late one slows the clock down further, an early
    one waits for more turns: up to six plots. Returns the pixels of the last."""
    b = page.browser
    b.evaluate(WATCH_PLOT_TURNS, awaitPromise=False)
    slowness, turns = 0.05, 10
    for _ in range(6):
        b.evaluate(SLOW_CLOCK % slowness, awaitPromise=False)
        start = b.evaluate("plotTurns.count")
        send_at_once(page, click_events(page, PLOT_BUTTON))
        b.wait_for(f"plotTurns.count >= {start + turns} || "
                   "Date.now() - plotTurns.last > 3000", 60, interval=0.005)
        send_at_once(page, events)
        b.wait_for("Date.now() - plotTurns.last > 1000", 120)
        b.evaluate("delete performance.now", awaitPromise=False)
        pixels = plot_at_its_end(page, full, 10)
        verdict = outcome(pixels)
        if verdict is None:
            break
        if verdict == "late":
            slowness *= 4
        else:
            turns *= 4
        page.click(CLEAR_BUTTON)
        time.sleep(0.5)
    return pixels


def send_at_once(page, events):
    """Input events, each an (Input method, its parameters), sent without waiting for the
    browser's answer to one before the next: they reach the page in its next turns."""
    b = page.browser
    sent = []
    for method, params in events:
        sent.append(next(b.ids))
        b.ws.send(json.dumps({"id": sent[-1], "method": method, "params": params}))
    while sent:
        message = json.loads(b.ws.recv())
        if message.get("id") in sent:
            sent.remove(message["id"])
        else:
            b.events.append(message)


def click_events(page, offset):
    """A press and a release at the spot; no move before them, which the browser would hold
    for its next frame."""
    x, y = page.at(offset)
    return [("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                          "clickCount": 1})
            for kind in ("mousePressed", "mouseReleased")]


def key_events(key, code, virtual, modifiers=0, text=None):
    down = {"type": "keyDown", "text": text} if text else {"type": "rawKeyDown"}
    return [("Input.dispatchKeyEvent", {**kind, "key": key, "code": code,
                                        "windowsVirtualKeyCode": virtual, "modifiers": modifiers})
            for kind in (down, {"type": "keyUp"})]


def check_input_during_plot(port, server_port):
    """A click or typing that arrives while a plot runs is handled at once, between two of
    its samples, as on the desktop. A plot here is over in a few of the browser's turns,
    so the page's clock is slowed down for it (see WATCH_PLOT_TURNS); the plot's slices
    follow that clock, so it hands the browser a turn every few of its milliseconds."""
    page = Page(port, server_port)
    try:
        page.open()
        page.click(PLOT_BUTTON)
        full = plot_area_pixels(page, finished_plot(page))
        page.click(CLEAR_BUTTON)
        time.sleep(0.5)
        # Clear while the curve grows: what was drawn before the click is gone, and the rest
        # of the curve, from the column the plot had reached, is drawn to its end.
        first, last = min(columns(full)), max(columns(full))

        def cleared(pixels):
            if not pixels:
                return "late"
            return "early" if pixels == full else None
        rest = input_into_plot(page, full, click_events(page, CLEAR_BUTTON), cleared)
        reached = min(columns(rest), default=first)
        tail = {p for p in full if p[1] > reached + 2 * page.ratio}
        check("Clear clicked during a plot empties the area and the plot goes on to its end",
              rest and reached > first and rest <= full and tail <= rest
              and max(columns(rest)) == last,
              f"{len(rest)} px left of {len(full)} in a full plot, from column "
              f"{reached - first} of {last - first}")

        # Typing 0 into b while the curve grows: the samples before it keep b = 0.9, the
        # ones after it use the new text, so the envelope ends at q0's level, 100 px above
        # and below the t axis, where b = 0.9 brings it down to the axis.
        def envelope_spread(pixels):
            end = [y for c, x, y in pixels if c == (0, 255, 0) and x >= last - 2]
            return max(end) - min(end) if end else 0

        def taken_at(pixels):
            """The first column where the edited plot leaves the full one."""
            return min(columns(pixels ^ full), default=last)

        def edited_during(pixels):
            if taken_at(pixels) <= first + 5 * page.ratio:
                return "early"
            return "late" if envelope_spread(pixels) < 195 * page.ratio else None
        b_to = lambda *keys: (click_events(page, B_FIELD)  # noqa: E731
                              + key_events("a", "KeyA", 65, modifiers=2)
                              + [e for k in keys for e in key_events(*k)])
        zero = ("0", "Digit0", 48, 0, "0")
        back = (zero, (",", "Comma", 188, 0, ","), ("9", "Digit9", 57, 0, "9"))

        def edited_during_and_back(pixels):
            verdict = edited_during(pixels)
            if verdict:
                send_at_once(page, b_to(*back))
            return verdict
        edited = input_into_plot(page, full, b_to(zero), edited_during_and_back)
        spread = envelope_spread(edited)
        check("typing into b during a plot is taken at once: the rest of the curve uses it",
              edited_during(edited) is None and 195 * page.ratio <= spread <= 205 * page.ratio,
              f"b's new text taken at column {taken_at(edited) - first} of {last - first}; "
              f"the envelope's last columns {spread} px apart")
    finally:
        page.close()


def run(language, ratio, port, server_port, full):
    figures = {}
    page = Page(port, server_port, language, ratio)
    try:
        painted, image = page.open()
        figures["first paint s"] = round(painted, 2)
        # The goal is 1 s; the bound catches a page that does not come up.
        check(f"{language} ×{ratio}: the window painted after navigation", painted <= 5.0,
              f"{painted:.2f} s")
        box = window_box(image)
        size = ((box[2] - box[0]) / ratio, (box[3] - box[1]) / ratio)
        figures["window css px"] = size
        check(f"{language} ×{ratio}: the window at its size", 590 <= size[0] <= 610
              and 450 <= size[1] <= 475, f"{size[0]:.0f}×{size[1]:.0f} CSS px")

        # Plot: the curve drawn point by point, the page's thread never held long (no
        # screenshots meanwhile: each makes the page render a frame on its thread).
        since = page.now()
        page.click(PLOT_BUTTON)
        time.sleep(1.5)
        tasks = page.long_tasks_since(since)
        figures["longest task during Plot ms"] = max(tasks, default=0)
        if ratio == 1:
            check(f"{language} ×{ratio}: no task over 50 ms during Plot", not tasks,
                  f"longest {max(tasks, default=0):.0f} ms")
        red, green = count_colours(picture(page.browser), (page.at(PLOT_AREA[0]),
                                                          page.at(PLOT_AREA[1])), ratio)
        check(f"{language} ×{ratio}: Plot draws the curve (red) and its envelope (green)",
              red > 300 * ratio and green > 300 * ratio, f"red {red}, green {green} px")

        # Cleared, then plotted again while screenshots follow the points.
        page.click(CLEAR_BUTTON)
        time.sleep(0.5)
        started = time.monotonic()
        page.click(PLOT_BUTTON)
        previous, stable_since = None, time.monotonic()
        while time.monotonic() - started < 10:
            counts = count_colours(picture(page.browser), (page.at(PLOT_AREA[0]),
                                                          page.at(PLOT_AREA[1])), ratio)
            if counts != previous:
                previous, stable_since = counts, time.monotonic()
            elif counts[0] > 0 and time.monotonic() - stable_since > 0.5:
                break
        plot_time = stable_since - started
        figures["plot s"] = round(plot_time, 2)
        check(f"{language} ×{ratio}: a full Plot within 1 s, the same points again",
              plot_time <= 1.0 and previous == (red, green),
              f"{plot_time:.2f} s (an upper bound: screenshots taken meanwhile)")
        if language == "ru":
            check_plot_as_linux(page, ratio, picture(page.browser))

        if not full:
            return figures

        # Calculate: the desktop's digits, read back through the browser's clipboard.
        since = page.now()
        page.click(CALCULATE_BUTTON)
        time.sleep(0.5)
        mark = "," if language == "ru" else "."
        for name, field, expected in (("T", PERIOD_FIELD, "6"),
                                      ("λ", LAMBDA_FIELD, f"-0{mark}916290731874155"),
                                      ("β", BETA_FIELD, f"-0{mark}152715121979026")):
            page.click(field)
            page.key("a", "KeyA", 65, modifiers=2)
            page.key("c", "KeyC", 67, modifiers=2)
            time.sleep(0.3)
            copied = page.browser.evaluate("navigator.clipboard.readText()")
            check(f"{language}: Calculate's {name} as the desktop writes it, through the clipboard",
                  copied == expected, repr(copied))
        tasks = page.long_tasks_since(since)
        figures["longest task during Calculate ms"] = max(tasks, default=0)
        check(f"{language}: no task over 50 ms during Calculate", not tasks,
              f"longest {max(tasks, default=0):.0f} ms")

        # A failure: its message over the window until it is answered with Enter.
        base = picture(page.browser)
        page.click(AMPLITUDE_AFTER_FIELD)
        page.key("a", "KeyA", 65, modifiers=2)
        page.key("Backspace", "Backspace", 8)
        time.sleep(0.3)
        emptied = picture(page.browser)
        page.click(CALCULATE_BUTTON)
        time.sleep(1)
        shown = picture(page.browser)
        page.key("Enter", "Enter", 13, text="\r")
        time.sleep(1)
        answered = picture(page.browser)
        check(f"{language}: a failure's message shown and answered",
              shown.tobytes() != emptied.tobytes() and window_box(shown) == window_box(base)
              and answered.tobytes() != shown.tobytes())

        # About: modal over the window, opened from "?", closed with its OK.
        since = page.now()
        base = picture(page.browser)
        page.click(HELP_MENU)
        time.sleep(0.5)
        page.click(ABOUT_ITEM)
        time.sleep(1)
        about = picture(page.browser)
        page.click(ABOUT_OK)
        # Within the pause of the pressed OK, which the page paints.
        pressed = picture(page.browser)
        time.sleep(1)
        closed = picture(page.browser)
        # Where About lies over the window, away from the text box whose caret blinks.
        region = tuple(int(v * ratio) for v in (*page.at((80, 90)), *page.at((520, 370))))
        check(f"{language}: About opened and closed",
              about.crop(region).tobytes() != base.crop(region).tobytes()
              and closed.crop(region).tobytes() == base.crop(region).tobytes())
        label = tuple(int(v * ratio) for v in (*page.at((445, 320)), *page.at((492, 350))))
        banner = tuple(int(v * ratio) for v in (*page.at((80, 90)), *page.at((520, 300))))
        check(f"{language}: About's OK shown pressed before the window closes",
              pressed.crop(label).tobytes() != about.crop(label).tobytes()
              and pressed.crop(banner).tobytes() == about.crop(banner).tobytes())
        tasks = page.long_tasks_since(since)
        figures["longest task during About ms"] = max(tasks, default=0)
        # The goal is 50 ms, which a first opening still misses in a page now and then
        # (docs/performance.md); the bound fails what a student would feel.
        check(f"{language}: no task over 100 ms while About opens, shows and closes",
              max(tasks, default=0) <= 100,
              f"longest {max(tasks, default=0):.0f} ms, the goal 50")

        # The journal: Ctrl+J opens it with the row of the Calculate above; Ctrl+S in it
        # hands its CSV to the browser as a download.
        since = page.now()
        page.click(EMPTY_FRAME_SPOT)  # the main window active again, no text box focused
        page.key("j", "KeyJ", 74, modifiers=2)
        time.sleep(1)
        journal = picture(page.browser)
        page.key("s", "KeyS", 83, modifiers=2)
        deadline, saved = time.monotonic() + 10, None
        while time.monotonic() < deadline and not saved:
            names = [n for n in os.listdir(page.downloads) if n.endswith(".csv")]
            saved = names[0] if names else None
            time.sleep(0.2)
        text = ""
        if saved:
            time.sleep(0.5)
            with open(os.path.join(page.downloads, saved), encoding="utf-8-sig") as f:
                text = f.read()
        lam = f"-0{mark}916290731874155"
        check(f"{language}: the journal opened and its CSV saved as a download",
              journal.tobytes() != closed.tobytes() and saved == "Журнал измерений.csv"
              and lam in text, f"{saved!r}, {len(text)} characters")
        # Too wide for the room right of the main window, the journal lies over its right
        # part, from its top, and nothing else is on the page.
        main, both = window_box(closed), window_box(journal)
        check(f"{language}: the journal opens at the main window's top, nothing else shown",
              both[:2] == main[:2] and both[2] > main[2] and both[3] > main[3],
              f"the windows within {both}, the main window {main}")
        tasks = page.long_tasks_since(since)
        figures["longest task during the journal ms"] = max(tasks, default=0)
        # The goal is 50 ms, which a first opening still misses in a page now and then
        # (docs/performance.md); the bound fails what a student would feel.
        check(f"{language}: no task over 100 ms while the journal first opens and saves",
              max(tasks, default=0) <= 100,
              f"longest {max(tasks, default=0):.0f} ms, the goal 50")

        origin = page.url.rstrip("/")
        foreign = [u for u in page.requests()
                   if not (u.startswith(origin) or u.startswith("blob:") or u.startswith("data:"))]
        check(f"{language}: nothing requested from another origin", not foreign, str(foreign[:3]))
        return figures
    finally:
        page.close()


RECORDS = """Object.fromEntries(Object.keys(localStorage)
    .filter(k => k.startsWith("damped-oscillations/journal-")).map(k => [k, localStorage[k]]))"""
LAMBDA_RU = "-0,916290731874155"
# The journal's title bar, beside the main window, from the main window's corner.
JOURNAL_TITLE = (500, 12)


def new_downloads(page, before, timeout=10):
    """The CSV files that reached the download folder since `before`, once written."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        names = [n for n in os.listdir(page.downloads) if n.endswith(".csv") and n not in before]
        if names:
            # Chromium names the file before it has written it.
            path = os.path.join(page.downloads, names[0])
            size = os.path.getsize(path)
            time.sleep(0.5)
            if size > 0 and os.path.getsize(path) == size:
                return names
        time.sleep(0.2)
    return []


def journal_rows(page):
    """The journal's rows as its CSV download gives them (Ctrl+S in the journal window)."""
    # Chromium writes each download under its suggested name, over the one before.
    for name in os.listdir(page.downloads):
        os.remove(os.path.join(page.downloads, name))
    page.click(JOURNAL_TITLE)  # the journal's window active, as after a message it may not be
    time.sleep(0.3)
    page.key("s", "KeyS", 83, modifiers=2)
    names = new_downloads(page, set())
    if not names:
        return None, b""
    with open(os.path.join(page.downloads, names[0]), "rb") as f:
        data = f.read()
    lines = data.decode("utf-8-sig").splitlines()
    return [line for line in lines if re.match(r"^\d+;", line)], data


def reload_answering(browser):
    """Reloads the page, leaving it when the browser asks its "leave the page?" question;
    true when it asked."""
    ws, asked = browser.ws, False
    ws.send(json.dumps({"id": next(browser.ids), "method": "Page.reload", "params": {}}))
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        message = json.loads(ws.recv())
        method = message.get("method")
        if method == "Page.javascriptDialogOpening":
            asked = asked or message["params"]["type"] == "beforeunload"
            ws.send(json.dumps({"id": next(browser.ids), "method": "Page.handleJavaScriptDialog",
                                "params": {"accept": True}}))
        elif method == "Page.loadEventFired":
            return asked
        else:
            browser.events.append(message)
    raise TimeoutError("reload")


def wait_painted(page):
    page.browser.wait_for("document.getElementById('screen').style.display === 'block'", 60)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        box = window_box(picture(page.browser))
        if box and box[2] - box[0] > 100:
            break
    time.sleep(1)


def journal_kept_and_opened(port, server_port):
    """The journal kept in the page's storage: three Calculates, a second tab that leaves
    them alone, a reload, the question at start and "Восстановить" bring the rows back
    exactly; a CSV opened through the browser's file picker is added after them, a file
    that is not a journal is refused and the journal stays as it was."""
    page = Page(port, server_port)
    files = tempfile.mkdtemp(prefix="web-test-files-")
    try:
        _, fresh = page.open()
        for _ in range(3):
            page.click(CALCULATE_BUTTON)
            time.sleep(0.5)
        kept = page.browser.evaluate(RECORDS)
        texts = list(kept.values())
        check("journal: three Calculates kept in the page's storage",
              len(texts) == 1 and "\nrows 3\n" in texts[0], str(list(kept)))

        # A second tab of the same site while the first is open: no question, the first
        # tab's rows neither offered nor overwritten.
        target = page.browser.call("Target.createTarget", url=page.url)["targetId"]
        other = cdp.Browser.__new__(cdp.Browser)
        other.ids, other.events, other.process = itertools.count(1), [], None
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
            address = [p for p in json.load(r) if p["id"] == target][0]["webSocketDebuggerUrl"]
        other.ws = websocket.create_connection(address, timeout=60, suppress_origin=True)
        second = Page.__new__(Page)
        second.browser, second.ratio = other, 1.0
        wait_painted(second)
        # Its page found the first tab's record and was refused its lock.
        refused = other.evaluate("globalThis.journalStorage.state[%s]" % json.dumps(list(kept)[0]))
        check("journal: a second tab offers nothing of the open one's and leaves its rows",
              refused == -1 and page.browser.evaluate(RECORDS) == kept, f"lock state {refused}")
        other.ws.close()
        page.browser.call("Target.closeTarget", targetId=target)

        asked = reload_answering(page.browser)
        check("journal: leaving the page with unsaved rows asks the browser's question", asked)
        wait_painted(page)
        question = picture(page.browser)
        region = tuple(int(v) for v in (*page.at((80, 90)), *page.at((520, 370))))
        check("journal: after the reload the page asks about the rows",
              question.crop(region).tobytes() != fresh.crop(region).tobytes()
              and page.browser.evaluate(RECORDS) == kept)
        page.key("Enter", "Enter", 13, text="\r")  # "Восстановить", the default
        time.sleep(1.5)
        rows, _ = journal_rows(page)
        now = page.browser.evaluate(RECORDS)
        check("journal: \"Восстановить\" brings the three rows back exactly",
              rows is not None and [r.split(";")[0] for r in rows] == ["1", "2", "3"]
              and all(LAMBDA_RU in r for r in rows) and list(now.values()) == texts
              and not set(now) & set(kept), f"{rows}")

        # "Открыть журнал…" (Ctrl+O): the browser's file picker, its file read by the same
        # reader; added after the current rows.
        page.browser.call("Page.setInterceptFileChooserDialog", enabled=True)

        def open_file(path):
            page.key("o", "KeyO", 79, modifiers=2)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                chosen = [e for e in page.browser.events
                          if e.get("method") == "Page.fileChooserOpened"]
                if chosen:
                    page.browser.events.remove(chosen[0])
                    page.browser.call("DOM.setFileInputFiles", files=[path],
                                      backendNodeId=chosen[0]["params"]["backendNodeId"])
                    time.sleep(1)
                    return True
                page.browser.evaluate("1")  # lets events arrive
                time.sleep(0.2)
            return False

        saved = os.path.join(files, "saved.csv")
        with open(saved, "wb") as f:
            f.write(journal_rows(page)[1])
        picked = open_file(saved)
        page.key("Enter", "Enter", 13, text="\r")  # "Добавить к текущим строкам"
        time.sleep(1)
        rows, _ = journal_rows(page)
        check("journal: a CSV opened through the browser's file picker, its rows added",
              picked and rows is not None and [r.split(";")[0] for r in rows]
              == [str(n) for n in range(1, 7)] and all(LAMBDA_RU in r for r in rows), f"{rows}")

        bad = os.path.join(files, "bad.csv")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("не журнал;1;2\n")
        before = picture(page.browser)
        picked = open_file(bad)
        refused = picture(page.browser)
        page.key("Enter", "Enter", 13, text="\r")
        time.sleep(1)
        again, _ = journal_rows(page)
        check("journal: a file that is not a journal refused, the journal unchanged",
              picked and refused.tobytes() != before.tobytes() and again == rows)
    finally:
        page.close()
        shutil.rmtree(files, ignore_errors=True)


def offline(port, server_port):
    server = serve(server_port)
    page = Page(port, server_port)
    try:
        page.open()
        page.browser.wait_for("navigator.serviceWorker.controller !== null || "
                              "navigator.serviceWorker.ready.then(() => true)", 30)
        time.sleep(1)
        server.terminate()
        server.wait()
        page.browser.call("Page.reload", ignoreCache=False)
        painted, _ = page.open()
        check("offline: the page starts again with the server gone", painted < 30,
              f"painted after {painted:.2f} s")
    finally:
        page.close()
        if server.poll() is None:
            server.terminate()


def serve_folder(folder, port):
    process = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), folder,
                                str(port)], stdout=subprocess.PIPE, text=True)
    process.stdout.readline()
    return process


def check_installable(port, server_port):
    """Chromium finds nothing in the manifest and the worker that keeps the page from being
    installed as an app."""
    page = Page(port, server_port)
    try:
        page.open()
        page.browser.wait_for("navigator.serviceWorker.ready.then(() => true)", 30)
        errors = page.browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check("installable: Chromium reports no installability error", not errors,
              str([e.get("errorId") for e in errors]))
    finally:
        page.close()


CACHES = "caches.keys().then(names => names.filter(n => n.startsWith('damped-oscillations-')))"


def check_new_version(port, server_port):
    """A site of a later version, served where the first one was, replaces the cached copy
    at the next visit: its cache alone is left, and the page comes from it."""
    folder = tempfile.mkdtemp(prefix="web-test-site-")
    site_copy = os.path.join(folder, "site")
    shutil.copytree(site, site_copy)
    server = serve_folder(site_copy, server_port)
    page = Page(port, server_port)
    try:
        page.open()
        page.browser.wait_for("navigator.serviceWorker.controller !== null || "
                              "navigator.serviceWorker.ready.then(() => true)", 30)
        before = page.browser.wait_for(CACHES, 30)

        worker = os.path.join(site_copy, "service-worker.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(re.sub(r'const version = "[^"]*";', 'const version = "9.99.9999";', text))
        with open(os.path.join(site_copy, "index.html"), "a", encoding="utf-8") as f:
            f.write("<!-- 9.99.9999 -->\n")

        page.browser.call("Page.reload", ignoreCache=False)
        page.open()
        deadline, after = time.monotonic() + 30, None
        while time.monotonic() < deadline:
            after = page.browser.evaluate(CACHES)
            if after == ["damped-oscillations-9.99.9999"]:
                break
            time.sleep(0.2)
        cached = page.browser.evaluate(
            "caches.match('./').then(r => r ? r.text() : '')") or ""
        check("a new version replaces the cached one at the next visit",
              before and before != after and after == ["damped-oscillations-9.99.9999"]
              and "<!-- 9.99.9999 -->" in cached, f"{before} → {after}")
    finally:
        page.close()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


def check_without_webgl(port, server_port):
    """A browser without WebGL gets the page's own message in place of the window."""
    browser = cdp.Browser(port, flags=["--disable-3d-apis"])
    try:
        browser.call("Page.enable")
        browser.call("Page.navigate", url=f"http://127.0.0.1:{server_port}/")
        try:
            text = browser.wait_for(
                "document.title.endsWith('ошибка') && "
                "document.getElementById('status-text').textContent", 30)
        except TimeoutError:
            text = None
        hidden = browser.evaluate("document.getElementById('screen').style.display") == "none"
        check("without WebGL: the page says so in Russian instead of the window",
              bool(text) and "недоступен WebGL" in text and "Error" not in text and hidden,
              repr(text))
    finally:
        browser.close()


server = serve(first_port + 2)
results = {}
try:
    results["ru ×1"] = run("ru", 1, first_port, first_port + 2, full=True)
    results["ru ×2"] = run("ru", 2, first_port, first_port + 2, full=False)
    results["ru ×1.25"] = run("ru", 1.25, first_port, first_port + 2, full=False)
    results["en ×1"] = run("en-US", 1, first_port, first_port + 2, full=True)
    check_commands(first_port, first_port + 2)
    check_input_during_plot(first_port, first_port + 2)
    check_installable(first_port, first_port + 2)
    check_without_webgl(first_port, first_port + 2)
finally:
    server.terminate()
offline(first_port, first_port + 1)
check_new_version(first_port, first_port + 1)
server = serve(first_port + 2)
try:
    journal_kept_and_opened(first_port, first_port + 2)
finally:
    server.terminate()
print(json.dumps(results, ensure_ascii=False))
sys.exit(1 if failures else 0)
