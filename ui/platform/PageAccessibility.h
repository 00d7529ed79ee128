#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAccessibleEvent;

// The windows' accessible objects mirrored into the page, which Qt's platform for the
// browser does not do: for each object that Qt's accessibility gives for the visible
// windows, an element of the page with its role, name, description, value and state, laid
// over the canvas where the object is drawn, so that a screen reader reads and works the
// windows as on the desktop. The elements are made from Qt's accessible interfaces and
// their update events alone: a control needs no code of its own to appear there.
//
// The page's side (PageAccessibility.js) hands back what is done to an element: a press,
// the focus, a typed text, and the keys, which reach the windows as the canvas's own do.
// Changes are gathered and written into the page once the command that made them is over.
// What the page announces: a message box's text as it is shown, assertively; the new
// values of the read-only fields (the results) and a drawing's new description (a plot
// started or drawn), politely.
class PageAccessibility : public QObject {
    Q_OBJECT

public:
    PageAccessibility();
    ~PageAccessibility() override;

    // What the page asks of an object, by its accessible id; run in Qt's event loop.
    enum class Request { Press, Focus, Typed };
    void handle(Request request, unsigned id);

private:
    static void onUpdate(QAccessibleEvent* event);
    void note(QAccessibleEvent* event);
    void schedulePublishing();
    void publish();

    // The browser's timer that publishes next, 0 while none is set.
    int publishing_ = 0;
    // The read-only single-line fields' values as last written, by id: those that change
    // are announced.
    QHash<unsigned, QString> shownResults_;
    QString urgent_;
    QString news_;
    bool published_ = false;
};
