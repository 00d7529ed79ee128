#include "JournalCsvReader.h"

#include "ComputationError.h"
#include "NumberText.h"
#include "TextCheck.h"

#include <algorithm>
#include <string>

namespace {

using Kind = FileRefusal::Kind;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view statisticsHeading = "Величина";
constexpr std::string_view numberHeading = "№";
constexpr std::size_t cellsPerRow = 1 + journalColumns.size();

// Splits the text into records of fields as RFC 4180 does, counting the lines. A quote out
// of place ends the reading with its refusal.
class Records {
public:
    Records(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool atEnd() const { return at_ >= text_.size() || refusal_; }
    const std::optional<FileRefusal>& refusal() const { return refusal_; }
    // The line the record returned last starts on.
    std::size_t line() const { return recordLine_; }

    std::vector<std::string> next() {
        recordLine_ = line_;
        std::vector<std::string> fields;
        for (;;) {
            fields.push_back(field());
            if (atEnd())
                return fields;
            const char c = text_[at_++];
            if (c == separator_)
                continue;
            // A line break ends the record: LF, CR LF or CR.
            if (c == '\r' && at_ < text_.size() && text_[at_] == '\n')
                ++at_;
            ++line_;
            return fields;
        }
    }

private:
    bool endsField(char c) const { return c == separator_ || c == '\n' || c == '\r'; }

    std::string field() {
        std::string value;
        if (atEnd() || text_[at_] != '"') {
            while (!atEnd() && !endsField(text_[at_]))
                value += text_[at_++];
            return value;
        }
        const std::size_t opened = line_;
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    value += '"';
                    ++at_;
                    continue;
                }
                if (at_ < text_.size() && !endsField(text_[at_]))
                    refusal_ = FileRefusal{Kind::StrayQuote, line_};
                return value;
            }
            // A CR LF inside quotes counts once.
            if (c == '\n' || (c == '\r' && (at_ == text_.size() || text_[at_] != '\n')))
                ++line_;
            value += c;
        }
        refusal_ = FileRefusal{Kind::UnclosedQuote, opened};
        return value;
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    std::optional<FileRefusal> refusal_;
};

// Drops the empty cells a spreadsheet writes up to the width of its widest line.
void dropTrailingEmpty(std::vector<std::string>& fields, std::size_t keep) {
    while (fields.size() > keep && fields.back().empty())
        fields.pop_back();
}

bool isBlank(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

bool isHeader(std::vector<std::string> fields) {
    dropTrailingEmpty(fields, cellsPerRow);
    if (fields.size() != cellsPerRow || fields[0] != numberHeading)
        return false;
    for (std::size_t i = 0; i < journalColumns.size(); ++i)
        if (fields[i + 1] != journalSymbol(journalColumns[i]))
            return false;
    return true;
}

// The separator that makes the first line the journal's header, if any does.
std::optional<char> separatorOf(std::string_view text) {
    for (const char separator : {';', ',', '\t'}) {
        Records records(text, separator);
        const std::vector<std::string> fields = records.next();
        if (!records.refusal() && isHeader(fields))
            return separator;
    }
    return std::nullopt;
}

bool isWholeNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text with its decimal mark, if any, written as the format's separator. A text that
// parseNumber read holds at most one ',' or '.', and that is its mark.
std::string withSeparator(const std::string& text, const NumberFormat& format) {
    std::string result;
    for (const char c : text)
        if (c == ',' || c == '.')
            result += format.decimalSeparator;
        else
            result += c;
    return result;
}

// Reads one row's fields into texts; a refusal if they are not a row of the journal.
std::optional<FileRefusal> readRow(std::vector<std::string> fields, std::size_t line,
                                   const NumberFormat& format, JournalTexts& texts) {
    dropTrailingEmpty(fields, cellsPerRow);
    if (fields.size() != cellsPerRow)
        return FileRefusal{Kind::WrongCellCount, line, std::nullopt, fields.size()};
    if (!isWholeNumber(fields[0]))
        return FileRefusal{Kind::BadRowNumber, line};
    for (std::size_t i = 0; i < journalColumns.size(); ++i) {
        const MeasurementField quantity = journalColumns[i];
        const std::string& text = fields[i + 1];
        // The failure of one text refuses the whole file: it becomes the refusal naming
        // its line here, where the file is read, and goes no further.
        try {
            parseNumber(text, format);
        } catch (const ComputationError& error) {
            const bool beyond = error.kind() == ComputationError::Kind::Overflow;
            return FileRefusal{beyond ? Kind::OutOfRange : Kind::NotANumber, line, quantity};
        }
        textOf(texts, quantity) = withSeparator(text, format);
    }
    return std::nullopt;
}

std::optional<FileRefusal> readRows(std::string_view text, const NumberFormat& format,
                                    std::vector<JournalTexts>& rows) {
    const std::optional<char> separator = separatorOf(text);
    if (!separator)
        return FileRefusal{Kind::NotAJournal, 1};
    Records records(text, *separator);
    records.next();
    while (!records.atEnd()) {
        std::vector<std::string> fields = records.next();
        if (records.refusal())
            return records.refusal();
        if (isBlank(fields))
            break;
        JournalTexts texts;
        if (auto refusal = readRow(std::move(fields), records.line(), format, texts))
            return refusal;
        rows.push_back(std::move(texts));
    }
    while (!records.atEnd()) {
        const std::vector<std::string> fields = records.next();
        if (records.refusal())
            return records.refusal();
        if (isBlank(fields))
            continue;
        if (fields[0] != statisticsHeading)
            return FileRefusal{Kind::UnexpectedText, records.line()};
        break;
    }
    if (rows.empty())
        return FileRefusal{Kind::NoRows, 2};
    return std::nullopt;
}

} // namespace

JournalCsvReading readJournalCsv(std::string_view bytes, const NumberFormat& format) {
    if (bytes.size() > maxJournalFileBytes)
        return {{}, FileRefusal{Kind::TooLarge, 0}};
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    if (const auto line = lineOfFirstNonText(bytes))
        return {{}, FileRefusal{Kind::NotText, *line}};
    JournalCsvReading reading;
    if ((reading.refusal = readRows(bytes, format, reading.rows)))
        reading.rows.clear();
    return reading;
}
