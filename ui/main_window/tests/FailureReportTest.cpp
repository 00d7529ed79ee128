// A failure names the field or the quantity, and afterwards the field to mend has the
// keyboard focus with its text selected.

#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Used by theCurvesTIsWrittenInTheLocale alone; the other tests here build their window with
// commaFormat.
const NumberFormat pointFormat{"."};

// Types `edits` (pairs of a field's name and its text) into the window, clicks the
// button and expects one message and the focus, with the text selected, on `mended`.
void failAndCheck(MainWindow& window, const QStringList& edits, const char* buttonName,
                  const QString& message, const QString& mended) {
    // Stopping at i + 1 keeps a name without its text from being read past the end. {"x", "1e200",
    // "k", "1e200"} sets x at i = 0 and k at i = 2.
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
        window.findChild<QLineEdit*>(edits[i])->setText(edits[i + 1]);
    // The focus starts elsewhere, on a field that the failure does not name.
    field(window, "tt")->setFocus();
    // Must exist before the click, since its texts are read right after the click returns.
    MessageBoxAnswerer answerer;
    clickVisible(button(window, buttonName));
    // Comparing whole lists fails on a missing message and on a second one alike. A failed check
    // leaves only this helper, not the test that called it, so callers keep it as their last
    // statement.
    QCOMPARE(answerer.texts, QStringList{message});

    auto* box = window.findChild<QLineEdit*>(mended);
    QVERIFY(box);
    // The window's own focus widget is known even while the window is inactive. hasFocus() also
    // needs the window to be active, which may come back a little after the message box closes,
    // hence the retry on the next check.
    QCOMPARE(window.focusWidget(), box);
    QTRY_VERIFY(box->hasFocus());
    // An empty field would have an empty selection too, and the comparison below would pass
    // without anything being selected.
    QVERIFY(!box->text().isEmpty());
    QCOMPARE(box->selectedText(), box->text());
    QVERIFY(window.isVisible());
}

} // namespace

class FailureReportTest : public QObject {
    Q_OBJECT

private slots:
    // The button decides which fields are read: x, k, a, at and ind belong to the calculation, q0,
    // b, w and f0 to the plot. The label must match the window's caption letter for letter,
    // without its final colon.
    void aTextThatIsNotANumberNamesItsField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        const char* const calculate = "Комманда3";
        const char* const plot = "Комманда1";
        QTest::newRow("x") << "x"
                           << "2 м" << calculate << "Среднее раcстояние x (м)";
        QTest::newRow("k") << "k"
                           << "три" << calculate << "Длительность разверстки k";
        // Two separators in one text; each part would be a number by itself.
        QTest::newRow("A(t)") << "a"
                              << "4,0,1" << calculate << "Амплитуда A(t)";
        // The second character is the letter O, not a zero.
        QTest::newRow("A(t+T)") << "at"
                                << "1O" << calculate << "Амплитуда A(t+T)";
        QTest::newRow("L") << "ind"
                           << "L" << calculate << "Индуктивность L";
        QTest::newRow("q0") << "q0"
                            << "1,5 Кл" << plot << "Максимальный зарыд (q0)";
        QTest::newRow("b") << "b"
                           << "e" << plot << "Коэфициент затухания (b)";
        QTest::newRow("w") << "w"
                           << "-" << plot << "Круговая частота затух. кол. (w)";
        QTest::newRow("f0") << "f0"
                            << "pi" << plot << "Начальная фаза (f0)";
    }
    void aTextThatIsNotANumberNamesItsField() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, label);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The temporary behind qUtf8Printable lives until the end of the whole call, so the
        // pointer stays valid inside failAndCheck.
        failAndCheck(window, {name, text}, qUtf8Printable(button),
                     "Ошибка вычисления: «" + label + "»: в поле записано не число.", name);
    }

    // 1e400 is well formed but above the largest double, about 1.8e308, so it gets a message of
    // its own and not the one for text that is no number.
    void aNumberBeyondTheRangeNamesItsField() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        failAndCheck(window, {"k", "1e400"}, "Комманда3",
                     "Ошибка вычисления: «Длительность разверстки k»: в поле записано число "
                     "вне допустимого диапазона.",
                     "k");
    }

    void anArithmeticFailureNamesTheQuantityAndFocusesItsInput_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mended");
        const QString calculate = "Комманда3";
        // Each field is in range by itself; only their product, 1e400, is too large for a double.
        // Both are edited, yet the focus goes to x.
        QTest::newRow("T overflows") << QStringList{"x", "1e200", "k", "1e200"} << calculate
                                     << "Ошибка вычисления Τ: переполнение."
                                     << "x";
        QTest::newRow("A(t+T) zero")
            << QStringList{"at", "0"} << calculate << "Ошибка вычисления λ: деление на ноль."
            << "at";
        // λ is the logarithm of A(t) / A(t+T): here 0 / 10 = 0, which has no logarithm. In the row
        // above the division itself fails first.
        QTest::newRow("A(t) zero") << QStringList{"a", "0"} << calculate
                                   << "Ошибка вычисления λ: недопустимый аргумент функции."
                                   << "a";
        // T = 2 * 0 = 0 is a valid result, and so is λ; the failure comes when λ is divided by T.
        // The focus goes to x although k was the field edited.
        QTest::newRow("T zero") << QStringList{"k", "0"} << calculate
                                << "Ошибка вычисления β: деление на ноль."
                                << "x";
        QTest::newRow("L zero") << QStringList{"ind", "0"} << calculate
                                << "Ошибка вычисления C: деление на ноль."
                                << "ind";
        // By the figures of the next row the charge may reach about 1.5 e^81.41 = 3.4e35, so 1e36
        // fails at the first t. That t has no decimal separator and reads the same in either
        // format.
        QTest::newRow("the charge beyond the range at once")
            << QStringList{"q0", "1e36"} << "Комманда1"
            << "Ошибка вычисления кривой при t = 1e-05: переполнение."
            << "q0";
        // 1.5 e^(200 t) passes the float range of the point's twips after t = 0.40705.
        QTest::newRow("a negative damping grows the charge")
            << QStringList{"b", "-200"} << "Комманда1"
            << "Ошибка вычисления кривой при t = 0,40801: переполнение."
            << "b";
    }
    void anArithmeticFailureNamesTheQuantityAndFocusesItsInput() {
        QFETCH(QStringList, edits);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QString, mended);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        failAndCheck(window, edits, qUtf8Printable(button), message, mended);
    }

    // The same failure as the last row above, with a point in t instead of a comma.
    void theCurvesTIsWrittenInTheLocale() {
        MainWindow window(pointFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        failAndCheck(window, {"b", "-200"}, "Комманда1",
                     "Ошибка вычисления кривой при t = 0.40801: переполнение.", "b");
    }
};

// The class is declared in a .cpp file, so its generated moc code has to be included here for the
// Q_OBJECT class to link.
QTEST_MAIN(FailureReportTest)
#include "FailureReportTest.moc"
