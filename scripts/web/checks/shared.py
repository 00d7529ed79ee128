"""What the parts of the browser tests share: the stage's settings and verdicts, the
site's server, a page in headless Chromium, its pictures and the pixels of the plot."""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time

import cdp

from PIL import Image

web_scripts = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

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

# The main window's controls as the desktop's accessibility names them, with their values at
# start (the results are empty until Calculate) and the results' values and formulas after
# it, as a Russian page writes them: a page in another language writes the results with its
# decimal mark. Read by the accessibility checks of every engine.
FIELDS = (
    ("Максимальный зарыд (q0):", "1,5"),
    ("Коэфициент затухания (b):", "0,9"),
    ("Круговая частота затух. кол. (w):", "5"),
    ("Начальная фаза (f0):", "10"),
    ("Индуктивность L:", "4"),
    ("Среднее раcстояние x (м):", "2"),
    ("Длительность разверстки k:", "3"),
    ("Амплитуда A(t):", "4"),
    ("Амплитуда A(t+T):", "10"),
)
RESULTS = (
    ("Τ =", "6", "T = x·k = 2·3 = 6"),
    ("λ = ", "-0,916290731874155", "λ = ln(A(t) / A(t+T)) = ln(4 / 10) = −0,916"),
    ("β = ", "-0,152715121979026", "β = λ / T = −0,916290731874155 / 6 = −0,153"),
    ("C = ", "0,2232254144137", "C = 1 / (L·((6,283184 / T)² + (λ / T)²))"),
)
BUTTONS = ("Построить", "Очистить", "Подсчитать ---->")
MENUS = ("Примеры", "Правка", "?")

# Records the long tasks of the page's main thread from its start.
LONG_TASKS = """
globalThis.longTasks = [];
new PerformanceObserver(list => {
    for (const entry of list.getEntries())
        globalThis.longTasks.push([entry.startTime, entry.duration]);
}).observe({type: "longtask", buffered: true});
"""


class Stage:
    """The stage's settings, the same for every part, and the verdicts of its checks."""

    def __init__(self, site, first_port, reference_script, linux_program):
        self.site = site
        # The browser's own port; a server that a check stops or changes; the site's
        # server for the whole stage.
        self.port, self.own_server_port, self.server_port = (
            first_port, first_port + 1, first_port + 2)
        self.reference_script = reference_script
        self.linux_program = linux_program
        self.failures = []
        self.figures = {}

    def check(self, name, ok, detail=""):
        print(("ok    " if ok else "FAIL  ") + name + (f": {detail}" if detail else ""),
              flush=True)
        if not ok:
            self.failures.append(name)


def serve(folder, port):
    process = subprocess.Popen([sys.executable, os.path.join(web_scripts, "serve.py"), folder,
                                str(port)], stdout=subprocess.PIPE, text=True)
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
        self.click_at(*self.at(offset), button)

    def click_at(self, x, y, button="left"):
        """A click at the page's CSS pixel (x, y)."""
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
        try:
            self.browser.close()
        finally:
            shutil.rmtree(self.downloads, ignore_errors=True)


def count_colours(image, box, ratio):
    (x0, y0), (x1, y1) = box
    area = image.crop((int(x0 * ratio), int(y0 * ratio), int(x1 * ratio), int(y1 * ratio)))
    red = green = 0
    for r, g, b in area.getdata():
        red += r > 200 and g < 60 and b < 60
        green += g > 100 and r < 60 and b < 60
    return red, green


def red_pixels(browser, ratio):
    """The red pixels of the browser's whole picture: the curve's, when one is drawn."""
    image = picture(browser)
    return count_colours(image, ((0, 0), image.size), ratio)[0]


def plotted_red_pixels(browser, ratio, timeout=10):
    """The red pixels of the curve once two pictures agree."""
    deadline, previous = time.monotonic() + timeout, None
    while time.monotonic() < deadline:
        red = red_pixels(browser, ratio)
        if red > 300 and red == previous:
            return red
        previous = red
        time.sleep(0.3)
    return previous or 0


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


def linux_plot_pixels(stage, ratio, example=None):
    """The Linux build's plot at the ratio, of Plot or of the numbered example, as
    plot_pixels gives them."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "pixels.txt")
        subprocess.run([stage.reference_script, stage.linux_program, str(ratio), out,
                        *([str(example)] if example else [])], check=True)
        with open(out) as f:
            return sorted(line.strip() for line in f if line.strip())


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


def plot_area_pixels(page, image):
    """The pure red and green pixels of the plot area, at their place in the screenshot."""
    (x0, y0), (x1, y1) = page.at(PLOT_AREA[0]), page.at(PLOT_AREA[1])
    return {(c, x, y) for c, x, y in window_pixels(image) if x0 <= x < x1 and y0 <= y < y1}
