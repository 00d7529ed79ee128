/*
 * Reads a text table, a time column followed by one or more value columns, into a ScopeFile, or
 * gives a refusal with its line. The bytes are checked for size and for being text, then split
 * into lines; the separator is found by trying each candidate on the first lines, and the first
 * line of numbers fixes the width that later rows must match. Lines and cells are views into the
 * caller's bytes, which must stay alive during the reading, while names and units are copied out.
 * A column of the result can then be turned into a Trace.
 */
#include "ScopeFileReader.h"

#include "ComputationError.h"
#include "NumberText.h"
#include "TextCheck.h"

#include <algorithm>
#include <array>

namespace {

using Kind = ScopeFileRefusal::Kind;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Blanks stand for a separator of their own: cells apart by any run of spaces and Tabs.
constexpr char blanks = ' ';
// The order settles ties, since a later separator must win more lines to replace an earlier one.
// Rows such as "1", Tab, "2" split equally well by Tab and by blanks, and Tab is taken.
constexpr std::array<char, 4> separators{'\t', ';', ',', blanks};
// parseNumber reads either mark whatever the format says.
const NumberFormat anyMark{"."};

struct Line {
    std::string_view text;
    std::size_t number = 0;
};

// LF, CR and CR LF each end one line, and numbers count from 1. The loop runs one step past the
// last character to store the final line, so a text ending in LF yields an extra empty line, which
// readSamples skips.
std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0, number = 1;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back({text.substr(start, i - start), number++});
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view cell) {
    while (!cell.empty() && isBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && isBlank(cell.back()))
        cell.remove_suffix(1);
    // One pair of quotes is removed after the blanks outside it; blanks inside the quotes stay.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = cell.substr(1, cell.size() - 2);
    return cell;
}

// The line's cells, trimmed, those empty at its end dropped.
std::vector<std::string_view> cellsOf(std::string_view line, char separator) {
    std::vector<std::string_view> cells;
    if (separator == blanks) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isBlank(line[i]))
                ++i;
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            if (i > start)
                cells.push_back(trimmed(line.substr(start, i - start)));
        }
    } else {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == separator) {
                cells.push_back(trimmed(line.substr(start, i - start)));
                start = i + 1;
            }
    }
    // A separator at the end of a line thus adds no cell, while an empty cell in the middle keeps
    // its place: "1;;2;" gives "1", "" and "2".
    while (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

// The number in a cell; none for a cell that is not one, and a refusal's kind for a cell
// beyond the range.
std::optional<double> numberIn(std::string_view cell, bool& beyond) {
    try {
        return parseNumber(cell, anyMark);
    } catch (const ComputationError& error) {
        // Written only on failure, so callers set the flag to false beforehand.
        beyond = error.kind() == ComputationError::Kind::Overflow;
        return std::nullopt;
    }
}

// At least two cells are required, a time and a value, and readSamples counts on this when it
// sizes its columns by the width less one.
bool isNumbers(std::string_view line, char separator) {
    const std::vector<std::string_view> cells = cellsOf(line, separator);
    bool beyond = false;
    return cells.size() >= 2 && std::all_of(cells.begin(), cells.end(), [&](std::string_view c) {
               return numberIn(c, beyond).has_value();
           });
}

// The separator that makes the most of the first lines lines of numbers, and where they
// start; none when no line within the header's reach is one.
std::optional<std::pair<char, std::size_t>> layoutOf(const std::vector<Line>& lines) {
    // The 32 lines past the longest allowed header let samples be counted even when the header is
    // full length. Numbers that first appear beyond the header limit do not qualify a separator.
    const std::size_t reach = std::min(lines.size(), maxScopeHeaderLines + 32);
    std::optional<std::pair<char, std::size_t>> best;
    std::size_t bestCount = 0;
    for (const char separator : separators) {
        std::size_t count = 0;
        std::optional<std::size_t> first;
        for (std::size_t i = 0; i < reach; ++i)
            if (isNumbers(lines[i].text, separator)) {
                ++count;
                if (!first)
                    first = i;
            }
        if (first && *first <= maxScopeHeaderLines && count > bestCount) {
            best = std::pair{separator, *first};
            bestCount = count;
        }
    }
    return best;
}

// The unit in a column's name: in brackets, or after its last comma.
std::string unitOf(std::string_view name) {
    // "Time (ms)" gives "ms" and "Time, s" gives "s"; round brackets are tried before square ones,
    // and a name with neither brackets nor comma gives an empty unit.
    for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}}) {
        const std::size_t from = name.rfind(open);
        const std::size_t to = name.rfind(close);
        if (from != std::string_view::npos && to != std::string_view::npos && to > from)
            return std::string(trimmed(name.substr(from + 1, to - from - 1)));
    }
    if (const std::size_t comma = name.rfind(','); comma != std::string_view::npos)
        return std::string(trimmed(name.substr(comma + 1)));
    return {};
}

std::optional<ScopeFileRefusal> readSamples(const std::vector<Line>& lines, ScopeFile& file) {
    const auto layout = layoutOf(lines);
    if (!layout)
        return ScopeFileRefusal{Kind::NoSamples, 0};
    const auto [separator, start] = *layout;
    const std::size_t width = cellsOf(lines[start].text, separator).size();
    file.columns.assign(width - 1, {});
    file.columnNames.assign(width - 1, {});
    // Walks upwards from the samples, so the nearest line with the same number of cells supplies
    // the names. If there is none, the names and the time unit stay empty.
    for (std::size_t i = start; i-- > 0;) {
        const std::vector<std::string_view> names = cellsOf(lines[i].text, separator);
        if (names.size() == width) {
            file.timeUnit = unitOf(names[0]);
            for (std::size_t c = 1; c < width; ++c)
                file.columnNames[c - 1] = std::string(names[c]);
            break;
        }
    }
    // Blank lines are skipped, but any other line from here to the end must be a full row of
    // numbers. A refusal leaves the file partly filled, and readScopeFile clears it.
    for (std::size_t i = start; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = cellsOf(lines[i].text, separator);
        if (cells.empty())
            continue;
        const std::size_t number = lines[i].number;
        if (cells.size() != width)
            return ScopeFileRefusal{Kind::WrongCellCount, number, cells.size()};
        for (std::size_t c = 0; c < width; ++c) {
            bool beyond = false;
            const std::optional<double> value = numberIn(cells[c], beyond);
            if (!value)
                return ScopeFileRefusal{beyond ? Kind::OutOfRange : Kind::NotANumber, number};
            if (c == 0) {
                // Equal times are refused as well as falling ones: 0, 1, 1 stops at the third row.
                if (!file.times.empty() && !(*value > file.times.back()))
                    return ScopeFileRefusal{Kind::TimeNotIncreasing, number};
                file.times.push_back(*value);
            } else {
                file.columns[c - 1].push_back(*value);
            }
        }
    }
    // Too few rows is a fault of the whole file, so the refusal carries 0 instead of a line
    // number.
    if (file.times.size() < minScopeSamples)
        return ScopeFileRefusal{Kind::NoSamples, 0};
    return std::nullopt;
}

} // namespace

ScopeFileReading readScopeFile(std::string_view bytes) {
    if (bytes.size() > maxScopeFileBytes)
        return {{}, ScopeFileRefusal{Kind::TooLarge, 0}};
    // The mark must go before the cells are read, or it would stick to the first one. It holds no
    // line end, so line numbers are unaffected.
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    if (const auto line = lineOfFirstNonText(bytes))
        return {{}, ScopeFileRefusal{Kind::NotText, *line}};
    ScopeFileReading reading;
    if ((reading.refusal = readSamples(linesOf(bytes), reading.file)))
        reading.file = {};
    return reading;
}

// Columns count from 0 without the time column, and an index past the last gives an empty trace.
// Indexing by the times relies on readSamples adding one value to each column for every time. A
// file has a single value per time, so it fills all three y fields of the sample.
Trace traceOfScopeColumn(const ScopeFile& file, std::size_t column) {
    Trace trace;
    if (column >= file.columns.size())
        return trace;
    for (std::size_t i = 0; i < file.times.size(); ++i) {
        const double y = file.columns[column][i];
        trace.samples.push_back({file.times[i], y, y, y});
    }
    return trace;
}
