/*
 * Turns a journal into versioned, line-based text and reads it back strictly. Writing puts a
 * heading, a time, a row count, one tab-separated line per row and an end line; reading expects
 * that order and stops at the first mismatch with a refusal carrying its line number. Escaping
 * keeps a row on one line and its fields apart, so lines and fields are split first and unescaped
 * afterwards.
 */
#include "RecoveryText.h"

#include "ComputationError.h"
#include "JournalCsvReader.h"
#include "NumberText.h"

#include <charconv>

namespace {

using Kind = FileRefusal::Kind;

constexpr std::string_view heading = "damped-oscillations journal recovery ";
constexpr int version = 1;

// The backslash is doubled as well, so a backslash followed by the letter t in a text comes back
// as those two characters and not as a tab.
std::string escaped(const std::string& text) {
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        default:
            result += c;
        }
    }
    return result;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the field is refused, as it is for
        // an unknown escape.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            result += '\\';
            break;
        case 't':
            result += '\t';
            break;
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return result;
}

// The lines of the text in turn; the last must end with LF, or the file was cut short.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    std::size_t number() const { return number_; }

    std::optional<std::string_view> next() {
        const auto end = text_.find('\n', at_);
        // A last piece without LF counts as no line, and the position and line number stay as they
        // were.
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        return line;
    }
    bool atEnd() const { return at_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

// The number must fill the rest of the line: nothing, trailing characters (a CR included) or a
// value too large for the type give no result.
template <typename Integer>
std::optional<Integer> integerAfter(std::string_view line, std::string_view key) {
    if (!line.starts_with(key))
        return std::nullopt;
    line.remove_prefix(key.size());
    Integer value{};
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end != line.data() + line.size() || line.starts_with('+'))
        return std::nullopt;
    return value;
}

// Empty fields are kept, so n tabs give n + 1 fields and an empty line gives one empty field. The
// views point into the line's text.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

std::optional<FileRefusal> readRow(std::string_view line, std::size_t number, JournalTexts& texts) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.size() != journalColumns.size())
        return FileRefusal{Kind::Malformed, number};
    for (std::size_t i = 0; i < journalColumns.size(); ++i) {
        const auto text = unescaped(fields[i]);
        if (!text)
            return FileRefusal{Kind::Malformed, number};
        const MeasurementField quantity = journalColumns[i];
        // A text no Calculate wrote refuses the file: it becomes the refusal here.
        try {
            // Called just to check the text; its number is dropped and the text is kept as it
            // stands.
            parseNumber(*text, NumberFormat{});
        } catch (const ComputationError& error) {
            const bool beyond = error.kind() == ComputationError::Kind::Overflow;
            return FileRefusal{beyond ? Kind::OutOfRange : Kind::NotANumber, number, quantity};
        }
        textOf(texts, quantity) = *text;
    }
    return std::nullopt;
}

std::optional<FileRefusal> read(std::string_view text, RecoveredJournal& journal) {
    Lines lines(text);
    const auto first = lines.next();
    if (!first || !first->starts_with(heading))
        return FileRefusal{first ? Kind::NotAJournal : Kind::Truncated, 1};
    const auto written = integerAfter<int>(*first, heading);
    if (!written)
        return FileRefusal{Kind::NotAJournal, 1};
    // A higher version gets its own refusal, while zero or a negative one is malformed.
    if (*written > version)
        return FileRefusal{Kind::FutureVersion, 1};
    if (*written < version)
        return FileRefusal{Kind::Malformed, 1};

    const auto time = lines.next();
    if (!time)
        return FileRefusal{Kind::Truncated, 2};
    const auto lastRowTime = integerAfter<std::int64_t>(*time, "last-row ");
    if (!lastRowTime)
        return FileRefusal{Kind::Malformed, 2};
    journal.lastRowTime = *lastRowTime;

    const auto count = lines.next();
    if (!count)
        return FileRefusal{Kind::Truncated, 3};
    const auto rows = integerAfter<std::size_t>(*count, "rows ");
    if (!rows)
        return FileRefusal{Kind::Malformed, 3};

    for (std::size_t i = 0; i < *rows; ++i) {
        const auto line = lines.next();
        if (!line)
            return FileRefusal{Kind::Truncated, lines.number() + 1};
        JournalTexts texts;
        if (auto refusal = readRow(*line, lines.number(), texts))
            return refusal;
        journal.rows.push_back(std::move(texts));
    }
    const auto end = lines.next();
    if (!end)
        return FileRefusal{Kind::Truncated, lines.number() + 1};
    // Nothing may follow the end line, not even an empty line.
    if (*end != "end" || !lines.atEnd())
        return FileRefusal{Kind::Malformed, lines.number()};
    return std::nullopt;
}

} // namespace

std::string recoveryText(const RecoveredJournal& journal) {
    std::string text = std::string(heading) + std::to_string(version) + "\n";
    text += "last-row " + std::to_string(journal.lastRowTime) + "\n";
    text += "rows " + std::to_string(journal.rows.size()) + "\n";
    for (const JournalTexts& texts : journal.rows) {
        for (std::size_t i = 0; i < journalColumns.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += escaped(textOf(texts, journalColumns[i]));
        }
        text += '\n';
    }
    // A text cut off before this line's LF is recognised as truncated when read.
    return text + "end\n";
}

RecoveryReading readRecoveryText(std::string_view text) {
    if (text.size() > maxJournalFileBytes)
        return {{}, FileRefusal{FileRefusal::Kind::TooLarge, 0}};
    RecoveryReading reading;
    // Reading fills the journal as it goes, so a refusal must discard the time and rows already
    // stored.
    if ((reading.refusal = read(text, reading.journal)))
        reading.journal = {};
    return reading;
}
