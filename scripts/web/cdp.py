"""A small client of Chromium's DevTools protocol: starts Debian's chromium headless on a
loopback port and drives one page."""
import base64
import itertools
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Browser:
    def __init__(self, port, language="ru", ratio=1.0, width=1280, height=900, flags=()):
        # A browser left from another run would answer on the port in place of the new one,
        # with its own profile and the pages it cached; the one closed just before may
        # still be going.
        deadline = time.time() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
            except OSError:
                break
            if time.time() > deadline:
                raise RuntimeError(f"port {port} is taken: something else answers there")
            time.sleep(0.2)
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
             "--no-sandbox", "about:blank"],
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
        id = next(self.ids)
        self.ws.send(json.dumps({"id": id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression, awaitPromise=True):
        result = self.call("Runtime.evaluate", expression=expression,
                           awaitPromise=awaitPromise, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, interval=0.05):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:  # the page is still being replaced
                value = None
            if value:
                return value
            time.sleep(interval)
        raise TimeoutError(expression)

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
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
