#pragma once

#include <span>

// The main window as laid out in twips: each frame with its controls, the decoration of
// the plot area, the menus. Positions are relative to the enclosing frame, or to the
// client area for the frames and the decoration. Text boxes and buttons take the focus in
// rising tab index; a frame's access key leads to the first of them after the frame's
// own index, a label's to its buddy.
namespace mainWindowLayout {

inline constexpr const char* windowName = "Форма1";
inline constexpr const char* caption = "Изучение затухающих электромагнитных колебаний";
inline constexpr int clientWidth = 8895;
inline constexpr int clientHeight = 6225;

enum class Kind { Label, TextBox, ResultBox, Button, Image };

struct Font {
    const char* family = nullptr; // nullptr: the window's dialog font
    double pointSize = 0.0;
    bool bold = false;
};

// The dialog font of controls that list none.
inline constexpr Font dialogFont{"MS Sans Serif", 8.0};

struct Control {
    const char* name;
    Kind kind;
    const char* text; // caption, initial text, or the picture's resource path
    int left;
    int top;
    int width;
    int height;
    int tabIndex; // -1: takes no part in the focus order
    Font font = {};
    const char* buddy = nullptr; // a label: the text box it names
};

struct Frame {
    const char* name;
    const char* caption;
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    std::span<const Control> controls;
};

struct Line {
    const char* name;
    int x1;
    int y1;
    int x2;
    int y2;
};

std::span<const Frame> frames();
// Placed directly on the client area.
std::span<const Control> plotDecoration();
std::span<const Line> axes();

} // namespace mainWindowLayout
