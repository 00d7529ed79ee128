// Every text of both windows, whole, in the face actually drawn: each label, button, frame
// caption, text box's initial text and menu title is measured with the metrics of the
// face Qt chose for it against the room its control and style give it. Run at every
// ratio the tests know, and under Wine at the display's DPI, where the faces are those
// of the machine.

#include "AboutTexts.h"
#include "AboutWindow.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The faces with the metrics the layouts were made for: Arial's, which Liberation Sans
// and Arimo share, and Times New Roman's, shared by Liberation Serif and Tinos.
const QStringList sansFaces{"Arial", "Liberation Sans", "Arimo"};
const QStringList serifFaces{"Times New Roman", "Liberation Serif", "Tinos"};

// The controls whose layout names Times New Roman or Symbol, by window; every other
// control of the layouts is in MS Sans Serif or Arial.
const QStringList serifControls{"Форма1/Метка9",  "Форма1/Метка10", "Форма1/Метка16",
                                "Форма1/Метка13", "Форма1/Метка15", "Форма2/ok"};

// Where a control draws its text and the size the text takes there, in the control's
// coordinates.
struct TextPlace {
    QString text; // as shown, the access key's ampersand taken out
    QRect room;
    QSize needed;
    // The rectangle the text is laid out in, placed as the control aligns it.
    QRect drawn;
    // The pixels its glyphs cover there.
    QRect ink;
};

QString shownText(const QString& text, bool mnemonic) {
    if (!mnemonic)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The room a text takes, measured as its control measures it. A label takes the size of its
// text laid out from the top left, as QLabel sizes itself, a wrapped one as its lines fall
// in `width`; the styles give a button's caption, a frame's or a menu's the advance of the
// text and a line as high as the face's ascent and descent.
QSize labelTextSize(const QFontMetrics& metrics, int flags, const QString& text, int width) {
    const int uncentred = flags & ~(Qt::AlignHCenter | Qt::AlignVCenter);
    return metrics.boundingRect(0, 0, width, 2000, uncentred, text).size();
}

QSize captionSize(const QFontMetrics& metrics, const QString& text) {
    return {metrics.size(Qt::TextShowMnemonic, text).width(), metrics.height()};
}

// A text of `needed` size placed in `room` as the control aligns it; `ink` the pixels its
// glyphs cover there, for a text on one line.
TextPlace placed(const QFontMetrics& metrics, const QString& shown, const QRect& room,
                 const QSize& needed, Qt::Alignment alignment, bool oneLine) {
    const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, alignment, needed, room);
    const QRect ink =
        oneLine
            ? metrics.boundingRect(shown).translated(drawn.left(), drawn.top() + metrics.ascent())
            : drawn;
    return {shown, room, needed, drawn, ink};
}

// A label's text lies in its contents less its margin and indent, as QLabel lays it out;
// it shows the access key only when it has a buddy.
TextPlace labelPlace(const QLabel& label) {
    const QFontMetrics metrics = label.fontMetrics();
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = metrics.horizontalAdvance(u'x') / 2 - label.margin();
    const Qt::Alignment alignment = label.alignment();
    if (indent > 0) {
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (alignment & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (alignment & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (alignment & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    const bool mnemonic = label.buddy() && label.text().contains(u'&');
    int flags = int(alignment) | (mnemonic ? Qt::TextShowMnemonic : 0);
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    const QSize needed =
        labelTextSize(metrics, flags, label.text(), label.wordWrap() ? room.width() : 2000);
    return placed(metrics, shownText(label.text(), mnemonic), room, needed, alignment,
                  !label.wordWrap());
}

// A push button draws its caption centred in the style's contents rectangle.
TextPlace buttonPlace(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    const QSize needed = captionSize(metrics, button.text());
    return placed(metrics, shownText(button.text(), true), room, needed, Qt::AlignCenter, true);
}

// A text box shows its line inside the style's contents rectangle less its text margins
// and the two pixels QLineEdit keeps on each side, the line as high as the font.
TextPlace textBoxPlace(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    constexpr int horizontalMargin = 2;
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                               .marginsRemoved(box.textMargins());
    const QRect room = contents.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
    const QFontMetrics metrics = box.fontMetrics();
    const QSize needed(metrics.horizontalAdvance(box.text()), metrics.height());
    const QRect drawn(room.left(), room.top() + (room.height() - needed.height() + 1) / 2,
                      needed.width(), needed.height());
    return {box.text(), room, needed, drawn, drawn};
}

// A frame's caption lies in the style's label rectangle, itself inside the frame.
TextPlace captionPlace(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.activeSubControls = QStyle::SC_None;
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    const QRect room = label & frame.rect();
    const QFontMetrics metrics = frame.fontMetrics();
    const QSize needed = captionSize(metrics, frame.title());
    return placed(metrics, shownText(frame.title(), true), room, needed, Qt::AlignCenter, true);
}

// The room a control's parent leaves its children: a frame's contents, the rest whole.
QRect parentRoom(const QWidget& parent) {
    const auto* frame = qobject_cast<const QGroupBox*>(&parent);
    if (!frame)
        return parent.rect();
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents,
                                          frame);
}

// Controls that hide what lies under them.
bool isOpaqueControl(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPushButton*>(widget) ||
           qobject_cast<const QGroupBox*>(widget);
}

bool isTextLabel(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->text().isEmpty();
}

std::optional<TextPlace> placeOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && isTextLabel(label))
        return labelPlace(*label);
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return buttonPlace(*button);
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget))
        return textBoxPlace(*box);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return captionPlace(*frame);
    return std::nullopt;
}

QString rectText(const QRect& rect) {
    return QString("%1×%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

QString faceText(const QFont& font) {
    const QFontInfo info(font);
    return QString("%1 %2 %3 px").arg(info.family(), info.styleName()).arg(info.pixelSize());
}

// Every character of the text is a glyph of the face itself, not of a fallback.
QString missingGlyphs(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QString missing;
    for (const char32_t character : text.toUcs4())
        if (!QChar::isSpace(character) && !metrics.inFontUcs4(character))
            missing += QString::fromUcs4(&character, 1);
    return missing;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        main_ = std::make_unique<MainWindow>(commaFormat);
        main_->adjustSize();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        about_ = std::make_unique<AboutWindow>(main_.get());
        // The notice of the faces the browser build embeds, where that build shows it.
        auto* fonts = about_->findChild<QLabel*>("шрифты");
        QVERIFY(fonts);
        fonts->setText(QString::fromUtf8(aboutTexts::browserFonts));
        fonts->resize(fonts->sizeHint());
        about_->show();
        QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
        qInfo("device pixel ratio %g, logical DPI %d", main_->devicePixelRatioF(),
              main_->logicalDpiY());
    }

    void cleanupTestCase() {
        about_.reset();
        main_.reset();
    }

    void facesAreScalableWithTheirMetricsAndGlyphs_data() { controlRows(); }
    void facesAreScalableWithTheirMetricsAndGlyphs() {
        QFETCH(QString, path);
        const QWidget* widget = control(path);
        QVERIFY(widget);
        const QFontInfo info = widget->fontInfo();
        const QString face = faceText(widget->font());
        qInfo("%s: %s", qPrintable(path), qPrintable(face));
        QVERIFY2(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()),
                 qPrintable(face + " is not smoothly scalable"));
        const QStringList& expected = serifControls.contains(path) ? serifFaces : sansFaces;
        QVERIFY2(expected.contains(info.family()),
                 qPrintable(face + " has not the metrics of " + expected.first()));
        const QString missing = missingGlyphs(widget->font(), placeOf(*widget)->text);
        QVERIFY2(missing.isEmpty(), qPrintable(face + " lacks " + missing));
    }

    void everyTextIsWhole_data() { controlRows(); }
    void everyTextIsWhole() {
        QFETCH(QString, path);
        const QWidget* widget = control(path);
        QVERIFY(widget);
        const TextPlace place = *placeOf(*widget);
        const QString where = QString("\"%1\" in %2 needs %3×%4, has %5")
                                  .arg(place.text, faceText(widget->font()))
                                  .arg(place.needed.width())
                                  .arg(place.needed.height())
                                  .arg(rectText(place.room));
        QVERIFY2(place.needed.width() <= place.room.width() &&
                     place.needed.height() <= place.room.height(),
                 qPrintable(where));

        // Not cut by the parent's edge or frame, nor hidden under a neighbour.
        const QWidget* parent = widget->parentWidget();
        if (widget->isWindow() || qobject_cast<const QGroupBox*>(widget))
            return;
        const QRect drawn = place.drawn.translated(widget->pos());
        QVERIFY2(parentRoom(*parent).contains(drawn),
                 qPrintable(where + ", drawn at " + rectText(drawn) + " beyond its parent's " +
                            rectText(parentRoom(*parent))));
        // Transparent labels may overlap where their glyphs leave room.
        const QRect ink = place.ink.translated(widget->pos());
        for (const QObject* child : parent->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (!sibling || sibling == widget || !sibling->isVisible())
                continue;
            QRect covering;
            if (isOpaqueControl(sibling))
                covering = sibling->geometry();
            else if (isTextLabel(sibling))
                covering = placeOf(*sibling)->ink.translated(sibling->pos());
            QVERIFY2(!covering.intersects(ink),
                     qPrintable(where + ", its glyphs at " + rectText(ink) + " meet " +
                                sibling->objectName() + " at " + rectText(covering)));
        }
    }

    void menuTitlesAndItemsAreWhole_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("bar") << QString();
        for (const QAction* title : main_->menuBar()->actions())
            if (const QMenu* menu = title->menu())
                QTest::newRow(qPrintable(menu->objectName())) << menu->objectName();
    }
    void menuTitlesAndItemsAreWhole() {
        QFETCH(QString, menu);
        QWidget* holder = menu.isEmpty()
                              ? static_cast<QWidget*>(main_->menuBar())
                              : static_cast<QWidget*>(main_->menuBar()->findChild<QMenu*>(menu));
        QVERIFY(holder);
        if (auto* popup = qobject_cast<QMenu*>(holder)) {
            popup->popup(main_->mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(popup));
        }
        const QFontInfo info = holder->fontInfo();
        const QString face = faceText(holder->font());
        qInfo("%s: %s", qPrintable(menu.isEmpty() ? QString("menu bar") : menu), qPrintable(face));
        QVERIFY2(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()),
                 qPrintable(face + " is not smoothly scalable"));
        const QFontMetrics metrics = holder->fontMetrics();
        int shown = 0;
        for (QAction* action : holder->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            QRect room;
            if (auto* bar = qobject_cast<QMenuBar*>(holder))
                room = bar->actionGeometry(action);
            else
                room = static_cast<QMenu*>(holder)->actionGeometry(action);
            const QString text = action->text();
            const QSize needed = captionSize(metrics, text);
            QVERIFY2(holder->rect().contains(room) && needed.width() <= room.width() &&
                         needed.height() <= room.height(),
                     qPrintable(QString("\"%1\" in %2 needs %3×%4, has %5")
                                    .arg(shownText(text, true), face)
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(rectText(room))));
            const QString missing = missingGlyphs(holder->font(), shownText(text, true));
            QVERIFY2(missing.isEmpty(), qPrintable(face + " lacks " + missing));
            ++shown;
        }
        QVERIFY(shown > 0);
        if (auto* popup = qobject_cast<QMenu*>(holder))
            popup->hide();
    }

private:
    // One row per control with a text, named by its window and its own name.
    void controlRows() {
        QTest::addColumn<QString>("path");
        for (QWidget* window :
             {static_cast<QWidget*>(main_.get()), static_cast<QWidget*>(about_.get())}) {
            for (const QWidget* widget : window->findChildren<QWidget*>()) {
                if (widget->window() != window || widget->objectName().isEmpty() ||
                    !placeOf(*widget))
                    continue;
                const QString path = window->objectName() + "/" + widget->objectName();
                QTest::newRow(qPrintable(path)) << path;
            }
        }
    }

    QWidget* control(const QString& path) const {
        const QString windowName = path.section('/', 0, 0);
        QWidget* window = windowName == main_->objectName() ? static_cast<QWidget*>(main_.get())
                                                            : static_cast<QWidget*>(about_.get());
        for (QWidget* widget : window->findChildren<QWidget*>(path.section('/', 1)))
            if (widget->window() == window)
                return widget;
        return nullptr;
    }

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<AboutWindow> about_;
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
