/*
 * Walks the text one UTF-8 sequence at a time, counting lines as it goes, and stops at the first
 * bad sequence; an empty text gives nullopt.
 */
#include "TextCheck.h"

std::optional<std::size_t> lineOfFirstNonText(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0)
            return line;
        // The CR of a CR LF is passed over and its LF counted, so the pair ends one line.
        if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++line;
        std::size_t length = 1;
        if (byte >= 0x80) {
            if (byte >= 0xC2 && byte <= 0xDF)
                length = 2;
            else if (byte >= 0xE0 && byte <= 0xEF)
                length = 3;
            else if (byte >= 0xF0 && byte <= 0xF4)
                length = 4;
            else
                return line;
            // No overlong forms, no surrogates, nothing beyond U+10FFFF.
            const unsigned char low = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
            // Must come before the loop below, which would otherwise index past the end on a
            // cut-off sequence.
            if (i + length > text.size())
                return line;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                // Only the second byte has the narrowed range: E0 80 80 fails at k = 1, E0 A0 80
                // passes.
                if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                    return line;
            }
        }
        i += length;
    }
    return std::nullopt;
}
