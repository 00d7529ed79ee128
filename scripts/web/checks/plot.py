"""The plot: the curve drawn point by point within 1 s without holding the page's thread,
pixel for pixel the Linux build's point layer at the same ratio, the read-out tooltip, the
three examples, and a Clear and typing that arrive while a plot runs."""
import json
import time

from .shared import (B_FIELD, CLEAR_BUTTON, EXAMPLE_ITEMS, EXAMPLES_MENU, PLOT_AREA,
                     PLOT_BUTTON, Page, count_colours, finished_plot, linux_plot_pixels,
                     picture, plot_area_pixels, plot_pixels, window_box)


def check_plot(stage, page, language, ratio, figures):
    """Plot on a fresh page, then Clear and Plot again while screenshots follow it."""
    # Plot: the curve drawn point by point, the page's thread never held long (no
    # screenshots meanwhile: each makes the page render a frame on its thread).
    since = page.now()
    page.click(PLOT_BUTTON)
    time.sleep(1.5)
    tasks = page.long_tasks_since(since)
    figures["longest task during Plot ms"] = max(tasks, default=0)
    if ratio == 1:
        stage.check(f"{language} ×{ratio}: no task over 50 ms during Plot", not tasks,
                    f"longest {max(tasks, default=0):.0f} ms")
    area = (page.at(PLOT_AREA[0]), page.at(PLOT_AREA[1]))
    red, green = count_colours(picture(page.browser), area, ratio)
    stage.check(f"{language} ×{ratio}: Plot draws the curve (red) and its envelope (green)",
                red > 300 * ratio and green > 300 * ratio, f"red {red}, green {green} px")

    # Cleared, then plotted again while screenshots follow the points.
    page.click(CLEAR_BUTTON)
    time.sleep(0.5)
    started = time.monotonic()
    page.click(PLOT_BUTTON)
    previous, stable_since = None, time.monotonic()
    while time.monotonic() - started < 10:
        counts = count_colours(picture(page.browser), area, ratio)
        if counts != previous:
            previous, stable_since = counts, time.monotonic()
        elif counts[0] > 0 and time.monotonic() - stable_since > 0.5:
            break
    plot_time = stable_since - started
    figures["plot s"] = round(plot_time, 2)
    stage.check(f"{language} ×{ratio}: a full Plot within 1 s, the same points again",
                plot_time <= 1.0 and previous == (red, green),
                f"{plot_time:.2f} s (an upper bound: screenshots taken meanwhile)")
    if language == "ru":
        check_plot_as_linux(stage, ratio, picture(page.browser))


def check_plot_as_linux(stage, ratio, image, engine="", linux=None):
    """The finished plot, pixel for pixel the Linux build's at the same ratio (`linux`
    where it has been taken already)."""
    browser = plot_pixels(image, window_box(image))
    linux = linux if linux is not None else linux_plot_pixels(stage, ratio)
    mine, theirs = set(browser), set(linux)
    stage.check(f"{engine}×{ratio}: the plot's red and green device pixels equal the Linux "
                "build's", browser and browser == linux,
                f"{len(browser)} here, {len(linux)} in the Linux build, "
                f"{len(mine - theirs)} only here, {len(theirs - mine)} only there")


def check_read_out(stage, page, full):
    """The pointer resting on the curve, whose pixels are `full`, shows a tooltip beside
    it."""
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
    stage.check("the read-out tooltip over the curve",
                tip > 1000 and gone.crop(near).tobytes() == before.crop(near).tobytes(),
                f"{tip} px of the tooltip's colour")


def check_examples(stage, page):
    """Each example plots the Linux build's curve for it."""
    for number, item in enumerate(EXAMPLE_ITEMS, start=1):
        page.click(EXAMPLES_MENU)
        time.sleep(0.5)
        page.click(item)
        image = finished_plot(page)
        here = plot_pixels(image, window_box(image))
        linux = linux_plot_pixels(stage, 1, number)
        stage.check(f"example {number} plots the Linux build's curve", here and here == linux,
                    f"{len(here)} px here, {len(linux)} in the Linux build")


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


def check_input_during_plot(stage):
    """A click or typing that arrives while a plot runs is handled at once, between two of
    its samples, as on the desktop. A plot here is over in a few of the browser's turns,
    so the page's clock is slowed down for it (see WATCH_PLOT_TURNS); the plot's slices
    follow that clock, so it hands the browser a turn every few of its milliseconds."""
    page = Page(stage.port, stage.server_port)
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
        stage.check("Clear clicked during a plot empties the area and the plot goes on to its end",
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
        stage.check("typing into b during a plot is taken at once: the rest of the curve uses it",
                    edited_during(edited) is None
                    and 195 * page.ratio <= spread <= 205 * page.ratio,
                    f"b's new text taken at column {taken_at(edited) - first} of {last - first}; "
                    f"the envelope's last columns {spread} px apart")
    finally:
        page.close()


SESSIONS = (check_input_during_plot,)
