#!/usr/bin/python3
"""The site on phones and tablets: headless Chromium emulating each device (its viewport,
ratio, touch screen and a phone's user agent over the DevTools protocol) at 360 × 640,
390 × 844 and 844 × 390 CSS px at ratio 3, and 768 × 1024 and 1024 × 768 at ratio 2. On
each: the window takes the touch layout, no wider than the viewport, every control inside
the canvas the page scrolls; the text fields a finger's target tall; after a swipe (which
scrolls the page) a tap on Plot draws the Linux build's curve at that ratio; a tap on
Calculate and a long press on the calculation give its results through the context menu's
copy; a tap into a field asks for the numeric keyboard; About lies whole in the viewport
and closes by a tap on its OK. On the smallest phone "Справка" and a failure's message (its
text wrapped) lie whole in the viewport too, the journal's window (its commands in a
column) as wide as it and taller, its foot brought into view by a swipe; their buttons a
finger's target tall, and each closes by a tap. A phone turned from portrait to landscape
and back keeps its curve and results, and an open About in view.
    phone-test.py SITE-FOLDER FIRST-PORT REFERENCE-SCRIPT LINUX-PROGRAM [SCREENSHOT-FOLDER]
                                               (uses FIRST-PORT and the one after it)
Prints one line a check; exits with 1 when a check fails."""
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
reference_script, linux_program = sys.argv[3], sys.argv[4]
screenshots = sys.argv[5] if len(sys.argv) > 5 else None
here = os.path.dirname(os.path.abspath(__file__))
failures = []

PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0.0.0 Mobile Safari/537.36")
TABLET_AGENT = ("Mozilla/5.0 (Linux; Android 13; SM-X700) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/120.0.0.0 Safari/537.36")
DEVICES = (("phone 360×640", 360, 640, 3, PHONE_AGENT),
           ("phone 390×844", 390, 844, 3, PHONE_AGENT),
           ("phone 844×390", 844, 390, 3, PHONE_AGENT),
           ("tablet 768×1024", 768, 1024, 2, TABLET_AGENT),
           ("tablet 1024×768", 1024, 768, 2, TABLET_AGENT))

MENU_HEIGHT = 44
HELP_MENU = (207, 22)
ABOUT_ITEM_Y = 108


def layout(width):
    """Where the touch layout puts the controls the checks use, as ui/layout/TouchLayout.cpp
    arranges them, in CSS px on the canvas: each a centre, a field also its left edge."""
    wide = width >= 380 + 318 + 24
    inner = width - 16 - 20
    fields = {}
    if wide:
        param_width = 380
        calc_top = MENU_HEIGHT + 8 + 318 + 8
        column = (inner - 16) // 2
        right = 8 + 10 + column + 16
        calculate = (right + column // 2, calc_top + 28 + 24)
        result_left = right + 56 + 8
        results_top = calc_top + 28 + 52
    else:
        param_width = width - 16
        calc_top = MENU_HEIGHT + 8 + 318 + 8 + 249 + 8
        buttons_top = calc_top + 28 + 5 * 52
        calculate = (width // 2, buttons_top + 24)
        result_left = 8 + 10 + 56 + 8
        results_top = buttons_top + 48 + 8
    for row, name in enumerate(("q0", "b", "w", "f0")):
        fields[name] = (8 + param_width - 10 - 60, MENU_HEIGHT + 8 + 28 + row * 52 + 22)
    button_width = (param_width - 20 - 8) // 2
    plot = (8 + 10 + button_width // 2, MENU_HEIGHT + 8 + 28 + 4 * 52 + 24)
    results = {name: (result_left + 40, results_top + row * 52 + 22)
               for row, name in enumerate(("tt", "l", "betta", "c"))}
    plot_top = MENU_HEIGHT + 8 + (0 if wide else 318 + 8)
    return {"fields": fields, "plot": plot, "calculate": calculate, "results": results,
            "calculation frame": (20, calc_top + 10), "plot area": (plot_top, plot_top + 249)}


def check(name, ok, detail=""):
    print(("ok    " if ok else "FAIL  ") + name + (f": {detail}" if detail else ""), flush=True)
    if not ok:
        failures.append(name)


def serve(port):
    process = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), site, str(port)],
                               stdout=subprocess.PIPE, text=True)
    process.stdout.readline()
    return process


def plot_pixels(image):
    """The pure red and green pixels, each "colour x y" from the top-left corner of the box
    around them, sorted: as the Linux reference writes them."""
    width = image.width
    found = [("red" if p == (255, 0, 0) else "green", i % width, i // width)
             for i, p in enumerate(image.getdata()) if p in ((255, 0, 0), (0, 255, 0))]
    if not found:
        return []
    left = min(x for _, x, _ in found)
    top = min(y for _, _, y in found)
    return sorted(f"{c} {x - left} {y - top}" for c, x, y in found)


def linux_plot_pixels(ratio, cache={}):
    if ratio not in cache:
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "pixels.txt")
            subprocess.run([reference_script, linux_program, str(ratio), out], check=True)
            with open(out) as f:
                cache[ratio] = sorted(line.strip() for line in f if line.strip())
    return cache[ratio]


class Phone:
    def __init__(self, port, url, name, width, height, ratio, agent):
        self.url = url
        self.name = name
        self.ratio = ratio
        self.browser = cdp.Browser(port, width=width, height=height)
        b = self.browser
        b.call("Page.enable")
        b.call("Runtime.enable")
        b.call("Browser.grantPermissions", origin=url.rstrip("/"),
               permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        b.call("Emulation.setUserAgentOverride", userAgent=agent, platform="Linux armv8l")
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.resize(width, height)

    def resize(self, width, height):
        self.width, self.height = width, height
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=self.ratio, mobile=True,
                          screenOrientation={"type": "portraitPrimary" if height > width
                                             else "landscapePrimary",
                                             "angle": 0 if height > width else 90})

    def open(self):
        b = self.browser
        b.call("Page.navigate", url=self.url)
        b.wait_for("document.getElementById('screen').style.display === 'block'", 60)
        self.settle()

    def settle(self, seconds=1.5):
        """Until the page's picture has stayed the same for a while."""
        previous, deadline = None, time.monotonic() + 20
        stable_since = time.monotonic()
        while time.monotonic() < deadline:
            image = self.picture()
            if previous is None or image.tobytes() != previous.tobytes():
                previous, stable_since = image, time.monotonic()
            elif time.monotonic() - stable_since >= seconds:
                break
            time.sleep(0.2)
        return previous

    def picture(self):
        return Image.open(io.BytesIO(self.browser.screenshot())).convert("RGB")

    def scroll_y(self):
        return self.browser.evaluate("window.scrollY")

    def scroll_into_view(self, y):
        """Scrolls the page so that canvas row y lies in the middle of the viewport, by
        swipes of a finger."""
        for _ in range(20):
            offset = y - self.scroll_y()
            if min(60, y) <= offset <= self.height - 60:
                return
            distance = max(-300, min(300, offset - self.height // 2))
            self.swipe(self.width // 2, self.height // 2, -distance)
        raise RuntimeError(f"row {y} not scrolled into view")

    def show_rows(self, top, bottom):
        """Scrolls the page by swipes until canvas rows top to bottom are all in view."""
        for _ in range(20):
            scrolled = self.scroll_y()
            if scrolled <= top and bottom <= scrolled + self.height:
                return
            # Past the browser's slop of a few pixels before a swipe scrolls.
            distance = min(top - scrolled, -60) if top < scrolled else max(
                bottom - scrolled - self.height, 60)
            self.swipe(self.width // 2, self.height // 2, -max(-300, min(300, distance)))
        raise RuntimeError(f"rows {top} to {bottom} not scrolled into view")

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def swipe(self, x, y, dy):
        """A finger's swipe from (x, y) in the viewport dy pixels down (up when negative),
        slow enough that no fling follows."""
        self.touch("touchStart", x, y)
        steps = 12
        for step in range(1, steps + 1):
            time.sleep(0.016)
            self.touch("touchMove", x, y + dy * step / steps)
        time.sleep(0.2)
        self.touch("touchEnd", x, y + dy)
        time.sleep(0.5)

    def tap(self, point, hold=0.05):
        """A tap at a canvas point, scrolled into view first."""
        x, y = point
        self.scroll_into_view(y)
        top = self.scroll_y()
        self.touch("touchStart", x, y - top)
        time.sleep(hold)
        self.touch("touchEnd", x, y - top)
        time.sleep(0.3)

    def long_press(self, point):
        self.tap(point, hold=1.2)

    def close(self):
        self.browser.close()


def diff_box(first, second):
    """The box of the device pixels that differ between two pictures, None when none do."""
    from PIL import ImageChops
    return ImageChops.difference(first, second).getbbox()


# The page's mirror of the windows (ui/platform/PageAccessibility.js): an element a window,
# over the canvas where the window's client area is drawn.
TOP_WINDOWS = "[...document.querySelector('.page-accessibility').children]"
RECT = ("(r => ({left: r.left, top: r.top, right: r.right, bottom: r.bottom, "
        "x: r.left + scrollX, y: r.top + scrollY}))")


def mirrored(name):
    """The mirrored element named so, not of a window left out, as a JavaScript expression."""
    return ("[...document.querySelectorAll('.page-accessibility [aria-label]')].find(e => "
            f"e.getAttribute('aria-label') === {json.dumps(name, ensure_ascii=False)} && "
            "e.closest('[inert]') === null)")


def mirrored_point(phone, name):
    """The middle of the element named so, on the canvas; None where there is none."""
    rect = phone.browser.evaluate(f"(e => e ? {RECT}(e.getBoundingClientRect()) : null)"
                                  f"({mirrored(name)})")
    return rect and ((rect["left"] + rect["right"]) / 2,
                     rect["y"] + (rect["bottom"] - rect["top"]) / 2)


def tap_mirrored(phone, name):
    """A tap at the middle of the element named so; False where there is none."""
    point = mirrored_point(phone, name)
    if point:
        phone.tap(point)
    return bool(point)


def window_ids(phone):
    return phone.browser.evaluate(TOP_WINDOWS + ".map(e => e.pageId)") or []


def opened_window(phone, before):
    """The window shown since the windows `before`: its role, name, client rect in the
    viewport and its buttons' rects, once it has stayed in place; None if none opened."""
    expression = (
        f"(w => w ? {{id: w.pageId, role: w.getAttribute('role'), "
        "name: w.getAttribute('aria-label'), rect: " + RECT + "(w.getBoundingClientRect()), "
        "buttons: [...w.querySelectorAll('[role=button]')].map(b => ({name: "
        "b.getAttribute('aria-label'), rect: " + RECT + "(b.getBoundingClientRect())}))} "
        f": null)({TOP_WINDOWS}.find(e => !{json.dumps(before)}.includes(e.pageId)))")
    found, deadline = None, time.monotonic() + 10
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = phone.browser.evaluate(expression)
        if now and now == found:
            return now
        found = now
    return found


def inside(rect, width, height):
    return (rect["left"] >= 0 and rect["top"] >= 0 and rect["right"] <= width
            and rect["bottom"] <= height)


def check_window_in_view(phone, name, before, base, closer=None, fingered=True):
    """The window opened since `before` lies whole in the viewport: its client area as the
    page's mirror places it, with its frame and title bar (drawn anew against `base`),
    touching no edge of the viewport (the window keeps a margin). Then a tap on
    its button `closer`, or else beside its title bar's close button, closes it. Its buttons
    are a finger's target tall unless it is not `fingered` (About where it fits, as
    specified)."""
    window = opened_window(phone, before)
    picture = phone.picture()
    changed = diff_box(base, picture)
    ratio, width, height, device = phone.ratio, phone.width, phone.height, phone.name
    if screenshots:
        picture.save(os.path.join(
            screenshots, f"{name.replace(' ', '-')}-{width}x{height}.png"))
    shown = (tuple(round(v / ratio) for v in changed) if changed else None)
    rect = window and window["rect"]
    # Its frame as Qt's platform draws it around the client area, 4 CSS px at the sides,
    # touching no edge of the viewport, and its title bar 26 px over it, drawn anew there:
    # the rest of the screen may change meanwhile (a field emptied, the results).
    band = rect and tuple(round(v * ratio) for v in
                          (rect["left"], rect["top"] - 26, rect["right"], rect["top"]))
    kept = (rect is not None and band[1] >= 0 and rect["left"] - 4 > 0
            and rect["right"] + 4 < width
            and diff_box(base.crop(band), picture.crop(band)) is not None)
    # Taller than the viewport, it is read by scrolling the page: its top in view when it
    # opens, and a swipe brings its foot into view.
    taller = rect is not None and rect["bottom"] - rect["top"] > height
    if taller:
        foot = rect["y"] + rect["bottom"] - rect["top"]
        phone.show_rows(foot - 60, min(foot + 4, phone.browser.evaluate(
            "document.documentElement.scrollHeight")))
        swiped = opened_window(phone, before)
        footed = swiped is not None and inside(dict(swiped["rect"], top=0), width, height)
        check(f"{device}: {name}, taller than the viewport, fits its width, its top in "
              "view and its foot after a swipe", kept and footed
              and inside(dict(rect, bottom=height), width, height),
              f"the window {({k: round(v) for k, v in rect.items()})}, after the swipe "
              f"{swiped and {k: round(v) for k, v in swiped['rect'].items()}}")
    else:
        check(f"{device}: {name} lies whole in the viewport",
              kept and inside(rect, width, height) and rect["bottom"] + 4 < height,
              f"the window {rect and {k: round(v) for k, v in rect.items()}}, "
              f"what changed {shown}")
    if window is None:
        return
    buttons = {b["name"]: b["rect"] for b in window["buttons"]}
    if closer:
        button = buttons.get(closer)
        visible = button is not None and inside(button, width, height)
        tall = button and button["bottom"] - button["top"]
        # Shorter than a finger's target, it is tapped beside it, 6 px below: inside the
        # target that the page gives it.
        below = 0 if not tall or tall >= 44 else tall / 2 + 6
        if visible:
            phone.tap(((button["left"] + button["right"]) / 2, button["y"] + tall / 2 + below))
        how = f"on its {closer!r}, {round(tall) if tall else '—'} CSS px tall" + (
            ", 6 px below it" if below else "")
    else:
        # Its close button at the right end of the title bar, 26 CSS px tall over the
        # client area; tapped 3 px below the title bar, inside a finger's target.
        rect = window["rect"]
        visible = rect["right"] <= width and 26 <= rect["top"] <= height
        if visible:
            phone.tap((rect["right"] - 4, rect["y"] + 3))
        how = "beside its title bar's close button"
    try:
        closed = visible and bool(phone.browser.wait_for(
            f"!{TOP_WINDOWS}.some(e => e.pageId === {window['id']})", 10))
    except TimeoutError:
        closed = False
    heights = sorted({round(r["bottom"] - r["top"]) for r in buttons.values()})
    check(f"{device}: {name} closes by a tap {how}", closed,
          f"buttons {sorted(buttons)} {heights} CSS px tall")
    if fingered:
        check(f"{device}: {name}'s buttons a finger's target tall",
              min(heights, default=44) >= 44, f"{heights} CSS px")
    time.sleep(0.5)


def plotted(phone):
    """The page's plot pixels once two pictures agree."""
    previous = None
    for _ in range(50):
        image = phone.picture()
        if previous is not None and image.tobytes() == previous.tobytes():
            break
        previous = image
        time.sleep(0.2)
    return plot_pixels(image)


def results_copied(phone, places):
    """The calculation's rows, by its context menu's copy."""
    phone.browser.evaluate("navigator.clipboard.writeText('')")
    phone.long_press(places["calculation frame"])
    time.sleep(0.5)
    if screenshots:
        phone.picture().save(os.path.join(screenshots, "context-menu.png"))
    # The menu opens at the finger with its one command first.
    x, y = places["calculation frame"]
    phone.tap((x + 40, y + 22))
    time.sleep(0.5)
    return phone.browser.evaluate("navigator.clipboard.readText()")


def device_checks(port, url, name, width, height, ratio, agent, turns=False):
    phone = Phone(port, url, name, width, height, ratio, agent)
    try:
        phone.open()
        b = phone.browser
        places = layout(width)
        page = b.evaluate("""({column: document.documentElement.classList.contains('column'),
            scrollWidth: document.documentElement.scrollWidth, innerWidth: innerWidth,
            canvas: document.getElementById('screen').getBoundingClientRect().toJSON(),
            scrollHeight: document.documentElement.scrollHeight})""")
        check(f"{name}: the touch layout, nothing wider than the viewport",
              page["column"] and page["scrollWidth"] <= page["innerWidth"]
              and round(page["canvas"]["width"]) == width,
              f"{page['scrollWidth']} px wide, canvas {page['canvas']['width']:.0f}×"
              f"{page['canvas']['height']:.0f}")
        bottom = max(y for _, y in places["results"].values()) + 22
        check(f"{name}: every control inside the canvas the page scrolls",
              page["canvas"]["height"] >= bottom and page["scrollHeight"] >= bottom,
              f"the last at {bottom} px, the canvas {page['canvas']['height']:.0f} px tall")
        first = phone.picture()
        if screenshots:
            first.save(os.path.join(screenshots, f"{width}x{height}.png"))

        # A text field, its frame included, measured down its middle against the frame's
        # background around it: a finger's target tall.
        x, y = places["fields"]["q0"]
        background = first.getpixel((x * ratio, (y - 26) * ratio))
        column = [first.getpixel((x * ratio, (y - 26) * ratio + i)) for i in range(52 * ratio)]
        tall = max((len(run) for run in "".join(
            " " if p == background else "f" for p in column).split()), default=0)
        check(f"{name}: a text field at least 44 CSS px tall", tall / ratio >= 44,
              f"{tall / ratio:.1f} CSS px")

        # A swipe scrolls the page; a tap right after it plots, the curve the Linux build's.
        if page["canvas"]["height"] > height:
            before = phone.scroll_y()
            phone.swipe(width // 2, height * 3 // 4, -height // 3)
            check(f"{name}: a swipe scrolls the page", phone.scroll_y() > before,
                  f"scrolled {before} → {phone.scroll_y()}")
        phone.tap(places["plot"])
        phone.show_rows(*places["plot area"])
        pixels = plotted(phone)
        linux = linux_plot_pixels(ratio)
        check(f"{name}: a tap after a swipe plots, the Linux build's pixels at ×{ratio}",
              pixels and pixels == linux, f"{len(pixels)} here, {len(linux)} in the Linux build")

        # Calculate, its results read back by a long press's context menu.
        phone.tap(places["calculate"])
        time.sleep(0.5)
        copied = results_copied(phone, places)
        check(f"{name}: a tap calculates, T = 6 and λ = −0,916… copied by a long press's menu",
              "Τ =\t6\n" in copied and "λ =\t-0,916290731874155\n" in copied, repr(copied[:80]))

        # A tap into a field: Qt's input element asks for the numeric keyboard, where the
        # field is.
        phone.tap(places["fields"]["b"])
        time.sleep(0.5)
        state = b.evaluate("""(() => { const e = document.activeElement;
            return {tag: e.tagName, mode: e.getAttribute('inputmode'),
                    top: parseFloat(e.style.top), left: parseFloat(e.style.left)}; })()""")
        fx, fy = places["fields"]["b"]
        check(f"{name}: a tap into a field asks for the decimal keyboard there",
              state["tag"] == "INPUT" and state["mode"] == "decimal"
              and abs(state["top"] - fy) < 30, str(state))

        if turns:
            rotation(phone, pixels, copied)
            about_turned(phone)

        # About from the "?" menu: over the part of the page in view; closed by its title
        # bar's close button, at the right end of what changed.
        phone.browser.evaluate("window.scrollTo(0, 0)")
        time.sleep(0.5)
        base = phone.picture()
        before = window_ids(phone)
        phone.tap(HELP_MENU)
        time.sleep(0.5)
        phone.tap((HELP_MENU[0] + 40, ABOUT_ITEM_Y))
        time.sleep(1.5)
        changed = diff_box(base, phone.picture())
        check(f"{name}: About opens inside the viewport",
              changed is not None and changed[1] >= 0 and changed[2] <= width * ratio
              and changed[3] <= height * ratio,
              f"what changed: {tuple(round(v / ratio) for v in changed) if changed else None}")
        # Its left edge too, and its OK, which closes it, a finger's target where About
        # takes its column: on a phone held upright. Where it fits it is as specified.
        check_window_in_view(phone, "About", before, base, closer="OK",
                             fingered=width < 400)
        if name == "phone 360×640":
            other_windows(phone)
        return phone
    except Exception:
        phone.close()
        raise


def other_windows(phone):
    """The journal's window and "Справка" from their menus, and a failure's message from
    Calculate with a field emptied: each whole in the viewport, closed by a tap."""
    for menu, item, name in (("Правка", "Журнал измерений", "the journal"),
                             ("?", "Справка", "Справка")):
        phone.browser.evaluate("window.scrollTo(0, 0)")
        time.sleep(0.5)
        base = phone.picture()
        before = window_ids(phone)
        tapped = tap_mirrored(phone, menu)
        time.sleep(0.5)
        tapped = tapped and tap_mirrored(phone, item)
        check(f"{phone.name}: {name} opens by a tap on {menu} → {item}",
              tapped)
        time.sleep(1.5)
        check_window_in_view(phone, name, before, base)

    # Calculate with A(t+T) emptied, as the phone's keyboard empties it: the failure's
    # message.
    tap_mirrored(phone, "Амплитуда A(t+T):")
    time.sleep(0.5)
    for key, virtual in (("Backspace", 8),) * 4 + (("Delete", 46),) * 4:
        for kind in ("keyDown", "keyUp"):
            phone.browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                               windowsVirtualKeyCode=virtual)
    time.sleep(0.5)
    calculate = mirrored_point(phone, "Подсчитать ---->")
    if calculate:
        phone.scroll_into_view(calculate[1])
        time.sleep(0.5)
    base = phone.picture()
    before = window_ids(phone)
    if calculate:
        phone.tap(calculate)
    time.sleep(1.5)
    message = opened_window(phone, before)
    check(f"{phone.name}: Calculate with a field emptied shows a "
          "failure's message", message is not None and message["role"] == "alertdialog",
          str(message and message["name"]))
    if message:
        buttons = [b["name"] for b in message["buttons"]]
        check_window_in_view(phone, "a failure's message", before, base,
                             closer=buttons[0] if buttons else None)


def about_turned(phone):
    """About open while the phone turns to landscape and back: centred in the part of the
    page in view after each turn (its top and width; a column taller than a landscape
    viewport is read by a swipe), then closed by its OK."""
    name = f"phone {phone.width}×{phone.height}"
    phone.browser.evaluate("window.scrollTo(0, 0)")
    time.sleep(0.5)
    before = window_ids(phone)
    phone.tap(HELP_MENU)
    time.sleep(0.5)
    phone.tap((HELP_MENU[0] + 40, ABOUT_ITEM_Y))
    time.sleep(1.5)
    about = None
    for width, height in ((phone.height, phone.width), (phone.width, phone.height)):
        phone.resize(width, height)
        phone.settle()
        about = opened_window(phone, before)
        rect = about and about["rect"]
        check(f"{name} turned to {width}×{height} with About open: About in view, centred",
              rect is not None and inside(dict(rect, bottom=min(rect["bottom"], height)),
                                          width, height)
              and abs(rect["left"] + rect["right"] - width) <= 4,
              str(rect and {k: round(v) for k, v in rect.items()}))
    ok = about and next((b["rect"] for b in about["buttons"] if b["name"] == "OK"), None)
    if ok:
        phone.tap(((ok["left"] + ok["right"]) / 2, ok["y"] + (ok["bottom"] - ok["top"]) / 2))
        time.sleep(1)


def rotation(phone, pixels, copied):
    """From portrait to landscape and back: the curve and the results kept."""
    name = f"phone {phone.width}×{phone.height}"
    for width, height in ((phone.height, phone.width), (phone.width, phone.height)):
        phone.resize(width, height)
        phone.settle()
        phone.show_rows(*layout(width)["plot area"])
        turned = plotted(phone)
        again = results_copied(phone, layout(width))
        check(f"{name} turned to {width}×{height}: the curve and the results kept",
              turned == pixels and again == copied, f"{len(turned)} plot pixels")
        if screenshots:
            phone.browser.evaluate("window.scrollTo(0, 0)")
            time.sleep(0.5)
            phone.picture().save(os.path.join(screenshots, f"turned-{width}x{height}.png"))


server = serve(first_port + 1)
try:
    url = f"http://127.0.0.1:{first_port + 1}/"
    for device in DEVICES:
        phone = device_checks(first_port, url, *device, turns=device[0] == "phone 390×844")
        phone.close()
finally:
    server.terminate()
sys.exit(1 if failures else 0)
