"""Offline and installing: the page starts again with its server gone (its service
worker), Chromium finds nothing that keeps it from being installed as an app, and a later
version served where the first one was replaces the cached copy."""
import os
import re
import shutil
import tempfile
import time

from .shared import Page, serve


def offline(stage):
    """The page, once its worker has cached it, starts again with its server gone."""
    server = serve(stage.site, stage.own_server_port)
    page = Page(stage.port, stage.own_server_port)
    try:
        page.open()
        page.browser.wait_for("navigator.serviceWorker.controller !== null || "
                              "navigator.serviceWorker.ready.then(() => true)", 30)
        time.sleep(1)
        server.terminate()
        server.wait()
        page.browser.call("Page.reload", ignoreCache=False)
        painted, _ = page.open()
        stage.check("offline: the page starts again with the server gone", painted < 30,
                    f"painted after {painted:.2f} s")
    finally:
        page.close()
        if server.poll() is None:
            server.terminate()


def check_installable(stage):
    """Chromium finds nothing in the manifest and the worker that keeps the page from being
    installed as an app."""
    page = Page(stage.port, stage.server_port)
    try:
        page.open()
        page.browser.wait_for("navigator.serviceWorker.ready.then(() => true)", 30)
        errors = page.browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        stage.check("installable: Chromium reports no installability error", not errors,
                    str([e.get("errorId") for e in errors]))
    finally:
        page.close()


CACHES = "caches.keys().then(names => names.filter(n => n.startsWith('damped-oscillations-')))"


def check_new_version(stage):
    """A site of a later version, served where the first one was, replaces the cached copy
    at the next visit: its cache alone is left, and the page comes from it."""
    folder = tempfile.mkdtemp(prefix="web-test-site-")
    site_copy = os.path.join(folder, "site")
    shutil.copytree(stage.site, site_copy)
    server = serve(site_copy, stage.own_server_port)
    page = Page(stage.port, stage.own_server_port)
    try:
        page.open()
        page.browser.wait_for("navigator.serviceWorker.controller !== null || "
                              "navigator.serviceWorker.ready.then(() => true)", 30)
        before = page.browser.wait_for(CACHES, 30)

        worker = os.path.join(site_copy, "service-worker.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(re.sub(r'const version = "[^"]*";', 'const version = "9.99.9999";', text))
        with open(os.path.join(site_copy, "index.html"), "a", encoding="utf-8") as f:
            f.write("<!-- 9.99.9999 -->\n")

        page.browser.call("Page.reload", ignoreCache=False)
        page.open()
        deadline, after = time.monotonic() + 30, None
        while time.monotonic() < deadline:
            after = page.browser.evaluate(CACHES)
            if after == ["damped-oscillations-9.99.9999"]:
                break
            time.sleep(0.2)
        cached = page.browser.evaluate(
            "caches.match('./').then(r => r ? r.text() : '')") or ""
        stage.check("a new version replaces the cached one at the next visit",
                    before and before != after and after == ["damped-oscillations-9.99.9999"]
                    and "<!-- 9.99.9999 -->" in cached, f"{before} → {after}")
    finally:
        page.close()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


SESSIONS = (check_installable, offline, check_new_version)
