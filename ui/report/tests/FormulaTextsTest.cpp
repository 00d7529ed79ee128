// The formula lines of the four results, from the texts a Calculate read and wrote,
// without a window.

#include "FormulaTexts.h"

#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

using F = MeasurementField;
using Step = CalculationStep;
using Texts = formulaTexts::CalculationTexts;

// Builds the record of one Calculate. Fields not listed stay empty, which formula takes as not
// reached.
Texts texts(std::initializer_list<std::pair<F, const char*>> seen) {
    Texts result;
    for (const auto& [field, text] : seen)
        result[static_cast<std::size_t>(field)] = text;
    return result;
}

// What the calculator reads and writes with the initial texts under a comma locale.
const Texts initialTexts = texts({{F::K, "3"},
                                  {F::X, "2"},
                                  {F::Tt, "6"},
                                  {F::A, "4"},
                                  {F::At, "10"},
                                  {F::L, "-0,916290731874155"},
                                  {F::Betta, "-0,152715121979026"},
                                  {F::Ind, "4"},
                                  {F::C, "0,223225414413725"}});

} // namespace

// Qt Test keeps column values as QVariant, which needs these declarations for the project's own
// types.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Texts)

class FormulaTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before formulaLines and then calls that once for each row. The column
    // names must match the names in QFETCH.
    void formulaLines_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<Texts>("seen");
        QTest::addColumn<QString>("line");
        const auto row = [](const char* name, Step step, const char* separator, Texts seen,
                            const char* line) {
            // The values must be streamed in the order of the columns above.
            QTest::newRow(name) << step << QString(separator) << seen << QString::fromUtf8(line);
        };

        // Without texts, a line stops after the symbols.
        row("T alone", Step::Period, ",", {}, "T = x·k");
        row("λ alone", Step::Decrement, ",", {}, "λ = ln(A(t) / A(t+T))");
        row("β alone", Step::Damping, ",", {}, "β = λ / T");
        // The constant has no symbol, so its value stands in the symbolic form too and follows the
        // locale's decimal mark.
        row("C alone, the constant in the locale", Step::Capacitance, ",", {},
            "C = 1 / (L·((6,283184 / T)² + (λ / T)²))");
        row("C alone, point locale", Step::Capacitance, ".", {},
            "C = 1 / (L·((6.283184 / T)² + (λ / T)²))");

        row("T of the initial texts", Step::Period, ",", initialTexts, "T = x·k = 2·3 = 6");
        // The hyphen of the stored text becomes a true minus sign, and its fifteen digits are
        // rounded to three.
        row("λ of the initial texts", Step::Decrement, ",", initialTexts,
            "λ = ln(A(t) / A(t+T)) = ln(4 / 10) = −0,916");
        // Only the result is rounded; λ enters as an operand with all its digits. The stored
        // −0,152715121979026 is shown as −0,153.
        row("β from the texts written back", Step::Damping, ",", initialTexts,
            "β = λ / T = −0,916290731874155 / 6 = −0,153");
        // T is one operand used twice in the pattern, so both places get 6. λ is negative but does
        // not count as following an operator, so it takes no parentheses of its own.
        row("C from the texts written back", Step::Capacitance, ",", initialTexts,
            "C = 1 / (L·((6,283184 / T)² + (λ / T)²)) = "
            "1 / (4·((6,283184 / 6)² + (−0,916290731874155 / 6)²)) = 0,223");

        // A step that a failing Calculate did not reach has no result: its inputs alone do
        // not make a line of values.
        row("β not reached", Step::Damping, ",",
            texts({{F::Tt, "6"}, {F::L, "-0,916290731874155"}}), "β = λ / T");
        // T, λ and β are there, but without C's own text the line stays symbolic.
        row("C not reached", Step::Capacitance, ",",
            texts({{F::Tt, "6"}, {F::L, "-0,916290731874155"}, {F::Betta, "-0,15"}}),
            "C = 1 / (L·((6,283184 / T)² + (λ / T)²))");

        // A typed point is shown as the locale's comma, so the line does not mix the two marks.
        row("the other decimal mark typed, comma locale", Step::Period, ",",
            texts({{F::X, "1.5"}, {F::K, "3"}, {F::Tt, "4,5"}}), "T = x·k = 1,5·3 = 4,5");
        row("the other decimal mark typed, point locale", Step::Period, ".",
            texts({{F::X, "1,5"}, {F::K, "3"}, {F::Tt, "4.5"}}), "T = x·k = 1.5·3 = 4.5");
        // The blanks go, and k already has a true minus sign. x comes first, so only k takes
        // parentheses; the minus in its exponent is replaced as well.
        row("blanks, an exponent and a minus", Step::Period, ",",
            texts({{F::X, " 2e-3 "}, {F::K, "−3\t"}, {F::Tt, "-0,006"}}),
            "T = x·k = 2e−3·(−3) = −0,006");
        row("a plus sign after the operator", Step::Period, ",",
            texts({{F::X, "+2"}, {F::K, "+3"}, {F::Tt, "6"}}), "T = x·k = +2·(+3) = 6");
        // The quotient of −4 and −10 is 0,4, hence the same result as with 4 and 10.
        row("both amplitudes negative", Step::Decrement, ",",
            texts({{F::A, "-4"}, {F::At, "-10"}, {F::L, "-0,916290731874155"}}),
            "λ = ln(A(t) / A(t+T)) = ln(−4 / (−10)) = −0,916");
        row("a negative period", Step::Damping, ",",
            texts({{F::L, "0,5"}, {F::Tt, "-2"}, {F::Betta, "-0,25"}}),
            "β = λ / T = 0,5 / (−2) = −0,25");
        // Here 6283,184² + 100² is about 3,95e7; times 1e6 and inverted, that gives 2,53e−14.
        row("C in exponent form", Step::Capacitance, ",",
            texts(
                {{F::Ind, "1e6"}, {F::Tt, "0,001"}, {F::L, "0,1"}, {F::C, "2,53238918308187e-14"}}),
            "C = 1 / (L·((6,283184 / T)² + (λ / T)²)) = "
            "1 / (1e6·((6,283184 / 0,001)² + (0,1 / 0,001)²)) = 2,53e−14");
        // The product is 123456,789, and three significant digits leave 123000.
        row("a large result without exponent", Step::Period, ",",
            texts({{F::X, "123,456789"}, {F::K, "1000"}, {F::Tt, "123456,789"}}),
            "T = x·k = 123,456789·1000 = 123000");
        // Rounded to three digits it would be 1.8e308, beyond the double range.
        row("a result at the top of the range", Step::Period, ".",
            texts(
                {{F::X, "1e308"}, {F::K, "1.7976931348623157"}, {F::Tt, "1.79769313486231e+308"}}),
            "T = x·k = 1e308·1.7976931348623157 = 1.79769313486231e+308");
    }
    void formulaLines() {
        QFETCH(Step, step);
        QFETCH(QString, separator);
        QFETCH(Texts, seen);
        QFETCH(QString, line);
        QCOMPARE(formulaTexts::formula(step, NumberFormat{separator.toStdString()}, seen), line);
    }
};

// Building the lines needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(FormulaTextsTest)
#include "FormulaTextsTest.moc"
