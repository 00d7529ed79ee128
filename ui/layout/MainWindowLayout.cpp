/*
 * Holds the window's geometry, texts and focus order as compile-time tables and hands them out as
 * read-only spans, without creating any widget. A reader walks frames() and, inside each entry,
 * its controls span, then takes plotDecoration() and axes() separately. Every span views constant
 * storage that lasts as long as the program, so nothing is copied or freed. Tab indexes form one
 * numbering across the frames, their controls and the decoration, so a changed index must not
 * collide with one in another table.
 */
#include "MainWindowLayout.h"

#include <array>

namespace mainWindowLayout {

namespace {

// The tables keep one control to a line.
// clang-format off
// Captions in the Symbol font are its Greek letters, written here as Unicode.
constexpr Font symbolFont{"Symbol", 14.25};
constexpr Font serifFont{"Times New Roman", 14.25};

// Tab order runs against the visual order here: f0 has 7 and q0 has 10, so the focus climbs from
// the lowest box to the top one. Fields are filled by position, so the empty braces before a buddy
// are needed to keep the default font. Метка3 names ind, which sits in the other frame, so a buddy
// must be looked up across the whole window.
constexpr std::array parameterControls{
    Control{"Метка4", Kind::Label, "Максимальный зарыд (q0):", 120, 480, 2070, 195, 14, {}, "q0"},
    Control{"q0", Kind::TextBox, "1,5", 2760, 480, 1055, 285, 10},
    Control{"Метка5", Kind::Label, "Коэфициент затухания (b):", 120, 840, 2010, 195, 13, {}, "b"},
    Control{"b", Kind::TextBox, "0,9", 2760, 840, 1055, 285, 9},
    Control{"Метка6", Kind::Label, "Круговая частота затух. кол. (w):", 120, 1200, 2490, 195, 12, {}, "w"},
    Control{"w", Kind::TextBox, "5", 2760, 1200, 1055, 285, 8},
    Control{"Метка7", Kind::Label, "Начальная фаза (f0):", 120, 1560, 1575, 195, 11, {}, "f0"},
    Control{"f0", Kind::TextBox, "10", 2760, 1560, 1055, 285, 7},
    Control{"Комманда1", Kind::Button, "&Построить", 1200, 2280, 1500, 330, 1},
    Control{"Комманда2", Kind::Button, "О&чистить", 1200, 2640, 1500, 330, 2},
    Control{"Метка3", Kind::Label, "& :", 240, 2880, 90, 195, 15, {}, "ind"},
};

// The second word of Метка1 is spelt with a Latin c before the Cyrillic с, as given.
constexpr std::array calculationControls{
    Control{"Метка17", Kind::Label, "Индуктивность L:", 240, 480, 1335, 195, 26, {}, "ind"},
    Control{"ind", Kind::TextBox, "4", 2760, 480, 1095, 285, 17},
    Control{"Метка1", Kind::Label, "Среднее раcстояние x (м):", 240, 840, 1995, 195, 34, {}, "x"},
    Control{"x", Kind::TextBox, "2", 2760, 840, 1095, 285, 25},
    Control{"Метка2", Kind::Label, "Длительность разверстки k:", 240, 1200, 2205, 195, 33, {}, "k"},
    Control{"k", Kind::TextBox, "3", 2760, 1200, 1095, 285, 24},
    Control{"Метка11", Kind::Label, "Амплитуда A(t):", 240, 1560, 1155, 195, 32, {}, "a"},
    Control{"a", Kind::TextBox, "4", 2760, 1560, 1095, 285, 23},
    Control{"Метка12", Kind::Label, "Амплитуда A(t+T):", 240, 1920, 1350, 195, 31, {}, "at"},
    Control{"at", Kind::TextBox, "10", 2760, 1920, 1095, 285, 22},
    Control{"Комманда3", Kind::Button, "По&дсчитать ---->", 4560, 1080, 1500, 330, 3},
    Control{"Метка16", Kind::Label, "Τ =", 6840, 600, 405, 345, 27, symbolFont, "tt"},
    Control{"tt", Kind::ResultBox, "0", 7440, 600, 1095, 285, 18},
    Control{"Метка13", Kind::Label, "λ = ", 6840, 960, 465, 345, 30, symbolFont, "l"},
    Control{"l", Kind::ResultBox, "0", 7440, 960, 1095, 285, 19},
    Control{"Метка15", Kind::Label, "β = ", 6840, 1275, 465, 345, 28, symbolFont, "betta"},
    Control{"betta", Kind::ResultBox, "0", 7440, 1320, 1095, 285, 20},
    Control{"Метка14", Kind::Label, "C = ", 6840, 1680, 435, 285, 29, {"Arial", 12.0, true}, "c"},
    Control{"c", Kind::ResultBox, "0", 7440, 1680, 1095, 285, 21},
};

// Must follow the two control arrays, since each entry holds a span over one of them. Рамка1 has
// index 6, so its access key leads to f0 at 7; Рамка2 has 16 and leads to ind at 17.
constexpr std::array frameTable{
    Frame{"Рамка1", "Па&раметры графика:", 50, 120, 3975, 3375, 6, parameterControls},
    Frame{"Рамка2", "Рас&четная часть:", 60, 3720, 8775, 2415, 16, calculationControls},
};

constexpr std::array decorationTable{
    Control{"Метка9", Kind::Label, "q", 4440, 0, 150, 315, 4, serifFont},
    Control{"Метка10", Kind::Label, "t", 8640, 2160, 75, 315, 5, serifFont},
    Control{"Метка8", Kind::Label, "0", 4150, 2040, 135, 300, 0, {"MS Sans Serif", 12.0}},
    Control{"Изображение1", Kind::Image, ":/arrow-up.png", 4230, 0, 165, 450, -1},
    Control{"Изображение2", Kind::Image, ":/arrow-right.png", 8400, 1950, 450, 165, -1},
};

// The axes cross at (4320, 2040). Each overlaps its arrow picture: the vertical line starts at 360
// while the picture reaches down to 450, so moving an axis means moving its arrow too.
constexpr std::array axisTable{
    Line{"Строка2", 4080, 2040, 8520, 2040},
    Line{"Строка1", 4320, 360, 4320, 3720},
};

// clang-format on

} // namespace

std::span<const Frame> frames() {
    return frameTable;
}

std::span<const Control> plotDecoration() {
    return decorationTable;
}

std::span<const Line> axes() {
    return axisTable;
}

} // namespace mainWindowLayout
