"""The other two engines: the site in Firefox ESR (Gecko, over WebDriver BiDi) and in
WebKitGTK's MiniBrowser (Safari's engine, over classic WebDriver), each on the X display
DISPLAY in a profile of its own, at a device pixel ratio of 1 (Firefox in Russian, WebKitGTK
in English, the language of the process's locale, which is C here): the window paints
at its size, Plot draws the Linux build's curve pixel for pixel, a measurement retyped
through the engine's keys gives Calculate's digits as the desktop writes them, Ctrl+J opens
the journal, and the page starts again with its server gone."""
import time

import bidi
import webdriver
from automation import CONTROL

from . import plot
from .shared import (AMPLITUDE_AFTER_FIELD, BETA_FIELD, CALCULATE_BUTTON, EMPTY_FRAME_SPOT,
                     LAMBDA_FIELD, PERIOD_FIELD, PLOT_BUTTON, finished_plot,
                     linux_plot_pixels, picture, serve, window_box)

# Keeps the text of the page's last copy as Qt hands it to the asynchronous clipboard's
# write, which it calls in both engines once the copy is made. (Neither engine lets a test
# read the system's clipboard without asking its user; WebKitGTK's copy event comes
# before Qt has made the copy and holds the one before.)
WATCH_COPIES = """{
    globalThis.copies = 0;
    const write = navigator.clipboard.write.bind(navigator.clipboard);
    navigator.clipboard.write = items => {
        // Read later: a copy asked for since then has its own text.
        const copy = globalThis.copies;
        for (const item of items)
            if (item.types.includes("text/plain"))
                item.getType("text/plain").then(blob => blob.text()).then(text => {
                    if (copy === globalThis.copies) globalThis.lastCopy = text;
                });
        return write(items);
    };
}"""
SHOWN = "document.getElementById('screen').style.display === 'block'"


class EnginePage:
    """The site's page in one of the other engines' browsers, which click and type at CSS
    pixels of the viewport."""

    def __init__(self, browser, url):
        self.browser, self.url, self.origin = browser, url, None

    def open(self, load):
        """Navigates (or reloads) with `load` and waits for the window's first paint;
        returns the seconds it took and the picture."""
        started = time.monotonic()
        load()
        self.browser.wait_for(SHOWN, 60)
        image, box = None, None
        while time.monotonic() - started < 60:
            image = picture(self.browser)
            box = window_box(image)
            if box and box[2] - box[0] > 100:
                break
        painted = time.monotonic() - started
        time.sleep(2)  # settled, as in Chromium's tours
        image = picture(self.browser)
        self.origin = window_box(image)[:2]
        return painted, image

    def at(self, offset):
        return self.origin[0] + offset[0], self.origin[1] + offset[1]

    def click(self, offset):
        self.browser.click(*self.at(offset))

    def copied(self, field):
        """The field's text as its Ctrl+A, Ctrl+C copies it."""
        self.browser.evaluate("(++globalThis.copies, globalThis.lastCopy = null)")
        self.click(field)
        self.browser.keys("a", modifier=CONTROL)
        self.browser.keys("c", modifier=CONTROL)
        try:
            return self.browser.wait_for("globalThis.lastCopy", 3)
        except TimeoutError:
            return None


def tour(stage, engine, start, mark):
    """The checks in one engine; start(port) gives its browser, whose language writes the
    decimal mark `mark`."""
    # Taken before the browser's window is on the display, whose pictures it would cover.
    linux = linux_plot_pixels(stage, 1)
    server = serve(stage.site, stage.own_server_port)
    started, browser = time.monotonic(), None
    try:
        browser = start(stage.port)
        page = EnginePage(browser, f"http://127.0.0.1:{stage.own_server_port}/")
        first_paint, image = page.open(lambda: browser.navigate(page.url))
        stage.check(f"{engine}: the window painted after navigation", first_paint <= 10.0,
                    f"{first_paint:.2f} s")
        box = window_box(image)
        size = (box[2] - box[0], box[3] - box[1])
        stage.check(f"{engine}: the window at its size",
                    590 <= size[0] <= 610 and 450 <= size[1] <= 475, f"{size[0]}×{size[1]} px")

        page.click(PLOT_BUTTON)
        plot.check_plot_as_linux(stage, 1, finished_plot(page), f"{engine} ", linux)

        # A measurement typed again key by key over its selected text, read back half-way
        # (so that keys that never reached the field cannot pass): Calculate takes it.
        browser.evaluate(WATCH_COPIES)
        amplitude = page.copied(AMPLITUDE_AFTER_FIELD) or "?"
        page.click(AMPLITUDE_AFTER_FIELD)
        browser.keys("a", modifier=CONTROL)
        browser.keys(*amplitude[:-1])
        partly = page.copied(AMPLITUDE_AFTER_FIELD)
        page.click(AMPLITUDE_AFTER_FIELD)
        browser.keys("\ue010")  # End
        browser.keys(amplitude[-1])
        page.click(CALCULATE_BUTTON)
        time.sleep(0.5)
        results = [page.copied(field) for field in (PERIOD_FIELD, LAMBDA_FIELD, BETA_FIELD)]
        stage.check(f"{engine}: Calculate's T, λ and β as the desktop writes them, a "
                    "measurement typed through the engine's keys",
                    len(amplitude) > 1 and partly == amplitude[:-1]
                    and results == ["6", f"-0{mark}916290731874155", f"-0{mark}152715121979026"],
                    f"typed {amplitude!r} ({partly!r} half-way), read {results}")

        page.click(EMPTY_FRAME_SPOT)
        before = picture(browser)
        browser.keys("j", modifier=CONTROL)
        time.sleep(1)
        journal = picture(browser)
        main, both = window_box(before), window_box(journal)
        stage.check(f"{engine}: Ctrl+J opens the journal beside the main window",
                    both[:2] == main[:2] and both[2] > main[2] and both[3] > main[3],
                    f"the windows within {both}, the main window {main}")

        browser.wait_for("navigator.serviceWorker.ready.then(() => true)", 30)
        time.sleep(1)
        server.terminate()
        server.wait()
        painted, _ = page.open(browser.reload)
        controlled = browser.evaluate("navigator.serviceWorker.controller !== null")
        stage.check(f"{engine}: the page starts again with the server gone, from its worker",
                    painted < 30 and controlled, f"painted after {painted:.2f} s")
    finally:
        if browser:
            browser.close()
        if server.poll() is None:
            server.terminate()
            server.wait()
    stage.figures[engine] = {"first paint s": round(first_paint, 2),
                             "session s": round(time.monotonic() - started, 1)}


def firefox(stage):
    tour(stage, "Firefox ESR", bidi.Browser, ",")


def webkit(stage):
    tour(stage, "WebKitGTK", webdriver.Browser, ".")


SESSIONS = (firefox, webkit)
