#include "AboutWindow.h"

#include "AboutColumn.h"
#include "AboutTexts.h"
#include "ClickableLabel.h"
#include "HatchedRectangle.h"
#include "LayoutFaces.h"
#include "PressPause.h"
#include "Twips.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QSvgWidget>

#include <algorithm>
#include <chrono>

namespace {

struct TwipsBox {
    int left, top, width, height;
};

// The layout in twips, relative to the client area, in the order the items are defined.
constexpr int clientWidth = 6615;
constexpr int clientHeight = 3945;
constexpr TwipsBox webAddressBox{120, 3600, 1455, 255}; // Label2
constexpr TwipsBox rightsBox{120, 3360, 3735, 255};     // Label1
constexpr TwipsBox editorBox{1080, 2040, 4920, 255};    // Метка9
constexpr TwipsBox okBox{5640, 3240, 345, 285};         // ok, auto-size
constexpr TwipsBox descriptionBox{240, 960, 6075, 915}; // Метка7
constexpr TwipsBox versionBox{5160, 480, 870, 195};     // Метка12
constexpr TwipsBox lineBox{240, 1920, 6000, 15};        // Строка1: (240, 1920)-(6240, 1920)
constexpr TwipsBox authorsBox{960, 2400, 735, 255};     // Метка2
constexpr TwipsBox secondCreditBox{2280, 2640, 2310, 195}; // Метка3, auto-size
constexpr TwipsBox firstCreditBox{2280, 2400, 2415, 255};  // Метка4
constexpr TwipsBox thirdCreditBox{2280, 2880, 2175, 195};  // Метка5, auto-size
// Below the credits, clear of OK and of the rights line: the embedded faces' notice.
constexpr TwipsBox fontsBox{2280, 3120, 3300, 195}; // шрифты, auto-size
constexpr TwipsBox bannerBox{480, 120, 5535, 495};  // Изображение1
constexpr TwipsBox hatchBox{0, 0, 6615, 3975}; // Форма1, 30 twips taller than the client area

// Font heights in twips (20 per point), so that text keeps to the twips layout.
constexpr int dialogFontHeight = 165; // 8.25 pt, the default dialog font
constexpr int creditFontHeight = 195; // 9.75 pt

// The press of "OK": how far the label moves and how long it stays there.
constexpr int pressShift = 30;
constexpr std::chrono::milliseconds pressPause{125};

const QColor background{64, 64, 64};
const QColor cyan{0, 255, 255};
const QColor paleCyan{128, 255, 255};
const QColor green{0, 255, 0};
const QColor red{255, 0, 0};
const QColor blue{0, 0, 255};

const char* const description =
    "Данная пограмма является демонстрацией лабораторной работы по изучению затухающих "
    "электромагнитных колебаний. Программа состоит из двух частей: теоретической, которая "
    "заключается в изучении графика, и практической, которая позволяет произвести "
    "необходимые расчеты. ";

QRect pixels(TwipsBox box) {
    return twips::toPixels(box.left, box.top, box.width, box.height);
}

QFont fontOf(const QString& family, int heightInTwips, bool bold = false) {
    QFont font = layoutFont(family);
    font.setPixelSize(twips::toPixels(heightInTwips));
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A transparent label: no background of its own, text at the top, no word wrap. Its font
// is the window's, given rather than inherited: under an owner with a style sheet (the
// browser's touch page) a child takes the application's font in place of its window's.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, TwipsBox box,
                 const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(parent->font());
    label->setGeometry(pixels(box));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(label, colour);
    return label;
}

// An auto-size label keeps its top-left corner and takes the size of its text.
void autoSize(QLabel* label) {
    label->resize(label->sizeHint());
}

// A label of a fixed box that its text outgrows in the face drawn grows to the text, about
// its centre when the text is centred, rather than cut it.
void holdText(QLabel* label) {
    QRect box = label->geometry();
    const QSize needed = label->sizeHint();
    const int growth = std::max(0, needed.width() - box.width());
    if (label->alignment() & Qt::AlignHCenter)
        box.moveLeft(box.left() - growth / 2);
    box.setSize(box.size().expandedTo(needed));
    label->setGeometry(box);
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromUtf8("Форма2"));
    setWindowTitle(QString::fromUtf8("О программе..."));
    setWindowIcon(QIcon(":/icon.svg"));
    setFixedSize(twips::toPixels(clientWidth), twips::toPixels(clientHeight));
    setFont(fontOf("MS Sans Serif", dialogFontHeight));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    const QColor highlightText = palette.color(QPalette::HighlightedText);

    addLabel(this, "Label2", QString::fromUtf8(aboutTexts::webAddress), webAddressBox, cyan);
    addLabel(this, "Label1", QString::fromUtf8(aboutTexts::rights), rightsBox, cyan);

    QLabel* editor =
        addLabel(this, "Метка9", QString::fromUtf8(aboutTexts::editor), editorBox, paleCyan);
    editor->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    editor->setFont(fontOf("MS Sans Serif", creditFontHeight));

    ok = new ClickableLabel(this);
    ok->setObjectName("ok");
    ok->setText("OK");
    ok->setFont(fontOf("Times New Roman", creditFontHeight, true));
    ok->setFrameStyle(QFrame::Box | QFrame::Plain);
    ok->setLineWidth(1);
    ok->setIndent(0);
    ok->setMargin(1);
    ok->setAlignment(Qt::AlignCenter);
    QPalette okPalette = ok->palette();
    okPalette.setColor(QPalette::WindowText, red);
    okPalette.setColor(QPalette::Window, Qt::black);
    ok->setPalette(okPalette);
    ok->setAutoFillBackground(true);
    ok->move(pixels(okBox).topLeft());
    autoSize(ok);
    connect(ok, &ClickableLabel::clicked, this, &AboutWindow::okClick);

    QLabel* descriptionLabel =
        addLabel(this, "Метка7", QString::fromUtf8(description), descriptionBox, highlightText);
    descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    descriptionLabel->setWordWrap(true);

    addLabel(this, "Метка12", QString::fromUtf8(" Версия 1.0"), versionBox, green);

    // A line one pixel wide: a strip of that height filled with its colour.
    auto* line = new QWidget(this);
    line->setObjectName(QString::fromUtf8("Строка1"));
    line->setGeometry(pixels(lineBox));
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, red);
    line->setPalette(linePalette);
    line->setAutoFillBackground(true);

    addLabel(this, "Метка2", QString::fromUtf8("Авторы:"), authorsBox, highlightText);
    autoSize(addLabel(this, "Метка3", QString::fromUtf8(aboutTexts::credit2), secondCreditBox,
                      highlightText));
    addLabel(this, "Метка4", QString::fromUtf8(aboutTexts::credit1), firstCreditBox, highlightText);
    autoSize(addLabel(this, "Метка5", QString::fromUtf8(aboutTexts::credit3), thirdCreditBox,
                      highlightText));
    // Empty, and so not seen, where the build embeds no faces.
    autoSize(
        addLabel(this, "шрифты", QString::fromUtf8(aboutTexts::fonts), fontsBox, highlightText));

    for (QLabel* label : findChildren<QLabel*>())
        if (!label->wordWrap())
            holdText(label);

    auto* banner = new QSvgWidget(":/banner.svg", this);
    banner->setObjectName(QString::fromUtf8("Изображение1"));
    banner->setGeometry(pixels(bannerBox));

    auto* hatch = new HatchedRectangle(blue, this);
    hatch->setObjectName(QString::fromUtf8("Форма1"));
    hatch->setGeometry(pixels(hatchBox));
    // The hatching lies behind every other item, so it shows through the transparent ones.
    hatch->lower();
}

void AboutWindow::fitWidth(int width) {
    if (width < twips::toPixels(clientWidth))
        aboutColumn::arrange(*this, width);
}

// Centred over the main window. Qt's own placement of a dialog guesses the size of the
// window frames and, on Windows, leaves the window some pixels off centre.
void AboutWindow::showEvent(QShowEvent* event) {
    if (const QWidget* owner = parentWidget())
        move(pos() + owner->window()->geometry().center() - geometry().center());
    QDialog::showEvent(event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // No default and no cancel button: Enter and Esc are left alone.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void AboutWindow::okClick() {
    const QPoint home = ok->pos();
    const int shift = twips::toPixels(pressShift);
    ok->move(home.x(), home.y() + shift);
    ok->move(home.x() + shift, home.y() + shift);
    repaint();

    holdWithoutEvents(pressPause);

    ok->move(home.x() + shift, home.y());
    ok->move(home);
    close();
}
