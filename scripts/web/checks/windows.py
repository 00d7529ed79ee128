"""The windows over the main one: a failure's message shown and answered, About opened
from "?" and closed with its OK (shown pressed first), F1's guide; none of them holds the
page's thread over 100 ms as it first opens."""
import time

from .shared import (ABOUT_ITEM, ABOUT_OK, AMPLITUDE_AFTER_FIELD, CALCULATE_BUTTON,
                     EMPTY_FRAME_SPOT, HELP_MENU, picture, window_box)


def check_failure_message(stage, page, language):
    """A failure: its message over the window until it is answered with Enter."""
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
    stage.check(f"{language}: a failure's message shown and answered",
                shown.tobytes() != emptied.tobytes() and window_box(shown) == window_box(base)
                and answered.tobytes() != shown.tobytes())


def check_about(stage, page, language, ratio, figures):
    """About: modal over the window, opened from "?", closed with its OK. Returns the
    page's picture once it has closed."""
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
    stage.check(f"{language}: About opened and closed",
                about.crop(region).tobytes() != base.crop(region).tobytes()
                and closed.crop(region).tobytes() == base.crop(region).tobytes())
    label = tuple(int(v * ratio) for v in (*page.at((445, 320)), *page.at((492, 350))))
    banner = tuple(int(v * ratio) for v in (*page.at((80, 90)), *page.at((520, 300))))
    stage.check(f"{language}: About's OK shown pressed before the window closes",
                pressed.crop(label).tobytes() != about.crop(label).tobytes()
                and pressed.crop(banner).tobytes() == about.crop(banner).tobytes())
    tasks = page.long_tasks_since(since)
    figures["longest task during About ms"] = max(tasks, default=0)
    # The goal is 50 ms, which a first opening still misses in a page now and then
    # (docs/performance.md); the bound fails what a student would feel.
    stage.check(f"{language}: no task over 100 ms while About opens, shows and closes",
                max(tasks, default=0) <= 100,
                f"longest {max(tasks, default=0):.0f} ms, the goal 50")
    return closed


def check_guide(stage, page):
    """F1: the guide's window opens over the page; Escape closes it."""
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
    stage.check("F1 opens the guide's window and Escape closes it",
                larger and guide.crop(main).tobytes() != base.crop(main).tobytes()
                and window_box(closed) == main, f"{main} → {opened} → {window_box(closed)}")


# Their checks run in the sessions of the page and of the calculation.
SESSIONS = ()
