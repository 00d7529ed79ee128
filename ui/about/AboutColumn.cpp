/*
 * Moves the direct children of a built window into a single column by absolute geometry, then
 * fixes the window to the height reached. A running `top` goes down the items, carrying where the
 * next one begins. Fonts are raised before anything is measured, since the text heights depend on
 * them. The names looked up must be the object names AboutWindow gives, as the results are used
 * without a check.
 */
#include "AboutColumn.h"
#include "FingerTarget.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace aboutColumn {

namespace {

constexpr int padding = 8;
constexpr int gap = 8;
// The banner's box as specified, whose proportions it keeps.
constexpr int bannerWidth = 5535;
constexpr int bannerHeight = 495;
// OK: wide enough for a thumb beside its text.
constexpr int okWidth = 88;
constexpr int okTextHeight = 16;

QWidget* item(QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
}

QLabel* label(QWidget& window, const char* name) {
    return qobject_cast<QLabel*>(item(window, name));
}

void atLeast(QWidget& widget, int pixelHeight) {
    QFont font = widget.font();
    // Faces only grow, so a larger one stays. A font sized in points reports -1 here and is set
    // too.
    if (font.pixelSize() < pixelHeight) {
        font.setPixelSize(pixelHeight);
        widget.setFont(font);
    }
}

// A text wrapped at `width` from (left, top); returns the top of what follows. An empty
// text takes no room.
int place(QLabel& text, int left, int top, int width) {
    // Wrapping goes on first, as heightForWidth breaks lines only when it is on.
    text.setWordWrap(true);
    const int height = text.text().isEmpty() ? 0 : text.heightForWidth(width);
    text.setGeometry(left, top, width, height);
    return height == 0 ? top : top + height + gap / 2;
}

} // namespace

void arrange(QWidget& window, int width) {
    for (QLabel* text : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        atLeast(*text, fingerTarget::textHeight);
    const int inner = width - 2 * padding;
    int top = padding;

    // Multiplied before dividing, or the integer ratio would be 0: at width 304, 288 * 495 / 5535
    // gives 25.
    const int banner = inner * bannerHeight / bannerWidth;
    item(window, "Изображение1")->setGeometry(padding, top, inner, banner);
    top += banner;

    // The version under the banner's right end, as specified.
    QLabel& version = *label(window, "Метка12");
    version.setAlignment(Qt::AlignRight | Qt::AlignTop);
    top = place(version, padding, top, inner) + gap;

    top = place(*label(window, "Метка7"), padding, top, inner) + gap / 2;
    item(window, "Строка1")->setGeometry(padding, top, inner, 1);
    top += 1 + gap;
    top = place(*label(window, "Метка9"), padding, top, inner) + gap / 2;

    // The credits beside their caption.
    QLabel& authors = *label(window, "Метка2");
    // Unwrapped, so that the size hint is the caption's single line and the credits start right
    // after it.
    authors.setWordWrap(false);
    const int captionWidth = authors.sizeHint().width();
    authors.setGeometry(padding, top, captionWidth, authors.sizeHint().height());
    const int creditsLeft = padding + captionWidth + gap;
    const int creditsWidth = width - padding - creditsLeft;
    for (const char* name : {"Метка4", "Метка3", "Метка5", "шрифты"})
        top = place(*label(window, name), creditsLeft, top, creditsWidth);
    // Whichever side reaches lower decides; bottom() is the last row inside, hence the 1.
    top = std::max(top, authors.geometry().bottom() + 1) + gap;

    for (const char* name : {"Label1", "Label2"})
        top = place(*label(window, name), padding, top, inner);

    QLabel& ok = *label(window, "ok");
    QFont okFont = ok.font();
    okFont.setPixelSize(okTextHeight);
    ok.setFont(okFont);
    // A text wider than the minimum widens the box to the left, as its right edge stays at the
    // padding.
    const int okBoxWidth = std::max(okWidth, ok.sizeHint().width());
    ok.setGeometry(width - padding - okBoxWidth, top + gap, okBoxWidth, fingerTarget::height);
    const int height = ok.geometry().bottom() + 1 + padding;

    item(window, "Форма1")->setGeometry(0, 0, width, height);
    window.setFixedSize(width, height);
}

} // namespace aboutColumn
