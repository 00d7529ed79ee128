"""The calculation and its copies: Calculate's digits as the desktop writes them, read
back through the browser's clipboard, and the copies of the calculation and of the plot;
the session of the commands that the desktop tours leave out."""
import base64
import io
import time

from PIL import Image

from . import plot, windows
from .shared import (BETA_FIELD, CALCULATE_BUTTON, COPY_CALCULATION_ITEM, COPY_PLOT_ITEM,
                     EDIT_MENU, LAMBDA_FIELD, PERIOD_FIELD, PLOT_BUTTON, Page, finished_plot,
                     picture, plot_pixels, window_box, window_pixels)


def check_calculate(stage, page, language, figures):
    """Calculate: the desktop's digits, read back through the browser's clipboard."""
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
        stage.check(f"{language}: Calculate's {name} as the desktop writes it, through the "
                    "clipboard", copied == expected, repr(copied))
    tasks = page.long_tasks_since(since)
    figures["longest task during Calculate ms"] = max(tasks, default=0)
    stage.check(f"{language}: no task over 50 ms during Calculate", not tasks,
                f"longest {max(tasks, default=0):.0f} ms")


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


def check_commands(stage):
    """The commands of the desktop the tours leave out, at ratio 1 in Russian: the copies
    into the clipboard, the read-out tooltip, F1's guide and the three examples."""
    page = Page(stage.port, stage.server_port)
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
        rows = (("λ =", "-0,916290731874155"), ("β =", "-0,152715121979026"),
                ("C =", "0,223225414413725"))
        stage.check("Копировать расчёт: the rows as text and HTML in the browser's clipboard",
                    all(f"{label}\t{value}\n" in text
                        and f"<td>{label}</td><td>{value}</td>" in html
                        for label, value in rows)
                    and "<table>" in html,
                    f"{len(text)} characters of text, {len(html)} of HTML")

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
        stage.check("Копировать график: the plot's picture in the browser's clipboard",
                    image is not None and plot_pixels(image, (0, 0, *image.size))
                    == plot_pixels(screen, window_box(screen)),
                    f"types {sorted(copied)}"
                    + (f", {image.size[0]}×{image.size[1]}" if image else ""))

        plot.check_read_out(stage, page, full)
        windows.check_guide(stage, page)
        plot.check_examples(stage, page)
    finally:
        page.close()


SESSIONS = (check_commands,)
