#pragma once

#include "ComputationError.h"
#include "FailureSubject.h"
#include "NumberFormat.h"

#include <optional>
#include <string>
#include <string_view>

// Whether two short texts are the same. A plain loop: the texts are a few characters
// long, shorter than a call to memcmp.
inline bool sameShortText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A text read as a number over and over, as a Plot reads each parameter at every sample:
// the text is parsed once per change of its content and otherwise only compared with the
// one parsed last. It reads exactly as parseNumber does, and a text that is not a number
// fails at every read, naming the subject of that read. A cache serves one number format:
// under another, a new one is needed.
class NumberCache {
public:
    // The subject is made into a FailureSubject only when the read fails.
    template <typename Subject>
    double read(std::string_view text, const NumberFormat& format, Subject subject) {
        if (!sameShortText(text, text_))
            parse(text, format);
        if (failure_)
            fail(subject);
        return value_;
    }

private:
    void parse(std::string_view text, const NumberFormat& format);
    [[noreturn]] void fail(const FailureSubject& subject) const;

    // A new cache holds the empty text, which is no number.
    std::string text_;
    double value_ = 0.0;
    std::optional<ComputationError::Kind> failure_ = ComputationError::Kind::NotANumber;
};
