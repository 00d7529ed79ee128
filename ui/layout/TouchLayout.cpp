#include "TouchLayout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace touchLayout {

namespace {

// Logical pixels in twips.
constexpr int px = 15;

constexpr int margin = 8 * px;
constexpr int padding = 10 * px;
// Below the frame's top edge: room for its caption in the larger text.
constexpr int captionRoom = 28 * px;
constexpr int rowPitch = targetHeight + 8 * px;
constexpr int buttonHeight = 48 * px;
constexpr int fieldWidth = 120 * px;
constexpr int resultLabelWidth = 56 * px;
constexpr int resultWidth = 200 * px;
constexpr int parametersWidth = 380 * px;

// The plot in the specified client area: from the left end of the t axis to the right end
// of its arrowhead, from the top of the q axis's arrowhead to the bottom of the q axis.
constexpr int plotAreaLeft = 4080;
constexpr int plotAreaWidth = 8850 - plotAreaLeft;
constexpr int plotAreaHeight = 3720 + px;

using Row = std::pair<std::string_view, std::string_view>; // label, field

constexpr std::array parameterRows{Row{"Метка4", "q0"}, Row{"Метка5", "b"}, Row{"Метка6", "w"},
                                   Row{"Метка7", "f0"}};
constexpr std::array measurementRows{Row{"Метка17", "ind"}, Row{"Метка1", "x"}, Row{"Метка2", "k"},
                                     Row{"Метка11", "a"}, Row{"Метка12", "at"}};
constexpr std::array resultRows{Row{"Метка16", "tt"}, Row{"Метка13", "l"}, Row{"Метка15", "betta"},
                                Row{"Метка14", "c"}};

// Label and field rows in a column of a frame from `left`, `width` wide; returns the top
// of what follows.
template <std::size_t count>
int addFieldRows(std::vector<Place>& controls, const std::array<Row, count>& rows, int left,
                 int width, int top) {
    for (const auto& [label, field] : rows) {
        const int labelWidth = width - fieldWidth - margin;
        controls.push_back({label, left, top, labelWidth, targetHeight, true});
        controls.push_back({field, left + width - fieldWidth, top, fieldWidth, targetHeight});
        top += rowPitch;
    }
    return top;
}

int addResultRows(std::vector<Place>& controls, int left, int width, int top) {
    const int boxWidth = std::min(resultWidth, width - resultLabelWidth - margin);
    for (const auto& [label, field] : resultRows) {
        controls.push_back({label, left, top, resultLabelWidth, targetHeight});
        controls.push_back({field, left + resultLabelWidth + margin, top, boxWidth, targetHeight});
        top += rowPitch;
    }
    return top;
}

// The frame of the plot's parameters, `width` wide; returns its height.
int addParameters(std::vector<Place>& controls, int width) {
    const int inner = width - 2 * padding;
    int top = addFieldRows(controls, parameterRows, padding, inner, captionRoom);
    const int buttonWidth = (inner - margin) / 2;
    controls.push_back({"Комманда1", padding, top, buttonWidth, buttonHeight});
    controls.push_back(
        {"Комманда2", width - padding - buttonWidth, top, buttonWidth, buttonHeight});
    top += buttonHeight + 4 * px;
    // The access key's own label, as at the frame's foot in the specified window.
    controls.push_back({"Метка3", padding, top, 30 * px, 20 * px});
    return top + 20 * px + padding;
}

// The calculation's frame, `width` wide, in one column or, when `twoColumns`, the
// measurements beside Calculate and the results; returns its height.
int addCalculation(std::vector<Place>& controls, int width, bool twoColumns) {
    const int inner = width - 2 * padding;
    if (!twoColumns) {
        int top = addFieldRows(controls, measurementRows, padding, inner, captionRoom);
        controls.push_back({"Комманда3", padding, top, inner, buttonHeight});
        top = addResultRows(controls, padding, inner, top + buttonHeight + margin);
        return top - rowPitch + targetHeight + padding;
    }
    const int column = (inner - 2 * margin) / 2;
    const int right = padding + column + 2 * margin;
    const int measured = addFieldRows(controls, measurementRows, padding, column, captionRoom);
    controls.push_back({"Комманда3", right, captionRoom, column, buttonHeight});
    const int results = addResultRows(controls, right, column, captionRoom + rowPitch);
    return std::max(measured, results) - rowPitch + targetHeight + padding;
}

} // namespace

Arrangement arrange(int width) {
    width = std::max(width, minimumWidth);
    Arrangement result;
    const bool twoColumns = width >= parametersWidth + plotAreaWidth + 3 * margin;
    const int columnWidth = width - 2 * margin;

    const int parametersFrameWidth = twoColumns ? parametersWidth : columnWidth;
    const int parametersHeight = addParameters(result.controls, parametersFrameWidth);
    result.frames.push_back({"Рамка1", margin, margin, parametersFrameWidth, parametersHeight});

    int plotBlockLeft = 0;
    int plotBlockTop = 0;
    int calculationTop = 0;
    if (twoColumns) {
        // The plot centred in the room right of the parameters.
        const int room = width - parametersWidth - 2 * margin;
        plotBlockLeft = margin + parametersWidth + (room - plotAreaWidth) / 2;
        plotBlockTop = margin;
        calculationTop = margin + std::max(parametersHeight, plotAreaHeight) + margin;
    } else {
        plotBlockLeft = (width - plotAreaWidth) / 2;
        plotBlockTop = margin + parametersHeight + margin;
        calculationTop = plotBlockTop + plotAreaHeight + margin;
    }
    // On whole logical pixels: the points keep their device pixels relative to the axes.
    result.plotLeft = (plotBlockLeft - plotAreaLeft) / px * px;
    result.plotTop = plotBlockTop / px * px;

    const int calculationHeight = addCalculation(result.controls, columnWidth, twoColumns);
    result.frames.push_back({"Рамка2", margin, calculationTop, columnWidth, calculationHeight});
    result.width = width;
    result.height = calculationTop + calculationHeight + margin;
    return result;
}

} // namespace touchLayout
