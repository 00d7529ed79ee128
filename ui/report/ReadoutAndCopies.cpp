/*
 * Builds the plot read-out and two copy actions on the client area, ties each action to its own
 * context menu, and returns both so that another menu can trigger the same objects.
 */
#include "ReadoutAndCopies.h"

#include "CalculationTable.h"
#include "CommandMenu.h"
#include "PlotArea.h"
#include "PlotPicture.h"
#include "PlotReadout.h"

#include <QAction>
#include <QWidget>

namespace {

// The control must already exist somewhere below the client; its direct parent counts as the
// frame.
QWidget& frameHolding(const QWidget& client, const char* controlName) {
    return *client.findChild<QWidget*>(QString::fromUtf8(controlName))->parentWidget();
}

QAction* command(QWidget& client, const char* caption, const char* name) {
    auto* action = new QAction(QString::fromUtf8(caption), &client);
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

} // namespace

ReportCopies attachReadoutAndCopies(QWidget& client, const NumberFormat& format) {
    new PlotReadout(client, format);

    QAction* copyPlot = command(client, "Копировать &график", "копироватьГрафик");
    // With the client as context, the connection ends when it is destroyed, so the captured
    // reference is not used afterwards.
    QObject::connect(copyPlot, &QAction::triggered, &client,
                     [&client] { copyPlotPicture(client); });
    new CommandMenu(*copyPlot, client, plotArea::axesRegion(), frameHolding(client, "q0"));

    QAction* copyCalculation = command(client, "Копировать &расчёт", "копироватьРасчёт");
    // From the window: its frames need not stay on the client.
    QObject::connect(copyCalculation, &QAction::triggered, &client,
                     [&client] { calculationTable::copy(*client.window()); });
    QWidget& calculation = frameHolding(client, "tt");
    // The region is passed by value, in the frame's own coordinates: its size at this moment.
    new CommandMenu(*copyCalculation, calculation, calculation.rect(), calculation);
    return {copyPlot, copyCalculation};
}
