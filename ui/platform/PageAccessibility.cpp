#include "PageAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

// Qt turns its accessibility on only when the platform says an assistive technology
// listens; the browser's platform never does.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/val.h>

#include <algorithm>

namespace {

// The update handler is a plain function: the one mirror of the program, while it lives.
PageAccessibility* mirror = nullptr;

emscripten::val page() {
    return emscripten::val::module_property("pageAccessibility");
}

// The page's role for Qt's, empty for an object that only groups others, whose children
// take its place; "text" for a caption.
QString roleOf(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Window:
        return "region";
    case QAccessible::Dialog:
        return "dialog";
    case QAccessible::AlertMessage:
        return "alertdialog";
    case QAccessible::MenuBar:
        return "menubar";
    case QAccessible::PopupMenu:
        return "menu";
    case QAccessible::MenuItem:
        return "menuitem";
    case QAccessible::Separator:
        return "separator";
    case QAccessible::ToolBar:
        return "toolbar";
    case QAccessible::StatusBar:
    case QAccessible::Notification:
        return "status";
    case QAccessible::ToolTip:
    case QAccessible::HelpBalloon:
        return "tooltip";
    case QAccessible::Table:
        return "table";
    case QAccessible::Row:
        return "row";
    case QAccessible::Cell:
        return "cell";
    case QAccessible::ColumnHeader:
        return "columnheader";
    case QAccessible::RowHeader:
        return "rowheader";
    case QAccessible::List:
        return "list";
    case QAccessible::ListItem:
        return "listitem";
    case QAccessible::Tree:
        return "tree";
    case QAccessible::TreeItem:
        return "treeitem";
    case QAccessible::PageTabList:
        return "tablist";
    case QAccessible::PageTab:
        return "tab";
    case QAccessible::PropertyPage:
        return "tabpanel";
    case QAccessible::Link:
        return "link";
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::Canvas:
    case QAccessible::Animation:
        return "img";
    case QAccessible::StaticText:
        return "text";
    case QAccessible::EditableText:
        return "textbox";
    case QAccessible::Button:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
        return "button";
    case QAccessible::CheckBox:
        return "checkbox";
    case QAccessible::RadioButton:
        return "radio";
    case QAccessible::ComboBox:
        return "combobox";
    case QAccessible::ProgressBar:
        return "progressbar";
    case QAccessible::Slider:
    case QAccessible::Dial:
        return "slider";
    case QAccessible::SpinBox:
        return "spinbutton";
    case QAccessible::Document:
    case QAccessible::WebDocument:
        return "document";
    case QAccessible::Paragraph:
        return "paragraph";
    case QAccessible::Heading:
        return "heading";
    case QAccessible::Note:
        return "note";
    case QAccessible::Grouping:
    case QAccessible::Section:
    case QAccessible::Form:
        return "group";
    default:
        return {};
    }
}

// Parts of a window that a reader has no use for, with what is inside them: the scroll
// bars (the keys scroll), the frame's grips.
bool isLeftOut(QAccessible::Role role) {
    return role == QAccessible::ScrollBar || role == QAccessible::Grip ||
           role == QAccessible::TitleBar || role == QAccessible::Whitespace ||
           role == QAccessible::Border || role == QAccessible::Cursor ||
           role == QAccessible::Caret || role == QAccessible::Sound;
}

// What the program draws on: a window's client area, a picture, a chart.
bool isDrawing(QAccessible::Role role) {
    return role == QAccessible::Client || role == QAccessible::Graphic ||
           role == QAccessible::Chart || role == QAccessible::Canvas;
}

QString stateOf(const QAccessible::State& state) {
    QString flags;
    const std::pair<bool, char> letters[] = {
        {bool(state.focused), 'f'},   {bool(state.focusable), 'F'},
        {bool(state.disabled), 'd'},  {bool(state.readOnly), 'r'},
        {bool(state.multiLine), 'm'}, {bool(state.checkable), 'k'},
        {bool(state.checked), 'c'},   {bool(state.expanded), 'e'},
        {bool(state.collapsed), 'x'}, {bool(state.modal), 'M'},
        {bool(state.selected), 'S'},  {bool(state.hasPopup), 'p'},
    };
    for (const auto& [on, letter] : letters)
        if (on)
            flags += QLatin1Char(letter);
    return flags;
}

class TreeWriter {
public:
    TreeWriter(QPoint screenOrigin, QHash<unsigned, QString>& results, QStringList& changed,
               bool announce)
        : origin_(screenOrigin), results_(results), changed_(changed), announce_(announce) {}

    // Appends the object's element, or its children's where it has none of its own. A
    // table's cells scrolled out of its view are there too: a reader reads every row.
    void add(QAccessibleInterface* iface, QJsonArray& into, bool inTable = false) {
        if (!iface || !iface->isValid())
            return;
        const QAccessible::State state = iface->state();
        const QAccessible::Role role = iface->role();
        if ((state.invisible && !inTable) || isLeftOut(role))
            return;
        const unsigned id = QAccessible::uniqueId(iface);
        if (written_.contains(id))
            return;
        written_.insert(id);

        const QString name = iface->text(QAccessible::Name);
        QString pageRole = roleOf(role);
        // A caption that names a field is read with the field; a picture without a name is
        // decoration.
        if ((pageRole == "text" &&
             (name.isEmpty() || !iface->relations(QAccessible::Labelled).isEmpty())) ||
            (pageRole == "img" && name.isEmpty() && iface->childCount() == 0))
            return;
        // A named area of the window: a group of controls, or a drawing (a chart).
        if (pageRole.isEmpty() && !name.isEmpty())
            pageRole = iface->childCount() > 0 ? "group" : "img";
        if (pageRole.isEmpty()) {
            addChildren(iface, into);
            return;
        }

        QJsonObject node;
        node["i"] = double(id);
        node["r"] = pageRole;
        node["n"] = name;
        const QString description = iface->text(QAccessible::Description);
        if (!description.isEmpty() && description != name)
            node["d"] = description;
        const QString value = iface->text(QAccessible::Value);
        if (!value.isEmpty())
            node["v"] = value;
        node["s"] = stateOf(state);
        const QRect rect = iface->rect().translated(-origin_);
        node["x"] = rect.x();
        node["y"] = rect.y();
        node["w"] = rect.width();
        node["h"] = rect.height();
        if (QWidget* widget = qobject_cast<QWidget*>(iface->object());
            widget && widget->isWindow() && QApplication::activeModalWidget() &&
            QApplication::activeModalWidget() != widget)
            node["I"] = true; // behind a modal window, which takes the input
        if (pageRole == "textbox" && state.readOnly && !state.multiLine)
            noteResult(id, name, value);

        QJsonArray children;
        if (role == QAccessible::Table)
            addRows(iface, id, children);
        else
            addChildren(iface, children);
        if (!children.isEmpty())
            node["c"] = children;
        into.append(node);
    }

private:
    void addChildren(QAccessibleInterface* iface, QJsonArray& into) {
        const int count = iface->childCount();
        for (int i = 0; i < count; ++i)
            add(iface->child(i), into);
    }

    // A table's children are its cells and headers row after row; the page's table wants
    // them in rows.
    void addRows(QAccessibleInterface* table, unsigned tableId, QJsonArray& into) {
        QJsonArray cells;
        int rowKey = -3; // none yet
        int rows = 0;
        QRect rowRect;
        const auto closeRow = [&] {
            if (cells.isEmpty())
                return;
            QJsonObject row;
            row["i"] = QString("%1-%2").arg(tableId).arg(rows++);
            row["r"] = QStringLiteral("row");
            row["x"] = rowRect.x();
            row["y"] = rowRect.y();
            row["w"] = rowRect.width();
            row["h"] = rowRect.height();
            row["c"] = cells;
            into.append(row);
            cells = QJsonArray();
            rowRect = QRect();
        };
        // A row's key is its cells' row, -1 for the headers' row; a row header starts a row
        // whose key its first cell gives.
        constexpr int byHeader = -2;
        const int count = table->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* cell = table->child(i);
            if (!cell)
                continue;
            if (cell->role() == QAccessible::RowHeader) {
                closeRow();
                rowKey = byHeader;
            } else {
                QAccessibleTableCellInterface* inTable = cell->tableCellInterface();
                const int key = inTable ? inTable->rowIndex() : -1;
                if (rowKey != byHeader && key != rowKey)
                    closeRow();
                rowKey = key;
            }
            const int before = cells.size();
            add(cell, cells, true);
            if (cells.size() > before)
                rowRect |= cell->rect().translated(-origin_);
        }
        closeRow();
    }

    void noteResult(unsigned id, const QString& name, const QString& value) {
        const auto shown = results_.constFind(id);
        if (announce_ && !value.isEmpty() && (shown == results_.constEnd() || *shown != value))
            changed_ << QString("%1 %2").arg(name.trimmed(), value);
        results_.insert(id, value);
    }

    QPoint origin_;
    QHash<unsigned, QString>& results_;
    QStringList& changed_;
    bool announce_;
    QSet<unsigned> written_;
};

// The visible windows, the program's own first, then the dialogs, then the menus that
// pop up: the page reads them in that order.
QList<QWidget*> shownWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows << widget;
    const auto rank = [](const QWidget* widget) {
        if (widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            return 2;
        return widget->parentWidget() ? 1 : 0;
    };
    std::stable_sort(windows.begin(), windows.end(), [&](const QWidget* a, const QWidget* b) {
        return rank(a) < rank(b);
    });
    return windows;
}

} // namespace

PageAccessibility::PageAccessibility() {
    mirror = this;
    QAccessible::installUpdateHandler(&PageAccessibility::onUpdate);
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* accessibility = platform->accessibility())
            accessibility->setActive(true);
    schedulePublishing();
}

PageAccessibility::~PageAccessibility() {
    QAccessible::installUpdateHandler(nullptr);
    if (publishing_)
        emscripten_clear_timeout(publishing_);
    mirror = nullptr;
}

// Once the command that changed the windows is over, in a task of the page of its own: the
// browser's timer, since Qt's runs every timer that is due in one task, and on a slow
// machine a window's next step of making or showing is due with it.
void PageAccessibility::schedulePublishing() {
    if (publishing_)
        return;
    publishing_ = emscripten_set_timeout(
        [](void* self) {
            auto* accessibility = static_cast<PageAccessibility*>(self);
            accessibility->publishing_ = 0;
            accessibility->publish();
        },
        1, this);
}

void PageAccessibility::onUpdate(QAccessibleEvent* event) {
    if (mirror)
        mirror->note(event);
}

void PageAccessibility::note(QAccessibleEvent* event) {
    switch (event->type()) {
    // The caret and the selection are the page's own in its fields.
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return;
    // A drawing's description is news when it changes: a plot started or drawn.
    case QAccessible::DescriptionChanged:
        if (QAccessibleInterface* iface = event->accessibleInterface();
            iface && isDrawing(iface->role())) {
            const QString description = iface->text(QAccessible::Description);
            if (!description.isEmpty())
                news_ = description;
        }
        break;
    case QAccessible::Alert:
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            const QString value = iface->text(QAccessible::Value);
            urgent_ = value.isEmpty() ? iface->text(QAccessible::Name) : value;
        }
        break;
    default:
        break;
    }
    schedulePublishing();
}

void PageAccessibility::publish() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QStringList changed;
    TreeWriter writer(screen ? screen->geometry().topLeft() : QPoint(), shownResults_, changed,
                      published_);
    QJsonArray windows;
    for (QWidget* window : shownWindows())
        writer.add(QAccessible::queryAccessibleInterface(window), windows);
    published_ = true;
    page().call<void>("apply", QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString());
    if (!news_.isEmpty())
        changed.prepend(news_);
    news_.clear();
    if (!changed.isEmpty())
        page().call<void>("announce", changed.join("; ").toStdString(), false);
    if (!urgent_.isEmpty()) {
        page().call<void>("announce", urgent_.toStdString(), true);
        urgent_.clear();
    }
}

void PageAccessibility::handle(Request request, unsigned id) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    if (!iface || !iface->isValid() || iface->state().disabled)
        return;
    QAccessibleActionInterface* actions = iface->actionInterface();
    const QStringList names = actions ? actions->actionNames() : QStringList();
    switch (request) {
    case Request::Press:
        for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                      QAccessibleActionInterface::toggleAction(),
                                      QAccessibleActionInterface::showMenuAction()})
            if (names.contains(action)) {
                actions->doAction(action);
                return;
            }
        [[fallthrough]];
    case Request::Focus:
        if (QWindow* window = iface->window())
            window->requestActivate();
        if (names.contains(QAccessibleActionInterface::setFocusAction()))
            actions->doAction(QAccessibleActionInterface::setFocusAction());
        else if (QWidget* widget = qobject_cast<QWidget*>(iface->object()))
            widget->setFocus(Qt::OtherFocusReason);
        return;
    case Request::Typed:
        if (!iface->state().readOnly)
            iface->setText(QAccessible::Value,
                           QString::fromStdString(page().call<std::string>("valueOf", id)));
        return;
    }
}

// Called by the page inside its event handlers: the request waits for Qt's event loop, so
// that whatever it runs (a dialog's exec() too) runs on the program's one stack of loops.
extern "C" EMSCRIPTEN_KEEPALIVE void pageAccessibilityRequest(int request, unsigned id) {
    if (!mirror || request < 0 || request > int(PageAccessibility::Request::Typed))
        return;
    QMetaObject::invokeMethod(
        mirror, [request, id] {
            if (mirror)
                mirror->handle(PageAccessibility::Request(request), id);
        },
        Qt::QueuedConnection);
}
