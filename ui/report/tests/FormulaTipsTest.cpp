// The formula of each result over its label and field, and what each plot parameter does
// over its label and field: the tooltip, What's This and the accessible description
// before and after a Calculate, after a failing one, and from the keyboard (Ctrl+F1 and
// Shift+F1 on the focused field).

#include "FormulaTexts.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <utility>

namespace {

// Drives a real MainWindow and reads back the help texts it attaches to its controls, comparing
// them with lists written out here in the order of `results`. A table of expected strings feeds
// each data-driven case; the case builds a fresh window, clicks Calculate where it needs to, and
// collects the texts through shownFormulas or sharedText. The later cases send a help event or a
// key press and look at the popup that opens. Fields and windows do not carry over between cases,
// but the tooltip belongs to the whole application, so it is cleared before being tested.
const NumberFormat pointFormat{"."};

// Each result's field and the label that names it, in the order T, λ, β, C.
constexpr std::pair<const char*, const char*> results[] = {
    {"tt", "Метка16"}, {"l", "Метка13"}, {"betta", "Метка15"}, {"c", "Метка14"}};

QStringList utf8(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Entries run parallel to `results`, so index 1 is λ here and in the three lists below. The
// decimal separator shows in C alone, the one formula with a fractional constant.
const QStringList commaAlone = utf8(
    {"T = x·k", "λ = ln(A(t) / A(t+T))", "β = λ / T", "C = 1 / (L·((6,283184 / T)² + (λ / T)²))"});
const QStringList pointAlone = utf8(
    {"T = x·k", "λ = ln(A(t) / A(t+T))", "β = λ / T", "C = 1 / (L·((6.283184 / T)² + (λ / T)²))"});

// The window's starting inputs are x = 2, k = 3, A(t) = 4, A(t+T) = 10 and L = 4. An earlier
// result is put into a later formula with its full digits, while the formula's own result has
// three: λ ends as −0,916 but enters β as −0,916290731874155, and −0,916290731874155 / 6 gives
// −0,153.
const QStringList commaInitial =
    utf8({"T = x·k = 2·3 = 6", "λ = ln(A(t) / A(t+T)) = ln(4 / 10) = −0,916",
          "β = λ / T = −0,916290731874155 / 6 = −0,153",
          "C = 1 / (L·((6,283184 / T)² + (λ / T)²)) = "
          "1 / (4·((6,283184 / 6)² + (−0,916290731874155 / 6)²)) = 0,223"});
const QStringList pointInitial =
    utf8({"T = x·k = 2·3 = 6", "λ = ln(A(t) / A(t+T)) = ln(4 / 10) = −0.916",
          "β = λ / T = −0.916290731874155 / 6 = −0.153",
          "C = 1 / (L·((6.283184 / T)² + (λ / T)²)) = "
          "1 / (4·((6.283184 / 6)² + (−0.916290731874155 / 6)²)) = 0.223"});

// A control without an accessible interface yields an empty string, which sharedText then reports
// as a difference if the tooltip has text.
QString description(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

// Where a control's tooltip, What's This and accessible description differ, a line naming
// it; otherwise the text they share.
QString sharedText(QWidget* control) {
    const QString text = control->toolTip();
    // The mismatch is returned as text rather than asserted, so the caller's comparison fails and
    // its output names the control.
    if (control->whatsThis() != text || description(control) != text)
        return "the three texts differ at " + control->objectName();
    return text;
}

// The texts over the results, T, λ, β, C; a label that says other than its field shows
// as a line of its own.
QStringList shownFormulas(QWidget& window) {
    QStringList shown;
    for (const auto& [box, label] : results) {
        const QString text = sharedText(field(window, box));
        shown << text;
        // A mismatch adds an entry, so the list grows past four and cannot equal an expected list.
        if (sharedText(window.findChild<QLabel*>(QString::fromUtf8(label))) != text)
            shown << QString("the label %1 differs").arg(QString::fromUtf8(label));
    }
    return shown;
}

void calculate(MainWindow& window) {
    clickVisible(button(window, "Комманда3"));
}

// Takes down a tooltip that an earlier case left.
void hideToolTip() {
    // Qt may take a tooltip down after a short delay, so the check polls instead of looking once.
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
}

} // namespace

class FormulaTipsTest : public QObject {
    Q_OBJECT

private slots:
    void eachResultShowsItsFormulaThenItsValues_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("alone");
        QTest::addColumn<QStringList>("initial");
        QTest::newRow("comma locale") << "," << commaAlone << commaInitial;
        QTest::newRow("point locale") << "." << pointAlone << pointInitial;
    }
    // Follows one window through four states: before a Calculate, after it, after edits without a
    // Calculate, and after a second Calculate that takes up those edits.
    void eachResultShowsItsFormulaThenItsValues() {
        QFETCH(QString, separator);
        QFETCH(QStringList, alone);
        QFETCH(QStringList, initial);
        MainWindow window(NumberFormat{separator.toStdString()});
        window.show();
        QCOMPARE(shownFormulas(window), alone);

        calculate(window);
        QCOMPARE(shownFormulas(window), initial);

        // The values are those put into the formulas, not what the fields hold since.
        field(window, "x")->setText("5");
        field(window, "at")->setText("8");
        QCOMPARE(shownFormulas(window), initial);

        calculate(window);
        const QStringList shown = shownFormulas(window);
        // Guards the indexing below and also fails if a label differed from its field, since that
        // adds a line.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0], QString("T = x·k = 5·3 = 15"));
        // With A(t+T) now 8, ln(4 / 8) is −0.693; the separator is spliced in so that one line
        // serves both locales.
        QCOMPARE(shown[1], "λ = ln(A(t) / A(t+T)) = ln(4 / 8) = −0" + separator + "693");
    }

    // The steps run in the order T, λ, β, C. The step that fails and those after it show the bare
    // formula; those before it keep their values.
    void aFailingCalculateShowsValuesOnlyWhereItsStepsRan_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("formulas");
        QTest::newRow("x not a number") << "x"
                                        << "" << commaAlone;
        QTest::newRow("A(t+T) zero")
            << "at"
            << "0" << QStringList{commaInitial[0], commaAlone[1], commaAlone[2], commaAlone[3]};
        // A zero T is itself a valid result, and λ does not use T, so both show values; β is the
        // first to divide by it.
        QTest::newRow("T zero") << "k"
                                << "0"
                                << QStringList{"T = x·k = 2·0 = 0", commaInitial[1], commaAlone[2],
                                               commaAlone[3]};
        // L enters C alone, so the first three results are still worked out.
        QTest::newRow("L not a number")
            << "ind"
            << "L" << QStringList{commaInitial[0], commaInitial[1], commaInitial[2], commaAlone[3]};
    }
    void aFailingCalculateShowsValuesOnlyWhereItsStepsRan() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QStringList, formulas);
        MainWindow window(commaFormat);
        window.show();
        // The results of a first, successful Calculate stay in the fields the failure does
        // not reach; their formulas no longer show its values.
        calculate(window);
        field(window, qUtf8Printable(name))->setText(text);
        // Set up before the click that fails, so that it is there when the message appears; one
        // message is expected per failure.
        MessageBoxAnswerer answerer;
        calculate(window);
        QCOMPARE(answerer.texts.size(), 1);
        QCOMPARE(shownFormulas(window), formulas);
    }

    void eachParameterSaysWhatItDoesInTheCurve_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        // Carried as an int and cast back to ParameterField in the test.
        QTest::addColumn<int>("parameter");
        QTest::newRow("q0") << "q0"
                            << "Метка4" << int(ParameterField::Q0);
        QTest::newRow("b") << "b"
                           << "Метка5" << int(ParameterField::B);
        QTest::newRow("w") << "w"
                           << "Метка6" << int(ParameterField::W);
        QTest::newRow("f0") << "f0"
                            << "Метка7" << int(ParameterField::F0);
    }
    void eachParameterSaysWhatItDoesInTheCurve() {
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(int, parameter);
        MainWindow window(commaFormat);
        window.show();
        const QString meaning = formulaTexts::parameterMeaning(ParameterField(parameter));
        const QStringList lines = meaning.split('\n');
        // The expected text comes from the program itself, so its form is checked first: three
        // lines, the curve's formula, then a line opening with the parameter's name. Without this,
        // a wrong text shared by both sides would pass.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("q(t) = q0·e^(−b·t)·cos(w·t + f0)"));
        QVERIFY2(lines[1].startsWith(box + " — "), qUtf8Printable(lines[1]));
        QCOMPARE(sharedText(window.findChild<QLabel*>(label)), meaning);
        QCOMPARE(sharedText(window.findChild<QLineEdit*>(box)), meaning);
        // A Calculate leaves them as they are.
        calculate(window);
        QCOMPARE(sharedText(window.findChild<QLabel*>(label)), meaning);
    }

    // The request the platform makes when the pointer rests on a control.
    void restingThePointerShowsTheTooltip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        // One index walks `results` and the formulas together, giving a row for the field and one
        // for its label with the same tip.
        for (qsizetype i = 0; i < commaInitial.size(); ++i) {
            QTest::newRow(results[i].first) << QString(results[i].first) << commaInitial[i];
            QTest::newRow(results[i].second) << QString(results[i].second) << commaInitial[i];
        }
        QTest::newRow("Метка6") << "Метка6" << formulaTexts::parameterMeaning(ParameterField::W);
    }
    void restingThePointerShowsTheTooltip() {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        calculate(window);
        hideToolTip();
        auto* control = window.findChild<QWidget*>(name);
        const QPoint middle = control->rect().center();
        // Sent directly, so the test need not wait out the hover delay; the event carries the
        // point in both the control's and the screen's coordinates.
        QHelpEvent request(QEvent::ToolTip, middle, control->mapToGlobal(middle));
        QApplication::sendEvent(control, &request);
        QCOMPARE(QToolTip::text(), tip);
        QVERIFY(QToolTip::isVisible());
    }

    void ctrlF1ShowsTheTooltipOfTheFocusedField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        for (qsizetype i = 0; i < commaInitial.size(); ++i)
            QTest::newRow(results[i].first) << QString(results[i].first) << commaInitial[i];
        QTest::newRow("q0") << "q0" << formulaTexts::parameterMeaning(ParameterField::Q0);
        // An empty tip means that no tooltip may appear at all.
        QTest::newRow("x, which has none") << "x" << QString();
    }
    void ctrlF1ShowsTheTooltipOfTheFocusedField() {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        calculate(window);
        hideToolTip();
        QLineEdit* box = field(window, qUtf8Printable(name));
        // Comes after the Calculate click, so the field has the focus whatever that click did to
        // it; the window must be active for the focus to take effect.
        box->setFocus();
        const QString before = box->text();
        QTest::keyClick(box, Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(QToolTip::text(), tip);
        QCOMPARE(QToolTip::isVisible(), !tip.isEmpty());
        // The shortcut must neither move the focus nor change what the field holds.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), before);
    }

    void shiftF1ShowsWhatsThisForTheFocusedField() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        calculate(window);
        QLineEdit* box = field(window, "l");
        box->setFocus();
        QCOMPARE(box->whatsThis(), commaInitial[1]);
        QTest::keyClick(box, Qt::Key_F1, Qt::ShiftModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        // The popup's class is private to Qt, so it is recognised by its meta-object name instead
        // of a cast.
        QCOMPARE(popup->metaObject()->className(), "QWhatsThat");
        popup->close();
        // The field keeps its full digits and an ASCII hyphen, unlike the formula text, which
        // writes a true minus sign.
        QCOMPARE(box->text(), QString("-0,916290731874155"));
    }
};

QTEST_MAIN(FormulaTipsTest)
#include "FormulaTipsTest.moc"
