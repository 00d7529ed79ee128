#!/usr/bin/python3
# Asks an X window to close as a window manager's close box does: a WM_DELETE_WINDOW
# message of the WM_PROTOCOLS kind. Debian's Python runs it: python3-xlib serves that one.
#   close-window.py <window id>
import sys

from Xlib import X, display
from Xlib.protocol import event

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1], 0))
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
message = event.ClientMessage(window=window, client_type=protocols,
                              data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
screen.flush()
