#!/usr/bin/python3
# Asks the window manager to close an X window, as its close box does (_NET_CLOSE_WINDOW to
# the root window); the manager then sends the window WM_DELETE_WINDOW. Debian's Python runs
# it: python3-xlib serves that one.
#   ask-to-close.py <window id>
import sys

from Xlib import X, display
from Xlib.protocol import event

screen = display.Display()
root = screen.screen().root
window = int(sys.argv[1], 0)
close = screen.intern_atom("_NET_CLOSE_WINDOW")
# Source indication 2: a pager or a user's tool, which the manager obeys at once.
message = event.ClientMessage(window=window, client_type=close,
                              data=(32, [X.CurrentTime, 2, 0, 0, 0]))
root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
screen.flush()
