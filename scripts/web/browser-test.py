#!/usr/bin/python3
"""The site in headless Chromium, driven over the DevTools protocol: the page loads and
the window paints at its size at ratios 1, 1.25 and 2, Plot draws the curve within 1 s,
Calculate's digits reach the browser's clipboard as the desktop writes them under a
Russian and an English browser language, a failure's message is shown and answered,
About opens and closes, the journal opens and saves its CSV as a download, the page starts again offline, no task of the
page's thread lasts over 50 ms while Plot and Calculate run, and nothing is fetched from
another origin.
    browser-test.py SITE-FOLDER FIRST-PORT     (uses FIRST-PORT and the two after it)
Prints one line a check and the figures; exits with 1 when a check fails."""
import io
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

from PIL import Image  # noqa: E402

site, first_port = sys.argv[1], int(sys.argv[2])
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
ABOUT_ITEM = (213, 56)
ABOUT_OK = (468, 335)
EMPTY_FRAME_SPOT = (40, 180)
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
        time.sleep(0.5)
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

    def type(self, text):
        for ch in text:
            self.browser.call("Input.insertText", text=ch)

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
        page.type("10")
        time.sleep(0.5)

        # About: modal over the window, opened from "?", closed with its OK.
        since = page.now()
        base = picture(page.browser)
        page.click(HELP_MENU)
        time.sleep(0.5)
        page.click(ABOUT_ITEM)
        time.sleep(1)
        about = picture(page.browser)
        page.click(ABOUT_OK)
        time.sleep(1)
        closed = picture(page.browser)
        # Where About lies over the window, away from the text box whose caret blinks.
        region = tuple(int(v * ratio) for v in (*page.at((80, 90)), *page.at((520, 370))))
        check(f"{language}: About opened and closed",
              about.crop(region).tobytes() != base.crop(region).tobytes()
              and closed.crop(region).tobytes() == base.crop(region).tobytes())
        tasks = page.long_tasks_since(since)
        figures["longest task during About ms"] = max(tasks, default=0)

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
        tasks = page.long_tasks_since(since)
        figures["longest task during the journal ms"] = max(tasks, default=0)

        origin = page.url.rstrip("/")
        foreign = [u for u in page.requests()
                   if not (u.startswith(origin) or u.startswith("blob:") or u.startswith("data:"))]
        check(f"{language}: nothing requested from another origin", not foreign, str(foreign[:3]))
        return figures
    finally:
        page.close()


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


server = serve(first_port + 2)
results = {}
try:
    results["ru ×1"] = run("ru", 1, first_port, first_port + 2, full=True)
    results["ru ×2"] = run("ru", 2, first_port, first_port + 2, full=False)
    results["ru ×1.25"] = run("ru", 1.25, first_port, first_port + 2, full=False)
    results["en ×1"] = run("en-US", 1, first_port, first_port + 2, full=True)
finally:
    server.terminate()
offline(first_port, first_port + 1)
print(json.dumps(results, ensure_ascii=False))
sys.exit(1 if failures else 0)
