// Five arbitrary texts as x, k, a, at and ind, one per line, under a comma and a point
// locale: the calculator writes tt, l, betta and c in that order, each once, and fails
// exactly when it leaves one of them unwritten; every text it writes reads back.
#include "ComputationError.h"
#include "FuzzSupport.h"
#include "MeasurementCalculator.h"
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace {

using F = MeasurementField;

constexpr std::array inputs{F::X, F::K, F::A, F::At, F::Ind};
constexpr std::array stepOrder{F::Tt, F::L, F::Betta, F::C};

class RecordingFields : public MeasurementFields {
public:
    explicit RecordingFields(const std::vector<std::string>& inputTexts) {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            texts_[static_cast<std::size_t>(inputs[i])] = inputTexts[i];
    }

    std::string text(F field) const override { return texts_[static_cast<std::size_t>(field)]; }
    void setText(F field, const std::string& text) override {
        texts_[static_cast<std::size_t>(field)] = text;
        writes.push_back(field);
    }

    std::vector<F> writes;

private:
    std::array<std::string, 9> texts_;
};

bool isKnownKind(ComputationError::Kind kind) {
    using Kind = ComputationError::Kind;
    return kind == Kind::NotANumber || kind == Kind::DivisionByZero || kind == Kind::Overflow ||
           kind == Kind::InvalidArgument;
}

bool readsBack(const std::string& text, const NumberFormat& format) {
    try {
        return std::isfinite(parseNumber(text, format));
    } catch (const ComputationError&) {
        return false;
    }
}

void check(const std::vector<std::string>& inputTexts, const NumberFormat& format) {
    RecordingFields fields(inputTexts);
    std::optional<ComputationError::Kind> failure;
    FailureSubject subject;
    try {
        calculateMeasurements(fields, format);
    } catch (const ComputationError& error) {
        failure = error.kind();
        subject = error.subject();
    }

    const auto& writes = fields.writes;
    require(writes.size() <= stepOrder.size() &&
                std::equal(writes.begin(), writes.end(), stepOrder.begin()),
            "the results written are a prefix of tt, l, betta, c");
    require(failure.has_value() == (writes.size() < stepOrder.size()),
            "a failure is raised exactly when a result is left unwritten");
    require(!failure || isKnownKind(*failure), "a failure has one of the four kinds");
    if (failure) {
        // The window shows what failed and focuses the field to mend from this.
        const auto* step = std::get_if<CalculationStep>(&subject);
        const bool field = std::holds_alternative<MeasurementField>(subject);
        require(step || field, "a failure names a field or a step");
        require(!step || static_cast<std::size_t>(*step) == writes.size(),
                "the step named is the first whose result is left unwritten");
        require(*failure != ComputationError::Kind::NotANumber || field,
                "a text that is not a number names its field");
    }
    for (const F field : writes)
        require(readsBack(fields.text(field), format), "a written result reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> texts = splitFields(data, size, inputs.size());
    check(texts, NumberFormat{","});
    check(texts, NumberFormat{"."});
    return 0;
}
