"""A small client of Chromium's DevTools protocol: starts Debian's chromium headless on a
loopback port and drives one page."""
import base64
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

import automation


class Browser:
    def __init__(self, port, language="ru", ratio=1.0, width=1280, height=900, flags=()):
        automation.wait_port_free(port)
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        self.port = port
        # The page is composited and rastered on the processor, as a browser does where it
        # has no usable GPU, and WebGL alone runs on SwiftShader, the software GPU that a
        # headless browser has. Forcing the whole compositor onto SwiftShader as well
        # (--use-angle=swiftshader) made every frame an emulated GPU's work, far slower
        # than either a real GPU or the processor's own compositing.
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", f"--remote-debugging-port={port}",
             "--remote-debugging-address=127.0.0.1", f"--user-data-dir={self.profile}",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--enable-unsafe-swiftshader", *flags,
             f"--lang={language}", f"--accept-lang={language}",
             f"--window-size={width},{height}", f"--force-device-scale-factor={ratio}",
             # Chromium refuses to start as root with its sandbox on.
             *(["--no-sandbox"] if os.geteuid() == 0 else []), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.ids = itertools.count(1)
        self.events = []
        self.ws = None
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
                    pages = [p for p in json.load(r) if p["type"] == "page"]
                if pages:
                    self.ws = websocket.create_connection(
                        pages[0]["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
                    break
            except OSError:
                pass
            time.sleep(0.2)
        if self.ws is None:
            raise RuntimeError("chromium did not open its DevTools port")

    def call(self, method, **params):
        message = automation.exchange(self.ws, next(self.ids), method, params, self.events)
        if "error" in message:
            raise RuntimeError(f"{method}: {message['error']}")
        return message.get("result", {})

    def evaluate(self, expression, awaitPromise=True):
        result = self.call("Runtime.evaluate", expression=expression,
                           awaitPromise=awaitPromise, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, interval=0.05):
        return automation.wait_for(self.evaluate, expression, timeout, interval)

    def screenshot(self, path=None):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def close(self):
        try:
            if self.ws:
                self.ws.close()
        finally:
            automation.stop(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)
