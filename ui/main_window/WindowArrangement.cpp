/*
 * Switches one set of widgets between two layouts, with the presence of the touch client as the
 * record of which one is in force. Entering touch first saves fonts, geometries and label
 * wrapping, then moves the surface and frames under a new client; leaving it moves them back and
 * replays what was saved. While touch stays in force, a further fit only recomputes positions for
 * the new viewport. Both switches read focus and activation before moving anything and put them
 * back last.
 */
#include "WindowArrangement.h"

#include "MainWindowLayout.h"
#include "TouchLayout.h"
#include "Twips.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <map>

namespace layout = mainWindowLayout;

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString nameOf(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QRect pixelRect(const touchLayout::Place& place) {
    return twips::toPixels(place.left, place.top, place.width, place.height);
}

// The menu bar's and the menus' items a finger's target tall.
constexpr const char* touchStyle = "QMenuBar::item { padding: 13px 12px; }"
                                   "QMenu::item { padding: 12px 32px 12px 24px; }";

} // namespace

WindowArrangement::WindowArrangement(QMainWindow& window, QWidget& surface)
    : window_(window), surface_(surface) {}

void WindowArrangement::fitTo(QSize viewport, bool finger) {
    // The size hint is taken only while the specified layout is in place; in touch it would
    // measure the touch client, so the last value is kept for deciding whether to go back.
    if (!touch())
        specifiedSize_ = window_.sizeHint();
    const bool fits =
        specifiedSize_.width() <= viewport.width() && specifiedSize_.height() <= viewport.height();
    if (fits && !finger)
        useSpecifiedLayout();
    else
        useTouchLayout(viewport);
}

void WindowArrangement::keep() {
    specifiedFont_ = window_.font();
    // Geometries are relative to the parent, so they are valid again only once each frame is back
    // on the surface.
    kept_ = {{&surface_, surface_.geometry(), false}};
    for (const layout::Frame& frame : layout::frames()) {
        auto* frameWidget = window_.findChild<QWidget*>(QString::fromUtf8(frame.name));
        kept_.append({frameWidget, frameWidget->geometry(), false});
        for (const layout::Control& control : frame.controls) {
            auto* widget = frameWidget->findChild<QWidget*>(QString::fromUtf8(control.name));
            const auto* label = qobject_cast<QLabel*>(widget);
            kept_.append({widget, widget->geometry(), label && label->wordWrap()});
        }
    }
}

void WindowArrangement::useTouchLayout(QSize viewport) {
    QWidget* focus = window_.focusWidget();
    const bool active = window_.isActiveWindow();
    if (!touch()) {
        keep();
        client_ = new QWidget;
        client_->setObjectName("колонка");
        // Taking the surface out first keeps it alive: setCentralWidget deletes the central widget
        // it replaces.
        window_.takeCentralWidget();
        surface_.setParent(client_);
        window_.setCentralWidget(client_);
        client_->show();
        for (const layout::Frame& frame : layout::frames())
            window_.findChild<QWidget*>(QString::fromUtf8(frame.name))->setParent(client_);
        // setParent hides a widget, so each one moved has to be shown again.
        for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->show();
        QFont font = specifiedFont_;
        font.setPointSizeF(touchLayout::pointSize);
        window_.setFont(font);
        window_.setStyleSheet(touchStyle);
        setTabOrder();
    }

    const touchLayout::Arrangement arrangement =
        touchLayout::arrange(viewport.width() * twips::perPixel);
    for (const touchLayout::Place& place : arrangement.frames)
        client_->findChild<QWidget*>(nameOf(place.name), Qt::FindDirectChildrenOnly)
            ->setGeometry(pixelRect(place));
    // Controls stay inside their frames, so this search goes deeper than direct children, and each
    // rectangle is applied relative to the control's own parent.
    for (const touchLayout::Place& place : arrangement.controls) {
        auto* widget = client_->findChild<QWidget*>(nameOf(place.name));
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setWordWrap(place.wraps);
        widget->setGeometry(pixelRect(place));
    }
    surface_.move(twips::toPixels(QPoint(arrangement.plotLeft, arrangement.plotTop)));
    const int menuHeight = window_.menuBar()->sizeHint().height();
    // The client fills at least the height left under the menu bar: with a viewport of 700 and a
    // menu bar of 45, a layout of 500 still gets 655.
    client_->setFixedSize(
        twips::toPixels(arrangement.width),
        std::max(twips::toPixels(arrangement.height), viewport.height() - menuHeight));
    restore(active, focus);
}

void WindowArrangement::useSpecifiedLayout() {
    if (!touch())
        return;
    QWidget* focus = window_.focusWidget();
    const bool active = window_.isActiveWindow();
    window_.setStyleSheet({});
    window_.setFont(specifiedFont_);
    // The frames leave the client before it is deleted, since a widget's deletion destroys its
    // children.
    for (const layout::Frame& frame : layout::frames())
        client_->findChild<QWidget*>(QString::fromUtf8(frame.name), Qt::FindDirectChildrenOnly)
            ->setParent(&surface_);
    window_.takeCentralWidget();
    window_.setCentralWidget(&surface_);
    delete client_;
    // From here touch() is false, so the next touch fit saves the state and builds a client anew.
    client_ = nullptr;
    for (const Kept& kept : kept_) {
        if (auto* label = qobject_cast<QLabel*>(kept.widget.data()))
            label->setWordWrap(kept.wraps);
        kept.widget->setGeometry(kept.geometry);
        kept.widget->show();
    }
    setTabOrder();
    restore(active, focus);
}

// The surface out of the window for a moment takes the activation with it.
void WindowArrangement::restore(bool active, QWidget* focus) {
    if (active)
        window_.activateWindow();
    if (focus)
        focus->setFocus();
}

// Moving the frames between parents moves their controls in the focus chain: the order of
// the table is set again.
void WindowArrangement::setTabOrder() {
    // The map sorts the controls by tab index, and neighbours are then linked in pairs: 1 to 2, 2
    // to 3. Of two controls with the same index, emplace keeps the first.
    std::map<int, QWidget*> order;
    for (const layout::Frame& frame : layout::frames())
        for (const layout::Control& control : frame.controls)
            if (control.kind == layout::Kind::TextBox || control.kind == layout::Kind::ResultBox ||
                control.kind == layout::Kind::Button)
                order.emplace(control.tabIndex,
                              window_.findChild<QWidget*>(QString::fromUtf8(control.name)));
    for (auto next = order.begin(); std::next(next) != order.end(); ++next)
        QWidget::setTabOrder(next->second, std::next(next)->second);
}
