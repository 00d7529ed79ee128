#pragma once

#include "NumberFormat.h"

class QAction;
class QWidget;

// The two copies, for the window's menu besides the context menus.
struct ReportCopies {
    QAction* plot;
    QAction* calculation;
};

// Gives the main window's client area the read-out of the plot and the two copies for a
// lab report: "Копировать график" in the context menu of the plot area and "Копировать
// расчёт" in that of the calculation frame, each menu also reachable from the keyboard
// in its frame (the plot's from the plot parameters).
ReportCopies attachReadoutAndCopies(QWidget& client, const NumberFormat& format);
