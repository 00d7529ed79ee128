/*
 * Builds the main window's controls from the layout tables and wires up keyboard navigation. A
 * first pass creates the axes, the plot decoration and the frames with their contents, noting
 * names, tab indexes and buddies in local maps. Buddies, tab order and frame targets are linked
 * only afterwards, because each link needs both of its widgets to exist. The maps end with the
 * call, while the widgets live on under their Qt parents.
 */
#include "MainWindowBuilder.h"

#include "AxisLine.h"
#include "CaptionedFrame.h"
#include "LayoutFaces.h"
#include "MainWindowLayout.h"
#include "Twips.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <iterator>
#include <map>

namespace layout = mainWindowLayout;

namespace {

QRect pixelRect(const layout::Control& control) {
    return twips::toPixels(control.left, control.top, control.width, control.height);
}

QFont fontOf(const layout::Font& given) {
    QFont font = layoutFont(QString::fromUtf8(given.family));
    font.setPointSizeF(given.pointSize);
    font.setBold(given.bold);
    return font;
}

QWidget* createControl(const layout::Control& control, QWidget& parent) {
    const QString text = QString::fromUtf8(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case layout::Kind::Label:
        widget = new QLabel(text, &parent);
        break;
    case layout::Kind::TextBox:
    case layout::Kind::ResultBox: {
        auto* box = new QLineEdit(text, &parent);
        box->setReadOnly(control.kind == layout::Kind::ResultBox);
        widget = box;
        break;
    }
    case layout::Kind::Button: {
        auto* button = new QPushButton(text, &parent);
        // Enter or Return on a focused button presses it, as on Windows, not only Space.
        button->setAutoDefault(true);
        widget = button;
        break;
    }
    case layout::Kind::Image: {
        auto* image = new QLabel(&parent);
        image->setScaledContents(true);
        // Rendered from its SVG at four times the control's size (resources/CMakeLists.txt), so
        // that the stretched picture stays sharp on dense screens.
        image->setPixmap(QPixmap(text));
        widget = image;
        break;
    }
    }
    widget->setObjectName(QString::fromUtf8(control.name));
    // Without a family of its own a control keeps the font inherited from its parent, so the
    // client's font must be set before this runs.
    if (control.font.family)
        widget->setFont(fontOf(control.font));
    // Follows the font, since a label's later adjustSize measures its text in it; for a label only
    // the left and top set here last.
    widget->setGeometry(pixelRect(control));
    if (control.kind == layout::Kind::Label)
        widget->adjustSize(); // labels size themselves to their caption
    return widget;
}

// Result boxes are read-only but stay in the tab order; the tab index of a label or image is
// ignored.
bool isFocusable(const layout::Control& control) {
    return control.kind == layout::Kind::TextBox || control.kind == layout::Kind::ResultBox ||
           control.kind == layout::Kind::Button;
}

} // namespace

void buildMainWindowControls(QWidget& client) {
    QHash<QString, QWidget*> byName;
    // One numbering spans the client and all frames. A repeated index keeps its first widget, and
    // the later one is left out of the chain below.
    std::map<int, QWidget*> focusOrder;
    std::map<int, CaptionedFrame*> frames;
    std::map<QLabel*, QString> buddies;

    const auto add = [&](const layout::Control& control, QWidget& parent) {
        QWidget* widget = createControl(control, parent);
        byName.insert(widget->objectName(), widget);
        if (isFocusable(control))
            focusOrder.emplace(control.tabIndex, widget);
        // The cast requires that only controls built as a QLabel name a buddy.
        if (control.buddy)
            buddies.emplace(static_cast<QLabel*>(widget), QString::fromUtf8(control.buddy));
    };

    // Siblings created later stack above earlier ones, so the axes lie beneath the decoration and
    // frames.
    for (const layout::Line& line : layout::axes()) {
        auto* axis = new AxisLine({line.x1, line.y1}, {line.x2, line.y2}, &client);
        axis->setObjectName(QString::fromUtf8(line.name));
    }
    for (const layout::Control& control : layout::plotDecoration())
        add(control, client);
    for (const layout::Frame& frameLayout : layout::frames()) {
        auto* frame = new CaptionedFrame(QString::fromUtf8(frameLayout.caption), &client);
        frame->setObjectName(QString::fromUtf8(frameLayout.name));
        frame->setGeometry(twips::toPixels(frameLayout.left, frameLayout.top, frameLayout.width,
                                           frameLayout.height));
        frame->setAutoFillBackground(true); // hides the points under it
        frames.emplace(frameLayout.tabIndex, frame);
        for (const layout::Control& control : frameLayout.controls)
            add(control, *frame);
    }

    // An unknown name yields a null pointer, which leaves the label without a buddy.
    for (const auto& [label, buddy] : buddies)
        label->setBuddy(byName.value(buddy));

    // Links neighbours in ascending order: indexes 1, 4, 7 give 1 to 4, then 4 to 7. At least one
    // focusable control must exist.
    for (auto next = focusOrder.begin(); std::next(next) != focusOrder.end(); ++next)
        QWidget::setTabOrder(next->second, std::next(next)->second);

    // A frame's access key leads to the control that follows it in the focus order.
    for (const auto& [tabIndex, frame] : frames) {
        // Strictly greater: with controls at 4 and 6, a frame at 5 leads to 6, and a frame at 6
        // wraps to the first control.
        const auto next = focusOrder.upper_bound(tabIndex);
        frame->setFocusTarget(next != focusOrder.end() ? next->second : focusOrder.begin()->second);
    }

    focusOrder.begin()->second->setFocus();
}
