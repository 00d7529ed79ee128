"""A small client of classic WebDriver over HTTP as Debian's WebKitWebDriver speaks it: starts
the driver on a loopback port, which starts WebKitGTK's MiniBrowser under automation on the
X display DISPLAY, and drives its one page."""
import base64
import glob
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

import automation

# MiniBrowser comes with libwebkit2gtk-4.1-0, which webkit2gtk-driver depends on.
MINIBROWSER = (glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser") or ["MiniBrowser"])[0]


class Browser(automation.Input):
    def __init__(self, port, width=1280, height=900):
        automation.wait_port_free(port)
        self.base = f"http://127.0.0.1:{port}"
        # The browser's caches, cookies and storage live under the home's folders: a
        # temporary home leaves nothing for the next run nor takes anything from the last.
        self.home = tempfile.mkdtemp(prefix="web-test-webkit-")
        env = {**os.environ, "HOME": self.home, "XDG_CACHE_HOME": f"{self.home}/cache",
               "XDG_DATA_HOME": f"{self.home}/data", "XDG_CONFIG_HOME": f"{self.home}/config"}
        self.process = subprocess.Popen(
            ["WebKitWebDriver", f"--port={port}", "--host=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
            start_new_session=True)
        self.session = None
        try:
            deadline = time.time() + 30
            while True:
                try:
                    self.request("GET", "/status")
                    break
                except OSError:
                    if time.time() > deadline or self.process.poll() is not None:
                        raise RuntimeError("WebKitWebDriver did not open its port")
                    time.sleep(0.2)
            capabilities = {"browserName": "MiniBrowser", "webkitgtk:browserOptions": {
                "binary": MINIBROWSER, "args": ["--automation"]}}
            self.session = self.request("POST", "/session", {"capabilities": {
                "alwaysMatch": capabilities}})["sessionId"]
            self.command("POST", "window/rect", {"x": 0, "y": 0, "width": width,
                                                 "height": height})
        except BaseException:
            self.close()
            raise

    def request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as r:
                return json.load(r)["value"]
        except urllib.error.HTTPError as error:
            value = json.load(error).get("value", {})
            raise RuntimeError(f"{method} {path}: {value.get('error')}: "
                               f"{value.get('message')}") from None

    def command(self, method, path, body=None):
        return self.request(method, f"/session/{self.session}/{path}", body)

    def navigate(self, url):
        self.command("POST", "url", {"url": url})

    def reload(self):
        self.command("POST", "refresh", {})

    def evaluate(self, expression):
        """The expression's value (a block in braces gives none); a promise is waited for."""
        result = self.command("POST", "execute/async", {
            "script": "const done = arguments[arguments.length - 1];"
                      f"Promise.resolve().then(() => {expression})"
                      ".then(value => done({value}), e => done({error: String(e)}));",
            "args": []})
        if "error" in result:
            raise RuntimeError(f"{expression}: {result['error']}")
        return result.get("value")

    def wait_for(self, expression, timeout=30, interval=0.05):
        return automation.wait_for(self.evaluate, expression, timeout, interval,
                                   (RuntimeError, OSError))

    def screenshot(self):
        return base64.b64decode(self.command("GET", "screenshot"))

    def perform(self, *sources):
        """Input actions, each source a dict of its type, id and actions."""
        self.command("POST", "actions", {"actions": list(sources)})
        self.command("DELETE", "actions")

    def close(self):
        try:
            if self.session:
                self.request("DELETE", f"/session/{self.session}", timeout=20)
        except (RuntimeError, OSError):
            pass
        finally:
            # The driver's session of its own holds MiniBrowser and WebKit's processes.
            try:
                os.killpg(self.process.pid, 15)
            except ProcessLookupError:
                pass
            automation.stop(self.process)
            shutil.rmtree(self.home, ignore_errors=True)
