"""The page's accessibility mirror in the other two engines, checked as in Chromium
(accessibility.py) as far as their automation reads it. Firefox ESR finds nodes by their
role and name in its own accessibility tree (WebDriver BiDi's accessibility locator of
browsingContext.locateNodes), so the roles, the names and which nodes are left out (an
inert window's) are the tree's; a node's value, description, read-only state and focus,
which no locator reads, are its element's in the DOM. WebKitGTK's classic WebDriver has no
such locator: there the mirror's elements are read from the DOM alone (their roles and
aria-* attributes, an inert window's left out). Checked: the main window's fields with
their values, results, buttons and menus by role and name; Построить, Очистить and
Подсчитать pressed through their elements (the DOM's focus and the engine's Enter, a click
on the element, the pointer at its place); the four results' values and formulas and the
polite live region after Calculate and a plot; Tab moving both focuses; a text typed into
a field's element and the keys typed in it reaching the program; a failure's message in
the assertive live region and its box; About's dialog opened and closed through its
elements. Not timed: neither engine has the long-task timing that Chromium's checks read."""
import json
import time

import bidi
import webdriver
from automation import CONTROL

from .engines import EnginePage
from .shared import BUTTONS, FIELDS, MENUS, RESULTS, plotted_red_pixels, red_pixels

# WebDriver's key values.
ENTER, TAB, BACKSPACE = "\ue007", "\ue004", "\ue003"
ACTIVE_NAME = "document.activeElement.getAttribute('aria-label')"
MIRRORED = "!!document.querySelector('.page-accessibility [aria-label=\"Построить\"]')"


def controls():
    """The main window's controls as (name, role, value at start or None, read-only)."""
    return ([(name, "textbox", value, False) for name, value in FIELDS] +
            [(name, "textbox", None, True) for name, _, _ in RESULTS] +
            [(name, "button", None, None) for name in BUTTONS] +
            [(name, "menuitem", None, None) for name in MENUS])


class Tree:
    """Nodes found in Firefox's accessibility tree, within the mirror's layer."""
    way = "the accessibility tree"

    def __init__(self, browser):
        self.browser = browser

    def locate(self, role, name=None, within=None):
        """The nodes of the role (and name) in the mirror's layer or in the node `within`."""
        if within is None:
            layer = self.browser.locate({"type": "css", "value": ".page-accessibility"})
            if not layer:
                return []
            within = layer[0]
        # The tree's names are trimmed, as the name computation trims them ("λ = ").
        value = {"role": role, **({} if name is None else {"name": name.strip()})}
        return self.browser.locate({"type": "accessibility", "value": value}, within)

    def on(self, node, body):
        """The expression `body` of the node's element `e`."""
        return self.browser.call_function(f"e => ({body})", node)


class Dom:
    """The mirror's elements found by their role (an input's own "textbox") and label in
    the DOM, an inert or hidden window's left out."""
    way = "the DOM"

    def __init__(self, browser):
        self.browser = browser

    @staticmethod
    def matches(role, name, within):
        root = within or "document.querySelector('.page-accessibility')"
        return (f"[...{root}.querySelectorAll('*')].filter(e => "
                "!e.closest('[inert], [aria-hidden=true]') && (e.getAttribute('role') || "
                "(e.localName === 'input' || e.localName === 'textarea' ? 'textbox' : '')) === "
                f"{json.dumps(role)} && ({json.dumps(name is None)} || e.getAttribute('aria-label')"
                f" === {json.dumps(name, ensure_ascii=False)}))")

    def locate(self, role, name=None, within=None):
        found = self.matches(role, name, within)
        count = self.browser.evaluate(f"{found}.length")
        return [f"{found}[{i}]" for i in range(int(count or 0))]

    def on(self, node, body):
        return self.browser.evaluate(f"(e => ({body}))({node})")


class Mirror:
    """The page in one engine, worked through the mirror's nodes as a reader finds them."""

    def __init__(self, browser, reader, mark):
        self.browser, self.reader, self.mark = browser, reader, mark

    def one(self, role, name):
        found = self.reader.locate(role, name)
        return found[0] if len(found) == 1 else None

    def on(self, role, name, body):
        """`body` of the one node of the role and name, None without one."""
        node = self.one(role, name)
        return None if node is None else self.reader.on(node, body)

    def until(self, test, timeout=10):
        """test()'s value once true, None when it never is within the timeout."""
        deadline = time.monotonic() + timeout
        while True:
            value = test()
            if value or time.monotonic() > deadline:
                return value or None
            time.sleep(0.1)

    def wait(self, expression, timeout=10):
        try:
            return self.browser.wait_for(expression, timeout)
        except TimeoutError:
            return None

    def focus(self, role, name):
        """The element focused through the DOM, then the program's focus there too."""
        self.on(role, name, "e.focus()")
        return self.wait("document.activeElement.getAttribute('tabindex') === '0' && " +
                         ACTIVE_NAME + " === " + json.dumps(name, ensure_ascii=False))

    def press(self, role, name):
        """A click on the element, as a reader's "activate" does it."""
        self.on(role, name, "e.click()")

    def value(self, name):
        return self.on("textbox", name, "e.value")

    def live(self, kind):
        return self.browser.evaluate(
            f"(document.querySelector('.page-announcement[aria-live=\"{kind}\"]') || {{}})"
            ".textContent")

    def red_pixels(self):
        return red_pixels(self.browser, 1)

    def wait_plotted(self):
        return plotted_red_pixels(self.browser, 1)


def check_main_window(stage, engine, page):
    wrong = []
    items = controls()
    for name, role, value, read_only in items:
        found = page.reader.locate(role, name)
        if len(found) != 1:
            wrong.append(f"{name} {len(found)} of role {role}")
        elif role == "textbox":
            got = page.reader.on(found[0], "[e.value, e.readOnly]")
            if value is not None and got[0] != value or got[1] != read_only:
                wrong.append(f"{name} {got[0]!r} read-only {got[1]}")
    stage.check(f"{engine}: {page.reader.way} names the main window's {len(items)} fields, "
                "results, buttons and menus with their roles, the fields' values in the DOM",
                not wrong, "; ".join(wrong))
    bars = page.reader.locate("menubar")
    inside = [len(page.reader.locate("menuitem", name, bars[0])) for name in MENUS
              ] if bars else []
    stage.check(f"{engine}: the menus lie in a menu bar", len(bars) == 1 and inside == [1] * 3,
                f"{len(bars)} menu bars, the menus in it {inside}")
    focused = page.on("button", BUTTONS[0], "document.activeElement === e")
    stage.check(f"{engine}: the focus at start is on Построить", bool(focused),
                repr(page.browser.evaluate(ACTIVE_NAME)))
    described = page.on("textbox", FIELDS[0][0], "e.getAttribute('aria-description')")
    stage.check(f"{engine}: a parameter's meaning is its field's description",
                described is not None and "q(t) = q0" in described, repr(described))
    box = page.on("button", BUTTONS[0], "[e.getBoundingClientRect().width, "
                  "e.getBoundingClientRect().height]")
    stage.check(f"{engine}: an element has its control's size",
                box is not None and box[0] > 40 and 15 < box[1] < 40, str(box))


def check_results(stage, engine, page, label):
    bad = []
    for name, value, formula in RESULTS:
        got = page.on("textbox", name, "[e.value, e.getAttribute('aria-description')]")
        value, formula = value.replace(",", page.mark), formula.replace(",", page.mark)
        if not got or not (got[0] or "").startswith(value) or formula not in (got[1] or ""):
            bad.append(f"{name} {got}")
    stage.check(f"{engine}: {label}: the four results' values and formulas", not bad,
                "; ".join(bad))
    lam = json.dumps(RESULTS[1][1].replace(",", page.mark))
    said = page.wait("(document.querySelector('.page-announcement[aria-live=\"polite\"]') || "
                     f"{{textContent: ''}}).textContent.includes({lam})", 5)
    stage.check(f"{engine}: {label}: the results said in the polite live region", bool(said),
                repr(page.live("polite")))


def check_commands(stage, engine, page):
    calculate, plot, clear = BUTTONS[2], BUTTONS[0], BUTTONS[1]
    moved = page.focus("button", calculate)
    page.browser.keys(ENTER)
    page.until(lambda: page.value(RESULTS[0][0]) == RESULTS[0][1])
    check_results(stage, engine, page, "Calculate by the DOM's focus and Enter")
    stage.check(f"{engine}: the DOM's focus moves the program's", bool(moved),
                repr(page.browser.evaluate(ACTIVE_NAME)))

    page.focus("button", plot)
    page.browser.keys(ENTER)
    red = page.wait_plotted()
    stage.check(f"{engine}: Построить by the DOM's focus and Enter plots", red > 300,
                f"{red} red pixels")
    said = page.wait("document.querySelector('.page-announcement[aria-live=\"polite\"]')"
                     ".textContent === 'График построен'", 5)
    stage.check(f"{engine}: the plot's end said in the polite live region", bool(said),
                repr(page.live("polite")))
    page.press("button", clear)
    cleared = page.until(lambda: page.red_pixels() == 0, 5)
    stage.check(f"{engine}: Очистить by a click on its element clears", bool(cleared),
                f"{page.red_pixels()} red pixels")
    page.press("button", plot)
    red = page.wait_plotted()
    stage.check(f"{engine}: Построить by a click on its element plots", red > 300,
                f"{red} red pixels")
    page.press("button", clear)
    time.sleep(1)
    box = page.on("button", plot, "[e.getBoundingClientRect().x, e.getBoundingClientRect().y, "
                  "e.getBoundingClientRect().width, e.getBoundingClientRect().height]")
    page.browser.click(box[0] + box[2] / 2, box[1] + box[3] / 2)
    red = page.wait_plotted()
    stage.check(f"{engine}: the pointer at the element's place presses the drawn button",
                red > 300, f"{red} red pixels")

    page.focus("button", plot)
    page.browser.keys(TAB)
    after = page.wait(ACTIVE_NAME + " === " + json.dumps(clear, ensure_ascii=False))
    stage.check(f"{engine}: Tab moves the program's focus and the page's with it", bool(after),
                repr(page.browser.evaluate(ACTIVE_NAME)))


def check_typing_and_failure(stage, engine, page):
    # A text entered into the element as a reader's or a phone's keyboard enters it: an
    # input event with no keys.
    field, mark = FIELDS[8][0], page.mark
    page.focus("textbox", field)
    page.browser.evaluate(f"(document.activeElement.select(), "
                          f"document.execCommand('insertText', false, '0{mark}2'))")
    page.press("button", BUTTONS[2])
    lam = f"2{mark}99573227355399"
    got = page.until(lambda: (page.value(RESULTS[1][0]) or "").startswith(lam))
    stage.check(f"{engine}: a text typed into a field's element reaches the program", bool(got),
                repr(page.value(RESULTS[1][0])))

    # The engine's keys typed into the element go to the program, which empties the field;
    # Calculate then fails, and its message is said at once and its box is in the tree.
    page.focus("textbox", field)
    page.browser.keys("a", modifier=CONTROL)
    page.browser.keys(BACKSPACE)
    emptied = page.until(lambda: page.value(field) == "")
    stage.check(f"{engine}: keys typed in a field's element edit the program's field",
                bool(emptied), repr(page.value(field)))
    page.press("button", BUTTONS[2])
    said = page.wait("document.querySelector('.page-announcement[aria-live=\"assertive\"]')"
                     ".textContent.length > 0")
    message = page.live("assertive") or ""
    boxes = page.until(lambda: len(page.reader.locate("alertdialog")) == 1, 5)
    stage.check(f"{engine}: a failure's message in the assertive live region and its box in "
                f"{page.reader.way}", bool(said) and bool(boxes) and "A(t+T)" in message,
                repr(message))
    page.wait("document.activeElement.closest('[role=alertdialog]') !== null")
    page.browser.keys(ENTER)
    gone = page.until(lambda: not page.reader.locate("alertdialog"))
    page.browser.keys("1", "0")
    typed = page.until(lambda: page.value(field) == "10")
    refocused = page.wait(ACTIVE_NAME + " === " + json.dumps(field, ensure_ascii=False))
    stage.check(f"{engine}: the answered box leaves {page.reader.way}, the keys go to the "
                "field to mend and the page's focus with them",
                bool(gone) and bool(typed) and bool(refocused),
                f"gone {gone}, the field {page.value(field)!r}, the focus at "
                f"{page.browser.evaluate(ACTIVE_NAME)!r}")


def check_about(stage, engine, page):
    page.press("menuitem", "?")
    item = "О программе..."
    opened = page.until(lambda: page.one("menuitem", item) is not None)
    stage.check(f"{engine}: the menu's items in {page.reader.way} once it opens", bool(opened),
                f"{len(page.reader.locate('menuitem'))} menu items")
    if opened:
        page.press("menuitem", item)
    dialog = page.until(lambda: len(page.reader.locate("dialog")) == 1)
    # The main window behind it is inert, which takes it out of the tree.
    left_out = not page.reader.locate("button", BUTTONS[0])
    stage.check(f"{engine}: About's dialog in {page.reader.way}, the main window left out "
                "meanwhile", bool(dialog) and left_out,
                f"{len(page.reader.locate('dialog'))} dialogs, the main window's "
                f"Построить {'out' if left_out else 'in'}")
    ok = page.reader.locate("button", "OK")
    page.press("button", "OK")
    closed = page.until(lambda: not page.reader.locate("dialog"))
    back = page.until(lambda: page.one("button", BUTTONS[0]) is not None)
    stage.check(f"{engine}: About's OK closes it through its element, the main window back",
                len(ok) == 1 and bool(closed) and bool(back),
                f"{len(ok)} OK buttons, closed {closed}, back {back}")


def mirror(stage, engine, start, reader, mark):
    """One page in the engine through the mirror; start(port) gives its browser, reader
    how the mirror is read, and the browser's language writes the decimal mark `mark`."""
    started, browser = time.monotonic(), None
    try:
        browser = start(stage.port)
        engine_page = EnginePage(browser, f"http://127.0.0.1:{stage.server_port}/")
        engine_page.open(lambda: browser.navigate(engine_page.url))
        browser.wait_for(MIRRORED, 60)
        page = Mirror(browser, reader(browser), mark)
        check_main_window(stage, engine, page)
        check_commands(stage, engine, page)
        check_typing_and_failure(stage, engine, page)
        check_about(stage, engine, page)
    finally:
        if browser:
            browser.close()
    stage.figures.setdefault(engine, {})["mirror session s"] = round(
        time.monotonic() - started, 1)


def firefox(stage):
    mirror(stage, "Firefox ESR", bidi.Browser, Tree, ",")


def webkit(stage):
    mirror(stage, "WebKitGTK", webdriver.Browser, Dom, ".")


SESSIONS = (firefox, webkit)
