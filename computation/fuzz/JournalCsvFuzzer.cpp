// Any bytes as a journal saved as CSV and opened again, under a decimal comma and a point:
// the file either opens to rows, at least one, whose nine texts parseNumber reads and carry
// the format's decimal mark and no other, and which written back as CSV read back to the
// same rows; or it is refused as a whole, with no rows, naming a line of the file. Both
// formats agree on whether and where a file is refused.
#include "ComputationError.h"
#include "FuzzSupport.h"
#include "JournalCsvReader.h"
#include "NumberText.h"

#include <string>
#include <string_view>

namespace {

const NumberFormat comma{","};
const NumberFormat point{"."};

// The lines of the bytes as the reader counts them: each LF, CR LF or lone CR ends one.
std::size_t linesOf(std::string_view bytes) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    return lines;
}

std::string quoted(const std::string& text) {
    std::string field = "\"";
    for (const char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + '"';
}

bool needsQuotes(const std::string& text, char separator) {
    return text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
}

// The rows written back: as the program saves them (a byte-order mark, the format's field
// separator, quotes only where needed, CR LF, the statistics after an empty line), or as a
// spreadsheet may (no mark, Tab, every field quoted, LF).
std::string written(const std::vector<JournalTexts>& rows, char separator, bool asTheProgram) {
    const std::string end = asTheProgram ? "\r\n" : "\n";
    auto field = [&](const std::string& text) {
        return asTheProgram && !needsQuotes(text, separator) ? text : quoted(text);
    };
    std::string text = asTheProgram ? "\xEF\xBB\xBF" : "";
    text += field("№");
    for (const MeasurementField quantity : journalColumns)
        text += separator + field(std::string(journalSymbol(quantity)));
    text += end;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        text += field(std::to_string(row + 1));
        for (const MeasurementField quantity : journalColumns)
            text += separator + field(textOf(rows[row], quantity));
        text += end;
    }
    if (asTheProgram)
        text += end + "Величина" + separator + "n" + end;
    return text;
}

void checkReading(const JournalCsvReading& reading, const NumberFormat& format,
                  std::string_view bytes) {
    if (reading.refusal) {
        require(reading.rows.empty(), "a refused file gives no rows");
        const FileRefusal& refusal = *reading.refusal;
        require(refusal.line >= 1 && refusal.line <= linesOf(bytes) + 1,
                "a refusal names a line of the file, or the one after its last");
        return;
    }
    require(!reading.rows.empty(), "a file that opens has rows");
    const char otherMark = format.decimalSeparator == "," ? '.' : ',';
    for (const JournalTexts& texts : reading.rows) {
        for (const std::string& text : texts) {
            require(text.find(otherMark) == std::string::npos,
                    "a text carries the format's decimal mark");
            try {
                parseNumber(text, format);
            } catch (const ComputationError&) {
                require(false, "every text of a row is a number");
            }
        }
    }
    const char separator = format.decimalSeparator == "," ? ';' : ',';
    for (const auto& [by, asTheProgram] : {std::pair{separator, true}, std::pair{'\t', false}}) {
        const JournalCsvReading again =
            readJournalCsv(written(reading.rows, by, asTheProgram), format);
        require(!again.refusal && again.rows == reading.rows,
                "the rows written back read back to the same texts");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalCsvReading withComma = readJournalCsv(bytes, comma);
    const JournalCsvReading withPoint = readJournalCsv(bytes, point);
    checkReading(withComma, comma, bytes);
    checkReading(withPoint, point, bytes);
    require(withComma.refusal == withPoint.refusal &&
                withComma.rows.size() == withPoint.rows.size(),
            "the decimal mark changes nothing but the marks of the texts");
    return 0;
}
