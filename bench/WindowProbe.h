#pragma once

#include <functional>

class QApplication;
class QWidget;

// Shows a window and, as the program's arguments ask, measures it and exits:
//   (none)              shows the window until it is closed;
//   --first-paint       prints "first-paint NS", the steady clock (CLOCK_MONOTONIC) in
//                       nanoseconds once the first frame is painted, so that the launcher
//                       can subtract the moment it started the process, and then
//                       "window W H", the window's outer size in pixels, so that the
//                       launcher can check that two probes it compares are alike;
//   --idle-yields N     after the first frame, prints "idle-yields N NS": the time of N
//                       calls of processEvents() with nothing to do;
//   --plot              only with a plot command: after the first frame, prints
//                       "idle-yields 2000 NS" and then "plot NS", the time of one call of
//                       the command, both from the same process.
// Returns the exit status.
int runWindowProbe(QApplication& application, QWidget& window, std::function<void()> plot = {});
