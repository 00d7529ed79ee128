"""The page as a screen reader finds it, read over the DevTools protocol: the
accessibility tree (Accessibility.getFullAXTree) names the main window's fields, results,
buttons and menus with their roles and values; after Calculate the results hold their
values and their formulas as descriptions, and the polite live region says them, as it
says a plot's end; "Построить" and "Подсчитать" work through their elements (the DOM's
focus and Enter, a click on the element, the pointer at the element's place); the
program's focus moving with Tab moves the page's; a text typed into a field's element
reaches the program; a failure's message is in the assertive live region and its box in
the tree, and the focus goes back to the field to mend; a menu's Alt letter opens it and
Esc closes it; About's dialog opens from its menu items' elements and closes by its OK's;
the journal's table has a row for each of three Calculates. No task of the page lasts over
50 ms while Plot and Calculate run so, nor over 100 ms while About and the journal first
open. ACCESSIBILITY_TEST_DUMP=1 prints the tree's named nodes ahead of the checks."""
import json
import os
import time

from .shared import (BUTTONS, FIELDS, MENUS, RESULTS, Page, plotted_red_pixels,
                     red_pixels)

# The plot's picture as the program names it.
PLOT = "График заряда q(t)"

ACTIVE_NAME = "document.activeElement.getAttribute('aria-label')"


def ax_value(node, key):
    return (node.get(key) or {}).get("value", "")


def ax_property(node, name):
    for item in node.get("properties", []):
        if item["name"] == name:
            return item["value"].get("value")
    return None


class MirrorPage(Page):
    """The stage's page in Russian at ratio 1, worked through its mirrored elements and
    read through its accessibility tree."""

    def __init__(self, stage):
        super().__init__(stage.port, stage.server_port)
        b = self.browser
        b.call("DOM.enable")
        b.call("Accessibility.enable")
        # Focus events as in a window that has the system's focus, which a headless one lacks.
        b.call("Emulation.setFocusEmulationEnabled", enabled=True)

    def open(self):
        super().open()
        self.browser.wait_for(
            "!!document.querySelector('.page-accessibility [aria-label=\"Построить\"]')", 60)

    def tree(self):
        """The named nodes of the accessibility tree, the ignored ones left out."""
        nodes = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        return nodes, [n for n in nodes if not n.get("ignored")]

    def named(self, role=None):
        _, shown = self.tree()
        return [n for n in shown if ax_value(n, "name") and
                (role is None or ax_value(n, "role") == role)]

    def find(self, name, role=None):
        for node in self.named(role):
            if ax_value(node, "name") == name:
                return node
        return None

    def element(self, name):
        """The mirrored element named so, as a JavaScript expression."""
        return ("[...document.querySelectorAll('.page-accessibility [aria-label]')]"
                f".find(e => e.getAttribute('aria-label') === "
                f"{json.dumps(name, ensure_ascii=False)})")

    def wait(self, expression, timeout=10):
        try:
            return self.browser.wait_for(expression, timeout)
        except TimeoutError:
            return None

    def focus(self, name):
        """The element focused through the DOM, as a screen reader moves its focus."""
        document = self.browser.call("DOM.getDocument", depth=0)["root"]["nodeId"]
        selector = f".page-accessibility [aria-label={json.dumps(name, ensure_ascii=False)}]"
        found = self.browser.call("DOM.querySelector", nodeId=document, selector=selector)
        self.browser.call("DOM.focus", nodeId=found["nodeId"])
        return found["nodeId"]

    def pointer_at(self, name):
        """A real click of the pointer at the middle of the element's box."""
        node = self.focus(name)
        quad = self.browser.call("DOM.getBoxModel", nodeId=node)["model"]["content"]
        self.click_at((quad[0] + quad[4]) / 2, (quad[1] + quad[5]) / 2)

    def red_pixels(self):
        return red_pixels(self.browser, self.ratio)

    def wait_plotted(self, timeout=10):
        return plotted_red_pixels(self.browser, self.ratio, timeout)

    def value_of(self, name):
        return self.browser.evaluate(f"({self.element(name)} || {{}}).value")

    def live(self, kind):
        return self.browser.evaluate(
            f"(document.querySelector('.page-announcement[aria-live=\"{kind}\"]') || {{}})"
            ".textContent")


def check_main_window(stage, page, figures):
    nodes, shown = page.tree()
    named = [n for n in shown if ax_value(n, "name")]
    figures["tree nodes"] = len(nodes)
    figures["named nodes"] = len(named)
    by_name = {ax_value(n, "name"): n for n in named}
    wrong = []
    for name, value in FIELDS:
        node = by_name.get(name)
        if not node or ax_value(node, "role") != "textbox" or ax_value(node, "value") != value:
            wrong.append(f"{name} {node and ax_value(node, 'role')} "
                         f"{node and ax_value(node, 'value')!r}")
    for name, _, _ in RESULTS:
        node = by_name.get(name)
        if not node or ax_value(node, "role") != "textbox" or not ax_property(node, "readonly"):
            wrong.append(f"{name} {node and ax_value(node, 'role')} read-only "
                         f"{node and ax_property(node, 'readonly')}")
    for name in BUTTONS:
        node = by_name.get(name)
        if not node or ax_value(node, "role") != "button":
            wrong.append(f"{name} {node and ax_value(node, 'role')}")
    for name in MENUS:
        node = by_name.get(name)
        if not node or ax_value(node, "role") != "menuitem":
            wrong.append(f"{name} {node and ax_value(node, 'role')}")
    count = len(FIELDS) + len(RESULTS) + len(BUTTONS) + len(MENUS)
    stage.check(f"the tree names the main window's {count} fields, results, buttons and menus with "
                "their roles and the fields' values", not wrong, "; ".join(wrong) or
                f"{len(nodes)} nodes, {len(named)} named")
    bar = [n for n in shown if ax_value(n, "role") == "menubar"]
    stage.check("the menus lie in a menu bar", len(bar) == 1)
    focused = [ax_value(n, "name") for n in shown if ax_property(n, "focused")
               and ax_value(n, "role") != "RootWebArea"]
    stage.check("the focus at start is on Построить, first in the window's order, in the tree "
                "as in the program", focused == [BUTTONS[0]], str(focused))
    described = by_name.get(FIELDS[0][0])
    stage.check("a parameter's meaning is its field's description",
                described is not None and "q(t) = q0" in ax_value(described, "description"),
                repr(described and ax_value(described, "description")))
    # Where the controls are drawn: the "Построить" element over the button's pixels.
    box = page.browser.evaluate(f"(() => {{ const r = {page.element('Построить')}"
                                ".getBoundingClientRect(); return [r.width, r.height]; })()")
    stage.check("an element has its control's size", box and box[0] > 40 and 15 < box[1] < 40,
                str(box))


def check_results(stage, page, label):
    bad = []
    for name, value, formula in RESULTS:
        node = page.find(name, "textbox")
        got = ax_value(node, "value") if node else None
        description = ax_value(node, "description") if node else None
        if not got or not got.startswith(value) or not description or formula not in description:
            bad.append(f"{name} {got!r} {description!r}")
    stage.check(f"{label}: the four results' values and formulas in the tree", not bad,
                "; ".join(bad))
    said = page.wait("(document.querySelector('.page-announcement[aria-live=\"polite\"]') || {})"
                     ".textContent.includes('-0,916290731874155')", 5)
    stage.check(f"{label}: the results said in the polite live region", bool(said),
                repr(page.live("polite")))


def check_commands(stage, page, figures):
    # Подсчитать through the DOM's focus and Enter.
    since = page.now()
    page.focus("Подсчитать ---->")
    moved = page.wait("document.activeElement.getAttribute('tabindex') === '0' && "
                      "document.activeElement.getAttribute('aria-label') === 'Подсчитать ---->'")
    page.key("Enter", "Enter", 13, text="\r")
    page.wait("(" + page.element("Τ =") + " || {}).value === '6'")
    check_results(stage, page, "Calculate by focus and Enter")
    tasks = page.long_tasks_since(since)
    figures["longest task during Calculate ms"] = max(tasks, default=0)
    stage.check("no task over 50 ms during Calculate", not tasks,
                f"longest {max(tasks, default=0):.0f} ms")
    focused = page.find("Подсчитать ---->", "button")
    stage.check("the DOM's focus moves the program's", bool(moved) and focused is not None and
                ax_property(focused, "focused"), f"moved {moved}, in the tree "
                f"{focused and ax_property(focused, 'focused')}")

    # Построить through Enter on its element, then Очистить and Построить by a click on
    # their elements, as a screen reader's press does, then at its place by the pointer.
    since = page.now()
    page.focus("Построить")
    page.wait("document.activeElement.getAttribute('tabindex') === '0'")
    page.key("Enter", "Enter", 13, text="\r")
    red = page.wait_plotted()
    tasks = page.long_tasks_since(since)
    figures["longest task during Plot ms"] = max(tasks, default=0)
    stage.check("Построить by focus and Enter plots", red > 300, f"{red} red pixels")
    stage.check("no task over 50 ms during Plot", not tasks,
                f"longest {max(tasks, default=0):.0f} ms")
    said = page.wait("document.querySelector('.page-announcement[aria-live=\"polite\"]')"
                     ".textContent === 'График построен'", 5)
    stage.check("the plot's end said in the polite live region", bool(said),
                repr(page.live("polite")))
    plot = page.find(PLOT, "image")
    box = page.browser.evaluate(f"(() => {{ const r = {page.element(PLOT)}"
                                ".getBoundingClientRect(); return [r.width, r.height]; })()")
    stage.check("the plot is a picture over its axes in the tree, described as drawn",
                plot is not None and ax_value(plot, "description") == "График построен"
                and box and box[0] > 200 and box[1] > 200,
                f"{plot and ax_value(plot, 'description')!r} {box}")
    page.browser.evaluate(page.element("Очистить") + ".click()")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and page.red_pixels() > 0:
        time.sleep(0.2)
    cleared = page.red_pixels()
    stage.check("Очистить by a click on its element clears", cleared == 0, f"{cleared} red pixels")
    page.browser.evaluate(page.element("Построить") + ".click()")
    red = page.wait_plotted()
    stage.check("Построить by a click on its element plots", red > 300, f"{red} red pixels")
    page.browser.evaluate(page.element("Очистить") + ".click()")
    time.sleep(1)
    page.pointer_at("Построить")
    red = page.wait_plotted()
    stage.check("the pointer at the element's place presses the drawn button", red > 300,
                f"{red} red pixels")

    # Tab goes to the program, whose focus moving moves the page's.
    page.focus("Построить")
    page.wait("document.activeElement.getAttribute('tabindex') === '0'")
    page.key("Tab", "Tab", 9)
    after = page.wait("document.activeElement.getAttribute('aria-label') === 'Очистить'")
    stage.check("Tab moves the program's focus and the page's with it", bool(after),
                repr(page.browser.evaluate(ACTIVE_NAME)))


def check_typing_and_failure(stage, page):
    # A text typed into the element (as a reader's or a phone's keyboard enters it).
    field = FIELDS[8][0]
    page.focus(field)
    page.wait("document.activeElement.getAttribute('tabindex') === '0'")
    page.browser.evaluate("document.activeElement.select()")
    page.browser.call("Input.insertText", text="0,2")
    page.browser.evaluate(page.element("Подсчитать ---->") + ".click()")
    got = page.wait("(" + page.element("λ = ") + " || {}).value.startsWith('2,99573227355399')")
    stage.check("a text typed into a field's element reaches the program", bool(got),
                repr(page.value_of("λ = ")))

    # Keys typed into the element go to the program, which empties the field; Calculate
    # then fails, and its message is said at once and shown as a box in the tree.
    page.focus(field)
    page.wait("document.activeElement.getAttribute('tabindex') === '0'")
    page.key("a", "KeyA", 65, modifiers=2)
    page.key("Backspace", "Backspace", 8)
    emptied = page.wait("(" + page.element(field) + " || {}).value === ''")
    stage.check("keys typed in a field's element edit the program's field", bool(emptied),
                repr(page.value_of(field)))
    page.browser.evaluate(page.element("Подсчитать ---->") + ".click()")
    said = page.wait("document.querySelector('.page-announcement[aria-live=\"assertive\"]')"
                     ".textContent.length > 0")
    message = page.live("assertive")
    box = [n for n in page.named("alertdialog")]
    stage.check("a failure's message in the assertive live region and its box in the tree",
                bool(said) and len(box) == 1 and "A(t+T)" in message, repr(message))
    # Answered with Enter on its button, which has the page's focus.
    page.wait("document.activeElement.closest('[role=alertdialog]') !== null")
    page.key("Enter", "Enter", 13, text="\r")
    gone = page.wait("!document.querySelector('.page-accessibility [role=alertdialog]')")
    # The page's focus is then on the field to mend, before any key, and the keys go there.
    refocused = page.wait(ACTIVE_NAME + " === " + json.dumps(field, ensure_ascii=False))
    focus_after_box = page.browser.evaluate(ACTIVE_NAME)
    page.key("1", "Digit1", 49, text="1")
    page.key("0", "Digit0", 48, text="0")
    typed = page.wait("(" + page.element(field) + " || {}).value === '10'")
    stage.check("the answered box leaves the tree, the page's focus goes back to the field to "
                "mend and the keys go there", bool(gone) and bool(refocused) and bool(typed),
                f"gone {gone}, the focus at {focus_after_box!r}, the field "
                f"{page.value_of(field)!r}")


def check_menu_keys(stage, page):
    # The menus' letters from an element, as on the desktop: Alt+М opens "При&меры", Esc
    # closes it, and its items leave the tree.
    page.focus("Построить")
    page.wait("document.activeElement.getAttribute('tabindex') === '0'")
    page.key("м", "KeyV", 86, modifiers=1)
    opened = page.wait(page.element("Апериодический процесс") + " !== undefined", 5)
    page.key("Escape", "Escape", 27)
    closed = page.wait(page.element("Апериодический процесс") + " === undefined", 5)
    stage.check("Alt and a menu's letter open it from an element, Esc closes it and its items "
                "leave the tree", bool(opened) and bool(closed), f"opened {opened}, closed {closed}")
    # A second Esc leaves the menu bar, whose item has kept the focus; what follows waits
    # for it, on a slow machine too.
    page.key("Escape", "Escape", 27)
    page.wait(ACTIVE_NAME + " !== 'Примеры'", 5)


def check_about(stage, page, figures):
    since = page.now()
    page.browser.evaluate(page.element("?") + ".click()")
    opened = page.wait(page.element("О программе...") + " !== undefined")
    stage.check("the menu's items in the tree once it opens", bool(opened),
                str([ax_value(n, "name") for n in page.named("menuitem")]))
    if opened:
        page.browser.evaluate(page.element("О программе...") + ".click()")
    dialog = page.wait("!!document.querySelector('.page-accessibility [role=dialog]')")
    nodes = page.named("dialog")
    stage.check("About's dialog in the tree, the main window left out meanwhile",
                bool(dialog) and len(nodes) == 1 and
                page.browser.evaluate("!!document.querySelector('.page-accessibility [inert]')"),
                str([ax_value(n, "name") for n in nodes]))
    # Closed by its OK, as on the desktop, where Esc leaves it open.
    ok = [n for n in page.named("button") if ax_value(n, "name") == "OK"]
    page.browser.evaluate(f"({page.element('OK')} || {{ click() {{}} }}).click()")
    closed = page.wait("!document.querySelector('.page-accessibility [role=dialog]')")
    back = page.wait("!document.querySelector('.page-accessibility [inert]')")
    stage.check("About's OK in the tree closes it through its element", len(ok) == 1 and
                bool(closed) and bool(back), f"{len(ok)} OK buttons")
    tasks = page.long_tasks_since(since)
    figures["longest task during About ms"] = max(tasks, default=0)
    # As the stage's other checks bound a first opening: the goal is 50 ms.
    stage.check("no task over 100 ms while About opens and closes through the elements",
                max(tasks, default=0) <= 100,
                f"longest {max(tasks, default=0):.0f} ms, the goal 50")


def mirror(stage):
    """One page through the tree, the commands, typing, a failure and About."""
    figures = stage.figures.setdefault("accessibility", {})
    page = MirrorPage(stage)
    try:
        page.open()
        if os.environ.get("ACCESSIBILITY_TEST_DUMP"):
            for n in page.named():
                print(ax_value(n, "role"), repr(ax_value(n, "name")), repr(ax_value(n, "value")))
        check_main_window(stage, page, figures)
        check_commands(stage, page, figures)
        check_typing_and_failure(stage, page)
        check_menu_keys(stage, page)
        check_about(stage, page, figures)
    finally:
        page.close()


def journal_table(stage):
    """A fresh page's journal after three Calculates, opened through the menu's elements."""
    figures = stage.figures.setdefault("accessibility", {})
    page = MirrorPage(stage)
    try:
        page.open()
        for _ in range(3):
            page.browser.evaluate(page.element("Подсчитать ---->") + ".click()")
            time.sleep(0.6)
        since = page.now()
        page.browser.evaluate(page.element("Правка") + ".click()")
        page.wait(page.element("Журнал измерений") + " !== undefined")
        page.browser.evaluate(page.element("Журнал измерений") + ".click()")
        page.wait("!!document.querySelector('.page-accessibility [role=table]')")
        time.sleep(1)
        _, shown = page.tree()
        rows = [n for n in shown if ax_value(n, "role") == "row"]
        cells = [n for n in shown if ax_value(n, "role") in ("cell", "gridcell")]
        tables = [n for n in shown if ax_value(n, "role") == "table"]
        data_rows = page.browser.evaluate(
            "[...document.querySelectorAll('.page-accessibility [role=table]')].map(t => "
            "[...t.querySelectorAll('[role=row]')].filter(r => r.querySelector('[role=cell]'))"
            ".map(r => [...r.querySelectorAll('[role=cell]')].map(c => c.textContent)))")
        first = data_rows[0] if data_rows else []
        stage.check("the journal's table has a row for each of three Calculates, with their values",
                    len(tables) >= 1 and len(first) == 3 and
                    all(any("-0,916290731874155" in c for c in row) for row in first),
                    f"{len(tables)} tables, {len(rows)} rows, {len(cells)} cells, rows {first}")
        tasks = page.long_tasks_since(since)
        figures["longest task during the journal ms"] = max(tasks, default=0)
        stage.check("no task over 100 ms while the journal first opens with its rows in the page",
                    max(tasks, default=0) <= 100,
                    f"longest {max(tasks, default=0):.0f} ms, the goal 50")
    finally:
        page.close()


SESSIONS = (mirror, journal_table)
