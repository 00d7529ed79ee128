#pragma once

#include "NumberFormat.h"
#include "PageSteps.h"

#include <QObject>

#include <deque>
#include <memory>

class AboutWindow;
class JournalModel;
class JournalWindow;
class QWidget;

// In the browser, the first opening of About and of the journal held the page's thread for
// longer than 50 ms: its code run for the first time, text laid out and glyphs rasterised
// in faces and sizes not used before, the style's pictures drawn. Once the main window has
// painted, this runs that work ahead in steps, each in a task of the page of its own and
// well under 50 ms, the page's other tasks running between them: an About window made and
// each of its items drawn into an image; then a journal window made in the steps of its
// own first opening, two rows of Calculates added one a step, its items drawn likewise.
// None of them is shown, and each is destroyed after its steps; the windows the user opens
// are made anew as before, and only Qt's caches and the compiled code stay.
class WindowWarmUp : public QObject {
public:
    WindowWarmUp(QWidget& owner, const NumberFormat& format);
    ~WindowWarmUp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    std::deque<PageSteps::Step> drawingOf(QWidget* window) const;

    QWidget& owner_;
    NumberFormat format_;
    PageSteps steps_;
    // The journal's window is destroyed before the model it shows.
    std::unique_ptr<JournalModel> journalModel_;
    std::unique_ptr<JournalWindow> journal_;
    std::unique_ptr<AboutWindow> about_;
};
