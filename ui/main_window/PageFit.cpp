#include "PageFit.h"

#include "AboutWindow.h"
#include "FingerTarget.h"
#include "JournalWindow.h"
#include "MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

#include <algorithm>
#include <string>

namespace {

using emscripten::val;

// The page's viewport in CSS pixels, the logical pixels of Qt's screen.
QSize viewport() {
    const val document = val::global("document");
    return {document["documentElement"]["clientWidth"].as<int>(),
            val::global("window")["innerHeight"].as<int>()};
}

// The part of the canvas in view: the canvas starts at the page's top left corner.
QRect visiblePart() {
    const val window = val::global("window");
    return {QPoint(0, window["scrollY"].as<int>()), viewport()};
}

bool fingerScreen() {
    return val::global("window")
        .call<val>("matchMedia", val("(pointer: coarse)"))["matches"]
        .as<bool>();
}

// The page in its column mode, or back: the canvas made `height` CSS pixels tall and the
// page scrolling it, or the canvas filling the viewport. Qt's platform takes a new size of
// the canvas from the browser window's resize alone: it is told.
void setColumnPage(bool column, int height) {
    const val document = val::global("document");
    document["documentElement"]["classList"].call<void>("toggle", val("column"), val(column));
    val style = document.call<val>("getElementById", val("screen"))["style"];
    const std::string wanted = column ? std::to_string(height) + "px" : std::string();
    if (style["height"].as<std::string>() == wanted)
        return;
    style.set("height", val(wanted));
    val::module_property("qtResizeAllScreens")(val::undefined());
}

constexpr int dialogMargin = 8;

// A window over the page: no larger than the part of the page in view, where it can, and
// centred in it, its top in view. About, of a fixed size, is laid out anew to fit.
void placeInView(QWidget& widget) {
    const QRect room =
        visiblePart().adjusted(dialogMargin, dialogMargin, -dialogMargin, -dialogMargin);
    const QSize frame = widget.frameGeometry().size() - widget.size();
    const int width = room.width() - frame.width();
    // About cannot shrink: too wide, it takes its column at the width in view, and the
    // journal rearranges its commands.
    if (auto* about = qobject_cast<AboutWindow*>(&widget))
        about->fitWidth(width);
    if (auto* journal = qobject_cast<JournalWindow*>(&widget))
        journal->fitWidth(width);
    QSize size = widget.frameGeometry().size();
    if (size.width() > room.width() || size.height() > room.height()) {
        const QSize inner = (size.boundedTo(room.size()) - frame).expandedTo(widget.minimumSize());
        widget.resize(inner);
        size = inner + frame;
    }
    QRect place(QPoint(), size);
    place.moveCenter(room.center());
    place.moveTop(std::max(place.top(), room.top()));
    // Wider than the view still, it keeps its right edge in view: the close button of its
    // title bar and the buttons at its foot.
    if (size.width() > room.width())
        place.moveRight(room.right());
    // Taller, it is read by scrolling the page: it stays on the canvas.
    const QRect canvas = widget.screen()->geometry();
    if (place.bottom() > canvas.bottom())
        place.moveBottom(canvas.bottom());
    place.moveTop(std::max(place.top(), canvas.top()));
    widget.move(place.topLeft());
}

// Qt's message box is at least as wide as its title in a title bar's face, which for the
// program's long title is a phone's whole screen: in the column page the title, which the
// title bar elides, does not widen it, and its text wraps to fit.
void setTitlesWidenBoxes(bool widen) {
    QFont face = QApplication::font();
    if (!widen)
        face.setPixelSize(1);
    QApplication::setFont(face, "QMdiSubWindowTitleBar");
}

} // namespace

PageFit::PageFit(MainWindow& window) : QObject(&window), window_(window) {
    fit();
    // The screen is the canvas: a new viewport width resizes it, and so does the height the
    // column asks for, which finds the layout unchanged.
    connect(window_.screen(), &QScreen::geometryChanged, this, &PageFit::fit);
    qApp->installEventFilter(this);
}

void PageFit::fit() {
    column_ = window_.fitTo(viewport(), fingerScreen());
    setTitlesWidenBoxes(!column_);
    window_.adjustSize();
    setColumnPage(column_, window_.height());
    if (column_) {
        // Full-screen: no title bar to drag the window by, and the screen's width.
        if (!window_.isFullScreen())
            window_.showFullScreen();
        // The windows open over it into the part of the page now in view: a phone turned.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (over(*widget) && widget->isVisible())
                placeInView(*widget);
        return;
    }
    if (window_.isFullScreen())
        window_.showNormal();
    window_.move(window_.screen()->availableGeometry().center() - window_.rect().center());
}

bool PageFit::over(const QWidget& widget) const {
    const Qt::WindowType type = widget.windowType();
    return &widget != &window_ && (type == Qt::Window || type == Qt::Dialog);
}

bool PageFit::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) ||
        !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!over(*widget))
        return false;
    if (event->type() == QEvent::Hide) {
        // The page activates no window when one closes, as a desktop's window manager
        // does: the window under it, whose focused control (the field a failure's message
        // named) then has the focus, for the keys and for a screen reader. A timer of 1 ms:
        // a zero one, armed as a modal window closes, did not run here.
        QPointer<QWidget> under = widget->parentWidget() ? widget->parentWidget()->window()
                                                         : &window_;
        QTimer::singleShot(1, &window_, [under] {
            QWidget* next = QApplication::activeModalWidget();
            if (!next)
                next = under;
            if (!QApplication::activeWindow() && next && next->isVisible())
                next->activateWindow();
        });
        return false;
    }
    if (!column_)
        return false;
    // A window of its own can come to its first showing full-screen (the guide's does, over
    // the full-screen main window), which on the page leaves it no title bar and so no close
    // button: it is shown as a normal window.
    if (widget->isFullScreen())
        widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
    // Every window's buttons a finger's target, a message box's too, before it takes its
    // size in its own show event.
    if (fingerScreen())
        for (QPushButton* button : widget->findChildren<QPushButton*>())
            button->setMinimumHeight(fingerTarget::height);
    // Again once shown: a dialog centres itself over the canvas in its own show event.
    placeInView(*widget);
    QTimer::singleShot(0, widget, [widget] { placeInView(*widget); });
    return false;
}
