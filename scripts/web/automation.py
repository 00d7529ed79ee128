"""What the browser drivers share: a loopback port found free, a browser's process ended,
a page's expression waited for, and the input actions that WebDriver's two protocols both
take."""
import json
import socket
import subprocess
import time

# WebDriver's value of the Control key.
CONTROL = "\ue009"


def wait_port_free(port, timeout=10):
    """A browser left from another run would answer on the port in place of the new one,
    with its own profile and the pages it cached; the one closed just before may still be
    going."""
    deadline = time.time() + timeout
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
        except OSError:
            return
        if time.time() > deadline:
            raise RuntimeError(f"port {port} is taken: something else answers there")
        time.sleep(0.2)


def stop(process, grace=10):
    """Ends the process, asked first, killed after `grace` seconds."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wait_for(evaluate, expression, timeout=30, interval=0.05, passing=(RuntimeError,)):
    """The expression's value once it is true; a page still being replaced raises one of
    `passing` meanwhile."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            value = evaluate(expression)
        except passing:
            value = None
        if value:
            return value
        time.sleep(interval)
    raise TimeoutError(expression)


def exchange(ws, id, method, params, events):
    """Sends a command over the websocket and returns the answer with its id; the events
    that come meanwhile are kept in `events`."""
    ws.send(json.dumps({"id": id, "method": method, "params": params}))
    while True:
        message = json.loads(ws.recv())
        if message.get("id") == id:
            return message
        events.append(message)


class Input:
    """Clicks and keys through WebDriver's input actions, which both of its protocols take
    in one form; the driver gives perform(*sources)."""

    def click(self, x, y):
        self.perform(click_actions(x, y))

    def keys(self, *keys, modifier=None):
        self.perform(key_actions(keys, modifier))


def click_actions(x, y):
    """A mouse's move to the spot, its press and its release there."""
    return {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}


def key_actions(keys, modifier=None):
    """Each key (a WebDriver key value) pressed and released in turn, the modifier held
    around them."""
    actions = [{"type": "keyDown", "value": modifier}] if modifier else []
    for key in keys:
        actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
    if modifier:
        actions.append({"type": "keyUp", "value": modifier})
    return {"type": "key", "id": "keyboard", "actions": actions}
