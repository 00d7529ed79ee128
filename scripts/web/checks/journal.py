"""The journal: Ctrl+J opens it with the rows of the Calculates, Ctrl+S hands its CSV to
the browser as a download; its rows kept in the page's storage through a reload and
restored, a second tab leaving them alone, a CSV opened through the browser's file picker
and a file that is not a journal refused."""
import itertools
import json
import os
import re
import shutil
import tempfile
import time
import urllib.request

import websocket

import cdp
from .shared import CALCULATE_BUTTON, EMPTY_FRAME_SPOT, Page, picture, window_box


def check_opened_and_saved(stage, page, language, before, figures):
    """Ctrl+J opens the journal with the row of the Calculate before; Ctrl+S in it hands its
    CSV to the browser as a download. `before` is the page's picture ahead of it."""
    mark = "," if language == "ru" else "."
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
    stage.check(f"{language}: the journal opened and its CSV saved as a download",
                journal.tobytes() != before.tobytes() and saved == "Журнал измерений.csv"
                and lam in text, f"{saved!r}, {len(text)} characters")
    # Too wide for the room right of the main window, the journal lies over its right
    # part, from its top, and nothing else is on the page.
    main, both = window_box(before), window_box(journal)
    stage.check(f"{language}: the journal opens at the main window's top, nothing else "
                "shown", both[:2] == main[:2] and both[2] > main[2] and both[3] > main[3],
                f"the windows within {both}, the main window {main}")
    tasks = page.long_tasks_since(since)
    figures["longest task during the journal ms"] = max(tasks, default=0)
    # The goal is 50 ms, which a first opening still misses in a page now and then
    # (docs/performance.md); the bound fails what a student would feel.
    stage.check(f"{language}: no task over 100 ms while the journal first opens and saves",
                max(tasks, default=0) <= 100,
                f"longest {max(tasks, default=0):.0f} ms, the goal 50")


RECORDS = """Object.fromEntries(Object.keys(localStorage)
    .filter(k => k.startsWith("damped-oscillations/journal-")).map(k => [k, localStorage[k]]))"""
LAMBDA_RU = "-0,916290731874155"
# The journal's title bar, beside the main window, from the main window's corner.
JOURNAL_TITLE = (500, 12)


def new_downloads(page, before, timeout=10):
    """The CSV files that reached the download folder since `before`, once written."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        names = [n for n in os.listdir(page.downloads) if n.endswith(".csv") and n not in before]
        if names:
            # Chromium names the file before it has written it.
            path = os.path.join(page.downloads, names[0])
            size = os.path.getsize(path)
            time.sleep(0.5)
            if size > 0 and os.path.getsize(path) == size:
                return names
        time.sleep(0.2)
    return []


def journal_rows(page):
    """The journal's rows as its CSV download gives them (Ctrl+S in the journal window)."""
    # Chromium writes each download under its suggested name, over the one before.
    for name in os.listdir(page.downloads):
        os.remove(os.path.join(page.downloads, name))
    page.click(JOURNAL_TITLE)  # the journal's window active, as after a message it may not be
    time.sleep(0.3)
    page.key("s", "KeyS", 83, modifiers=2)
    names = new_downloads(page, set())
    if not names:
        return None, b""
    with open(os.path.join(page.downloads, names[0]), "rb") as f:
        data = f.read()
    lines = data.decode("utf-8-sig").splitlines()
    return [line for line in lines if re.match(r"^\d+;", line)], data


def reload_answering(browser):
    """Reloads the page, leaving it when the browser asks its "leave the page?" question;
    true when it asked."""
    ws, asked = browser.ws, False
    ws.send(json.dumps({"id": next(browser.ids), "method": "Page.reload", "params": {}}))
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        message = json.loads(ws.recv())
        method = message.get("method")
        if method == "Page.javascriptDialogOpening":
            asked = asked or message["params"]["type"] == "beforeunload"
            ws.send(json.dumps({"id": next(browser.ids), "method": "Page.handleJavaScriptDialog",
                                "params": {"accept": True}}))
        elif method == "Page.loadEventFired":
            return asked
        else:
            browser.events.append(message)
    raise TimeoutError("reload")


def wait_painted(page):
    page.browser.wait_for("document.getElementById('screen').style.display === 'block'", 60)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        box = window_box(picture(page.browser))
        if box and box[2] - box[0] > 100:
            break
    time.sleep(1)


def journal_kept_and_opened(stage):
    """The journal kept in the page's storage: three Calculates, a second tab that leaves
    them alone, a reload, the question at start and "Восстановить" bring the rows back
    exactly; a CSV opened through the browser's file picker is added after them, a file
    that is not a journal is refused and the journal stays as it was."""
    page = Page(stage.port, stage.server_port)
    files = tempfile.mkdtemp(prefix="web-test-files-")
    try:
        _, fresh = page.open()
        for _ in range(3):
            page.click(CALCULATE_BUTTON)
            time.sleep(0.5)
        kept = page.browser.evaluate(RECORDS)
        texts = list(kept.values())
        stage.check("journal: three Calculates kept in the page's storage",
                    len(texts) == 1 and "\nrows 3\n" in texts[0], str(list(kept)))

        # A second tab of the same site while the first is open: no question, the first
        # tab's rows neither offered nor overwritten.
        target = page.browser.call("Target.createTarget", url=page.url)["targetId"]
        other = cdp.Browser.__new__(cdp.Browser)
        other.ids, other.events, other.process = itertools.count(1), [], None
        with urllib.request.urlopen(f"http://127.0.0.1:{stage.port}/json/list") as r:
            address = [p for p in json.load(r) if p["id"] == target][0]["webSocketDebuggerUrl"]
        other.ws = websocket.create_connection(address, timeout=60, suppress_origin=True)
        second = Page.__new__(Page)
        second.browser, second.ratio = other, 1.0
        wait_painted(second)
        # Its page found the first tab's record and was refused its lock.
        refused = other.evaluate("globalThis.journalStorage.state[%s]" % json.dumps(list(kept)[0]))
        stage.check("journal: a second tab offers nothing of the open one's and leaves its rows",
                    refused == -1 and page.browser.evaluate(RECORDS) == kept,
                    f"lock state {refused}")
        other.ws.close()
        page.browser.call("Target.closeTarget", targetId=target)

        asked = reload_answering(page.browser)
        stage.check("journal: leaving the page with unsaved rows asks the browser's question",
                    asked)
        wait_painted(page)
        question = picture(page.browser)
        region = tuple(int(v) for v in (*page.at((80, 90)), *page.at((520, 370))))
        stage.check("journal: after the reload the page asks about the rows",
                    question.crop(region).tobytes() != fresh.crop(region).tobytes()
                    and page.browser.evaluate(RECORDS) == kept)
        page.key("Enter", "Enter", 13, text="\r")  # "Восстановить", the default
        time.sleep(1.5)
        rows, _ = journal_rows(page)
        now = page.browser.evaluate(RECORDS)
        stage.check("journal: \"Восстановить\" brings the three rows back exactly",
                    rows is not None and [r.split(";")[0] for r in rows] == ["1", "2", "3"]
                    and all(LAMBDA_RU in r for r in rows) and list(now.values()) == texts
                    and not set(now) & set(kept), f"{rows}")

        # "Открыть журнал…" (Ctrl+O): the browser's file picker, its file read by the same
        # reader; added after the current rows.
        page.browser.call("Page.setInterceptFileChooserDialog", enabled=True)

        def open_file(path):
            page.key("o", "KeyO", 79, modifiers=2)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                chosen = [e for e in page.browser.events
                          if e.get("method") == "Page.fileChooserOpened"]
                if chosen:
                    page.browser.events.remove(chosen[0])
                    page.browser.call("DOM.setFileInputFiles", files=[path],
                                      backendNodeId=chosen[0]["params"]["backendNodeId"])
                    time.sleep(1)
                    return True
                page.browser.evaluate("1")  # lets events arrive
                time.sleep(0.2)
            return False

        saved = os.path.join(files, "saved.csv")
        with open(saved, "wb") as f:
            f.write(journal_rows(page)[1])
        picked = open_file(saved)
        page.key("Enter", "Enter", 13, text="\r")  # "Добавить к текущим строкам"
        time.sleep(1)
        rows, _ = journal_rows(page)
        stage.check("journal: a CSV opened through the browser's file picker, its rows added",
                    picked and rows is not None and [r.split(";")[0] for r in rows]
                    == [str(n) for n in range(1, 7)] and all(LAMBDA_RU in r for r in rows),
                    f"{rows}")

        bad = os.path.join(files, "bad.csv")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("не журнал;1;2\n")
        before = picture(page.browser)
        picked = open_file(bad)
        refused = picture(page.browser)
        page.key("Enter", "Enter", 13, text="\r")
        time.sleep(1)
        again, _ = journal_rows(page)
        stage.check("journal: a file that is not a journal refused, the journal unchanged",
                    picked and refused.tobytes() != before.tobytes() and again == rows)
    finally:
        page.close()
        shutil.rmtree(files, ignore_errors=True)


SESSIONS = (journal_kept_and_opened,)
