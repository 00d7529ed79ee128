"""The page and its loading: the window paints at its size at ratios 1, 1.25 and 2 under
a Russian and an English browser language, and nothing is fetched from another origin,
in a tour of the page's commands that the other parts' steps make up; without WebGL the
page says so."""
from . import calculation, journal, plot, windows
from .shared import Page, window_box

import cdp


def tour(stage, language, ratio, full):
    """One page through the commands of the desktop in order: Plot, then (full) Calculate,
    a failure, About and the journal, each step leaving the page as the next expects it."""
    figures = {}
    page = Page(stage.port, stage.server_port, language, ratio)
    try:
        painted, image = page.open()
        figures["first paint s"] = round(painted, 2)
        # The goal is 1 s; the bound catches a page that does not come up.
        stage.check(f"{language} ×{ratio}: the window painted after navigation",
                    painted <= 5.0, f"{painted:.2f} s")
        box = window_box(image)
        size = ((box[2] - box[0]) / ratio, (box[3] - box[1]) / ratio)
        figures["window css px"] = size
        stage.check(f"{language} ×{ratio}: the window at its size", 590 <= size[0] <= 610
                    and 450 <= size[1] <= 475, f"{size[0]:.0f}×{size[1]:.0f} CSS px")

        plot.check_plot(stage, page, language, ratio, figures)
        if not full:
            return figures
        calculation.check_calculate(stage, page, language, figures)
        windows.check_failure_message(stage, page, language)
        closed = windows.check_about(stage, page, language, ratio, figures)
        journal.check_opened_and_saved(stage, page, language, closed, figures)

        origin = page.url.rstrip("/")
        foreign = [u for u in page.requests()
                   if not (u.startswith(origin) or u.startswith("blob:") or u.startswith("data:"))]
        stage.check(f"{language}: nothing requested from another origin", not foreign,
                    str(foreign[:3]))
        return figures
    finally:
        page.close()


def tours(stage):
    for language, ratio, full in (("ru", 1, True), ("ru", 2, False), ("ru", 1.25, False),
                                  ("en-US", 1, True)):
        stage.figures[f"{language.split('-')[0]} ×{ratio}"] = tour(stage, language, ratio, full)


def check_without_webgl(stage):
    """A browser without WebGL gets the page's own message in place of the window."""
    browser = cdp.Browser(stage.port, flags=["--disable-3d-apis"])
    try:
        browser.call("Page.enable")
        browser.call("Page.navigate", url=f"http://127.0.0.1:{stage.server_port}/")
        try:
            text = browser.wait_for(
                "document.title.endsWith('ошибка') && "
                "document.getElementById('status-text').textContent", 30)
        except TimeoutError:
            text = None
        hidden = browser.evaluate("document.getElementById('screen').style.display") == "none"
        stage.check("without WebGL: the page says so in Russian instead of the window",
                    bool(text) and "недоступен WebGL" in text and "Error" not in text
                    and hidden, repr(text))
    finally:
        browser.close()


SESSIONS = (tours, check_without_webgl)
