"""A small client of WebDriver BiDi as Debian's firefox-esr speaks it: starts the browser
with a temporary profile on the X display DISPLAY (headless, it finds no GL driver for
WebGL here), its protocol on a loopback port, and drives its one tab."""
import base64
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

import automation

# The profile's settings: no first-run pages, updates or telemetry reaching out, and the
# page's own clipboard events left to it.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "app.update.disabledForTesting": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "intl.accept_languages": "ru",
    "intl.locale.requested": "ru",
}


class Browser(automation.Input):
    def __init__(self, port, width=1280, height=900):
        automation.wait_port_free(port)
        self.profile = tempfile.mkdtemp(prefix="web-test-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # Firefox has no sandbox flag to drop: its content sandbox works as root too. It
        # starts on an empty page of its own: on about:blank it keeps the focus in its
        # address bar, and the pages opened then get no focus nor focus events.
        self.process = subprocess.Popen(
            ["firefox-esr", "--no-remote", "--profile", self.profile,
             f"--remote-debugging-port={port}", "--remote-allow-hosts=127.0.0.1",
             f"--width={width}", f"--height={height}", "data:text/html,"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        self.ids = itertools.count(1)
        self.events = []
        self.ws = None
        try:
            deadline = time.time() + 60
            while time.time() < deadline and self.ws is None:
                try:
                    self.ws = websocket.create_connection(
                        f"ws://127.0.0.1:{port}/session", timeout=60, suppress_origin=True)
                except OSError:
                    if self.process.poll() is not None:
                        break
                    time.sleep(0.2)
            if self.ws is None:
                raise RuntimeError("firefox-esr did not open its WebDriver BiDi port")
            self.call("session.new", capabilities={})
            self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        except BaseException:
            self.close()
            raise

    def call(self, method, **params):
        message = automation.exchange(self.ws, next(self.ids), method, params, self.events)
        if message.get("type") == "error":
            raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
        return message.get("result", {})

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="none")

    def evaluate(self, expression, awaitPromise=True):
        result = self.call("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=awaitPromise)
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return plain(result["result"])

    def wait_for(self, expression, timeout=30, interval=0.05):
        return automation.wait_for(self.evaluate, expression, timeout, interval)

    def locate(self, locator, start=None):
        """The nodes that the locator finds (within the node `start`), as references that
        call_function takes."""
        params = {"startNodes": [start]} if start else {}
        nodes = self.call("browsingContext.locateNodes", context=self.context,
                          locator=locator, **params)["nodes"]
        return [{"sharedId": n["sharedId"]} for n in nodes]

    def call_function(self, declaration, *nodes):
        """The function's value with the nodes as its arguments."""
        result = self.call("script.callFunction", functionDeclaration=declaration,
                           arguments=list(nodes), target={"context": self.context},
                           awaitPromise=True)
        if result.get("type") == "exception":
            raise RuntimeError(f"{declaration}: {result['exceptionDetails'].get('text')}")
        return plain(result["result"])

    def screenshot(self):
        return base64.b64decode(self.call("browsingContext.captureScreenshot",
                                          context=self.context)["data"])

    def perform(self, *sources):
        """Input actions, each source a dict of its type, id and actions."""
        self.call("input.performActions", context=self.context, actions=list(sources))

    def close(self):
        try:
            if self.ws:
                try:
                    self.ws.send(json.dumps({"id": next(self.ids), "method": "browser.close",
                                             "params": {}}))
                except OSError:
                    pass
                self.ws.close()
        finally:
            # Asked to close over the protocol; it ends in a few seconds.
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                automation.stop(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)


def plain(value):
    """A BiDi remote value as Python's: primitives, arrays and objects of them."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return float(number) if isinstance(number, str) else number
    if kind == "array":
        return [plain(v) for v in value.get("value", [])]
    if kind == "object":
        return {k if isinstance(k, str) else plain(k): plain(v)
                for k, v in value.get("value", [])}
    return value
