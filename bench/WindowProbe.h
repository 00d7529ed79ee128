#pragma once

class QApplication;
class QWidget;

// Shows a window and, as the program's arguments ask, measures it and exits:
//   (none)              shows the window until it is closed;
//   --first-paint       prints "first-paint NS", the steady clock (CLOCK_MONOTONIC) in
//                       nanoseconds once the first frame is painted, so that the launcher
//                       can subtract the moment it started the process;
//   --idle-yields N     after the first frame, prints "idle-yields N NS": the time of N
//                       calls of processEvents() with nothing to do.
// Returns the exit status.
int runWindowProbe(QApplication& application, QWidget& window);
