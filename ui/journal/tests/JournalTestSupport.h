#pragma once

#include "MainWindow.h"
#include "NumberFormat.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class JournalWindow;

// What the journal's tests share: a series of measurements typed and calculated in the
// main window, the journal opened from its menu, its rows and statistics as shown.

// The five inputs of one measurement, in the journal's order: L, x, k, A(t), A(t+T).
using Inputs = QStringList;

// Five measurements whose statistics the tests know; decimal commas.
QList<Inputs> knownSeries();

// The texts with a point for every comma between two digits, as under a point locale.
QString withPoints(QString text);
QStringList withPoints(const QStringList& texts);

// Types the inputs into their fields and presses "Подсчитать".
void calculate(MainWindow& window, const Inputs& inputs);

// Opens the journal by its item in "Правка", and waits until it is settled as shown.
JournalWindow* openJournal(MainWindow& window);

// Waits until the window shown is exposed and, where a window manager runs, framed and
// active: the manager does both only a while after the show, so that until then the frame
// is not known and the activation it hands over later takes the keys from a window the
// test has made active since.
bool settled(QWidget& window);

// Shows the window and makes it the active one, settled.
bool showActive(QWidget& window);

// Moves the window's frame to `at` and waits until it is there: a window manager moves it
// only a while later.
bool moveFrame(QWidget& window, QPoint at);

// Makes the window the active one, as a click on it does: shortcuts reach only the active
// window, and the offscreen platform leaves none active once a modal window has closed.
bool activate(QWidget& window);

// The rows as the journal shows them: the number, then the nine texts.
QList<QStringList> shownRows(JournalWindow& journal);
// The statistics table as shown, its header first.
QList<QStringList> shownStatistics(JournalWindow& journal);
