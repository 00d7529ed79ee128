#pragma once

class QWidget;

// The About window laid out for a finger on a screen narrower than the window as specified:
// the same items, in one column `width` logical pixels wide. The banner is scaled down to
// the column's width, the description and every other text wrap at it, the texts are at
// least a finger's (FingerTarget.h) and OK is a finger's target tall at the foot, on the
// right; the window takes the column's height, the hatching the whole of it. Only the
// browser's column page asks for it (AboutWindow::fitWidth).
namespace aboutColumn {

void arrange(QWidget& window, int width);

} // namespace aboutColumn
