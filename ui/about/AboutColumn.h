#pragma once

class QWidget;

// The About window laid out for a finger on a screen narrower than the window as specified:
// the same items, in one column `width` logical pixels wide. The banner is scaled down to
// the column's width, the description and every other text wrap at it, the texts are at
// least 14 logical pixels and OK is a finger's target tall at the foot, on the right;
// the window takes the column's height, the hatching the whole of it. Only the browser's
// column page asks for it (AboutWindow::fitWidth).
namespace aboutColumn {

// A finger's target: 44 logical pixels, as touch platforms ask.
inline constexpr int targetHeight = 44;
// The smallest text laid out for a finger.
inline constexpr int textHeight = 14;

void arrange(QWidget& window, int width);

} // namespace aboutColumn
