/*
 * Checks the main window from the outside, as a user or a screen reader meets it: its first look,
 * menus, keyboard handling, the calculation with its failure messages, and closing. Each test
 * builds its own MainWindow with the decimal-comma format, finds controls by object name, drives
 * them with simulated keys or clicks, and compares the texts, focus or signal counts that result.
 * No state passes between tests. Tests that depend on keyboard focus first wait until the window
 * is active, since focus is only dependable from then on.
 */
#include "MainWindow.h"
#include "CommandEntry.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The expected tab order, first to last: three buttons, then thirteen text boxes. The Enter test
// also draws its rows from this list, so a control added here is tested there too if its name
// starts with a lower-case letter.
const char* const focusOrder[] = {"Комманда1", "Комманда2", "Комманда3", "f0", "w",     "b",
                                  "q0",        "ind",       "tt",        "l",  "betta", "c",
                                  "at",        "a",         "k",         "x"};

// With nothing focused this gives an empty string, so a comparison fails with a readable message
// instead of dereferencing null.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Alt and the letter of a Cyrillic access key.
void pressAccessKey(QWidget& window, QChar letter) {
    // For letters outside Latin-1 Qt uses the upper-case Unicode value as the key code, so п
    // (U+043F) has to be sent as П (U+041F). The text of the event keeps the letter as it was
    // passed in.
    const auto key = Qt::Key(letter.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, &window, key, QString(letter), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, &window, key, QString(letter), Qt::AltModifier);
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table for the slot of the same name without the suffix, which then runs once per row; QFETCH
// reads a column by the exact name given to addColumn.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsItsInitialTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The decimal commas belong to commaFormat, with which the windows are built. The
        // calculation tests below rely on these starting values, so a changed default changes
        // their expected results too.
        const std::pair<const char*, const char*> rows[] = {
            {"q0", "1,5"}, {"b", "0,9"},   {"w", "5"}, {"f0", "10"}, {"ind", "4"},
            {"x", "2"},    {"k", "3"},     {"a", "4"}, {"at", "10"}, {"tt", "0"},
            {"l", "0"},    {"betta", "0"}, {"c", "0"},
        };
        for (const auto& [name, text] : rows)
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(text);
    }
    void showsItsInitialTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindow window(commaFormat);
        auto* box = window.findChild<QLineEdit*>(name);
        // QVERIFY leaves the test when it fails, so a misspelt or missing name is reported here
        // and the null pointer is not used below.
        QVERIFY(box);
        QCOMPARE(box->text(), text);
    }

    void startsWithAnEmptyPlotOfTheGivenSize() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), QString("Форма1"));
        QCOMPARE(window.windowTitle(), QString("Изучение затухающих электромагнитных колебаний"));
        auto* surface = window.findChild<PlotSurface*>();
        QCOMPARE(window.centralWidget(), surface);
        QCOMPARE(surface->size(), QSize(593, 415));
        // Equal minimum and maximum sizes mean that the window cannot be resized; the hints below
        // match this by offering minimize but not maximize.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Nothing may be plotted until the user asks for it, even though the boxes already hold
        // usable values.
        QVERIFY(drawnPixels(surface->points()).empty());
        QVERIFY(window.findChild<QWidget*>("Строка1"));
        QVERIFY(window.findChild<QWidget*>("Строка2"));
    }

    void greekCaptionsAreShownDirectly() {
        MainWindow window(commaFormat);
        // The captions must hold real Greek letters, not Latin ones meant for a symbol font. The
        // comparison is exact, down to the trailing space that λ and β have and the first caption
        // lacks.
        QCOMPARE(window.findChild<QLabel*>("Метка16")->text(), QString("Τ ="));
        QCOMPARE(window.findChild<QLabel*>("Метка13")->text(), QString("λ = "));
        QCOMPARE(window.findChild<QLabel*>("Метка15")->text(), QString("β = "));
    }

    // Sharp when stretched on dense screens: the SVG's picture at four times the size shown.
    void arrowheadsShowTheirSvgsAtFourTimesTheirSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("svg");
        QTest::newRow("q axis") << "Изображение1"
                                << ":/arrow-up.svg";
        QTest::newRow("t axis") << "Изображение2"
                                << ":/arrow-right.svg";
    }
    void arrowheadsShowTheirSvgsAtFourTimesTheirSize() {
        QFETCH(QString, name);
        QFETCH(QString, svg);
        MainWindow window(commaFormat);
        auto* label = window.findChild<QLabel*>(name);
        QVERIFY(label);
        // The label scales its oversized pixmap down to its own size; without this setting it
        // would show only a part of the picture.
        QVERIFY(label->hasScaledContents());
        // For example, a label of 8 by 12 calls for a picture of 32 by 48.
        QImage expected(label->size() * 4, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so without the fill the pixels that the SVG
        // leaves untouched would be random and the comparison would fail.
        expected.fill(Qt::transparent);
        QSvgRenderer renderer(svg);
        QPainter painter(&expected);
        renderer.render(&painter);
        painter.end();
        // Images of different formats do not compare equal even when they look alike, so the
        // label's picture is first brought to the format of the expected one. The sizes are
        // compared separately to give a clearer failure.
        const QImage shown = label->pixmap().toImage().convertToFormat(expected.format());
        QCOMPARE(shown.size(), expected.size());
        QVERIFY(shown == expected);
    }

    void menusHoldTheirItemsInOrder() {
        MainWindow window(commaFormat);
        const QList<QAction*> menus = window.menuBar()->actions();
        // A failed QCOMPARE returns from the test, so the indexing below is reached only with
        // exactly three menus.
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->menu()->objectName(), QString("примеры"));
        QCOMPARE(menus[0]->text(), QString("При&меры"));
        QCOMPARE(menus[1]->menu()->objectName(), QString("правка"));
        QCOMPARE(menus[1]->text(), QString("Пра&вка"));
        QCOMPARE(menus[2]->menu()->objectName(), QString("help"));
        QCOMPARE(menus[2]->text(), QString("&?"));
        QStringList items;
        // Name and text are joined into one string, so a single list comparison covers both of
        // them and the order. The ampersands stay in, which pins the access keys as well.
        for (QAction* item : menus[0]->menu()->actions())
            items << item->objectName() + " " + item->text();
        QCOMPARE(items,
                 QStringList({"апериод &Апериодический процесс", "слабоезат &Слабое затухание",
                              "нормальн &Нормальное затухание"}));
        items.clear();
        for (QAction* item : menus[1]->menu()->actions())
            items << item->objectName() + " " + item->text();
        QCOMPARE(items, QStringList({"копироватьГрафик Копировать &график",
                                     "копироватьРасчёт Копировать &расчёт",
                                     "журналИзмерений &Журнал измерений",
                                     "открытьОсциллограмму &Осциллограмма…"}));
        // The guide first, About last as in the seed's menu.
        items.clear();
        // A separator has no text of its own to compare, so a dash stands in for it and its
        // position is checked with the rest.
        for (QAction* item : menus[2]->menu()->actions())
            items << (item->isSeparator() ? "—" : item->objectName() + " " + item->text());
        QCOMPARE(items, QStringList({"справка &Справка", "—", "about &О программе..."}));
    }

    void focusStartsOnPlotAndTabsInTheGivenOrder() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The first entry is where focus lands when the window opens, before any key. Sixteen Tabs
        // then make seventeen names, the last of them the first button again.
        QStringList visited{focusName()};
        for (std::size_t i = 0; i < std::size(focusOrder); ++i) {
            // The focused widget is looked up anew on every pass, because each Tab has to go to
            // the control that the previous one reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        QStringList expected;
        for (const char* name : focusOrder)
            expected << QString::fromUtf8(name);
        expected << "Комманда1"; // Tab from x wraps round
        QCOMPARE(visited, expected);

        // One step back from the first button crosses the same wrap in the other direction.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusName(), QString("x"));
    }

    void enterInAnyTextBoxClicksPlot_data() {
        QTest::addColumn<QString>("name");
        // The case of the first letter tells the boxes from the buttons: the button names start
        // with a capital К, the box names with a small Latin letter. Thirteen rows remain, among
        // them the result fields tt, l, betta and c.
        for (const char* name : focusOrder)
            if (QString(name).front().isLower())
                QTest::newRow(name) << QString::fromUtf8(name);
    }
    void enterInAnyTextBoxClicksPlot() {
        QFETCH(QString, name);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy plotClicks(button(window, "Комманда1"), &QAbstractButton::clicked);
        auto* box = window.findChild<QLineEdit*>(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // Exactly one click: a box that handled Return and also passed it on to a default button
        // would plot twice. There is no wait before this check, so the press must be handled by
        // the time keyClick returns.
        QCOMPARE(plotClicks.count(), 1);
        QVERIFY(!drawnPixels(window.findChild<PlotSurface*>()->points()).empty());
    }

    void enterOnAFocusedButtonPressesIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        for (const char* name : {"Комманда1", "Комманда2", "Комманда3"}) {
            // Return is the main key and Enter the one on the keypad. Qt gives them different
            // codes, so a handler for one does not cover the other.
            QTest::newRow(qUtf8Printable(QString("Return on ") + name))
                << QString::fromUtf8(name) << int(Qt::Key_Return);
            QTest::newRow(qUtf8Printable(QString("Enter on ") + name))
                << QString::fromUtf8(name) << int(Qt::Key_Enter);
        }
    }
    void enterOnAFocusedButtonPressesIt() {
        QFETCH(QString, name);
        QFETCH(int, key);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // All three buttons are watched, not just the focused one. The spies are held by pointer
        // because a QSignalSpy cannot be copied into the map.
        std::map<QString, std::unique_ptr<QSignalSpy>> clicks;
        for (const char* each : {"Комманда1", "Комманда2", "Комманда3"})
            clicks[QString::fromUtf8(each)] =
                std::make_unique<QSignalSpy>(button(window, each), &QAbstractButton::clicked);
        QAbstractButton* focused = window.findChild<QAbstractButton*>(name);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
        QTest::keyClick(focused, Qt::Key(key));
        // With focus on Комманда2, say, the counts must be 0, 1, 0: Enter, which clicks Комманда1
        // from a text box, must not do so from another button.
        for (const auto& [each, spy] : clicks)
            QCOMPARE(spy->count(), each == name ? 1 : 0);
    }

    void accessKeysClickTheirButtons_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("name");
        QTest::newRow("Alt+П") << "п"
                               << "Комманда1";
        QTest::newRow("Alt+Д") << "д"
                               << "Комманда3";
    }
    void accessKeysClickTheirButtons() {
        QFETCH(QString, letter);
        QFETCH(QString, name);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicks(window.findChild<QAbstractButton*>(name), &QAbstractButton::clicked);
        pressAccessKey(window, letter.front());
        // A button's shortcut animates the click, and clicked follows only after a short delay, so
        // the count is polled instead of read at once.
        QTRY_COMPARE(clicks.count(), 1);
    }

    void aFrameKeyFocusesTheNextControlInTabOrder() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field(window, "q0")->setFocus(); // a frame's own focus memory must not matter
        // This is the Cyrillic р, not the Latin p that looks the same; the two have different key
        // codes.
        pressAccessKey(window, QChar(u'р'));
        QCOMPARE(focusName(), QString("f0"));
    }

    void resultFieldsRejectTypingButTakeFocus_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"tt", "l", "betta", "c"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void resultFieldsRejectTypingButTakeFocus() {
        QFETCH(QString, name);
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* box = window.findChild<QLineEdit*>(name);
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);
        // The typed digits must leave the initial "0" as it is, while the selection below must
        // still work so that a result can be copied.
        QTest::keyClicks(box, "12");
        QCOMPARE(box->text(), QString("0"));
        box->selectAll();
        QCOMPARE(box->selectedText(), QString("0"));
    }

    void screenReadersHearCaptionsWithoutAmpersands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        // A box is announced by its caption, not its contents: q0 must answer with the caption
        // below and not with "1,5". The spoken texts must match to the letter, colons and trailing
        // spaces included.
        const std::pair<const char*, const char*> rows[] = {
            {"q0", "Максимальный зарыд (q0):"},
            {"b", "Коэфициент затухания (b):"},
            {"w", "Круговая частота затух. кол. (w):"},
            {"f0", "Начальная фаза (f0):"},
            {"ind", "Индуктивность L:"},
            {"x", "Среднее раcстояние x (м):"},
            {"k", "Длительность разверстки k:"},
            {"a", "Амплитуда A(t):"},
            {"at", "Амплитуда A(t+T):"},
            {"tt", "Τ ="},
            {"l", "λ = "},
            {"betta", "β = "},
            {"c", "C = "},
            {"Комманда1", "Построить"},
            {"Комманда2", "Очистить"},
            {"Комманда3", "Подсчитать ---->"},
        };
        for (const auto& [name, spoken] : rows)
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(spoken);
    }
    void screenReadersHearCaptionsWithoutAmpersands() {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        MainWindow window(commaFormat);
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(name));
        QVERIFY(control);
        QCOMPARE(control->text(QAccessible::Name), spoken);
    }

    void menuItemsAreAnnouncedWithoutAmpersands() {
        MainWindow window(commaFormat);
        QAccessibleInterface* menu =
            QAccessible::queryAccessibleInterface(window.findChild<QMenu*>("примеры"));
        QVERIFY(menu);
        QStringList names;
        // The menu is never opened here, so its items must be available to a screen reader while
        // it is hidden.
        for (int i = 0; i < menu->childCount(); ++i)
            names << menu->child(i)->text(QAccessible::Name);
        QCOMPARE(names, QStringList({"Апериодический процесс", "Слабое затухание",
                                     "Нормальное затухание"}));
    }

    void calculateWritesTheFourResults() {
        MainWindow window(commaFormat);
        window.show();
        clickVisible(button(window, "Комманда3"));
        // The expected values follow from the initial texts: λ = ln(4 / 10) = -0,916290731874155
        // from the two amplitudes, and β = λ / 6 = -0,152715121979026 with the period 6 of the
        // first field.
        QCOMPARE(field(window, "tt")->text(), QString("6"));
        QCOMPARE(field(window, "l")->text(), QString("-0,916290731874155"));
        QCOMPARE(field(window, "betta")->text(), QString("-0,152715121979026"));
        // C = 1 / (L ((2 pi / T)^2 + beta^2)) with the constant 6.283184 for 2 pi.
        const double beta = -0.152715121979026;
        // The 4.0 is the initial inductance from ind. The bracket is about 1.0966 + 0.0233 =
        // 1.1199, so C comes to about 0.2232.
        const double c = 1.0 / (4.0 * (std::pow(6.283184 / 6.0, 2) + beta * beta));
        QCOMPARE(field(window, "c")->text().replace(',', '.').toDouble(), c);
        // The results are wider than their boxes: each shows its beginning.
        for (const char* name : {"tt", "l", "betta", "c"})
            QCOMPARE(field(window, name)->cursorPosition(), 0);

        // A second calculation must repeat the first exactly, which shows that the written results
        // do not feed back into the input.
        const QStringList first{field(window, "tt")->text(), field(window, "l")->text(),
                                field(window, "betta")->text(), field(window, "c")->text()};
        clickVisible(button(window, "Комманда3"));
        const QStringList second{field(window, "tt")->text(), field(window, "l")->text(),
                                 field(window, "betta")->text(), field(window, "c")->text()};
        QCOMPARE(second, first);
    }

    // The results are written in the order tt, l, betta, c, and a failure stops the sequence:
    // fields before it hold new values, those after it keep their initial "0".
    void aFailedCalculationIsReportedAndKeepsItsPartialWrites_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("results"); // tt, l, betta, c afterwards
        const QString lambda = "-0,916290731874155";
        const QString beta = "-0,152715121979026";
        // The empty x stops the calculation before the first result, so all four fields stay at
        // "0".
        QTest::newRow("x not a number")
            << "x"
            << ""
            << "Ошибка вычисления: «Среднее раcстояние x (м)»: в поле записано не число."
            << QStringList{"0", "0", "0", "0"};
        // The period 6 is already written when 4 / 0 fails.
        QTest::newRow("A(t+T) zero")
            << "at"
            << "0"
            << "Ошибка вычисления λ: деление на ноль." << QStringList{"6", "0", "0", "0"};
        // Here the division succeeds with 0 / 10 = 0, and it is the logarithm of 0 that fails;
        // hence the different message for the same result field.
        QTest::newRow("A(t) zero") << "a"
                                   << "0"
                                   << "Ошибка вычисления λ: недопустимый аргумент функции."
                                   << QStringList{"6", "0", "0", "0"};
        // The inductance is needed only for C, so the three results before it are already in
        // place.
        QTest::newRow("L not a number") << "ind"
                                        << "L"
                                        << "Ошибка вычисления: «Индуктивность L»: в поле "
                                           "записано не число."
                                        << QStringList{"6", lambda, beta, "0"};
    }
    void aFailedCalculationIsReportedAndKeepsItsPartialWrites() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QStringList, results);
        MainWindow window(commaFormat);
        window.show();
        window.findChild<QLineEdit*>(name)->setText(text);
        // It must exist before the click: a message box runs its own event loop, and the click
        // would not return until the box is answered.
        MessageBoxAnswerer answerer;
        clickVisible(button(window, "Комманда3"));
        // Comparing with a list of one also rules out a second message for the same failure.
        QCOMPARE(answerer.texts, QStringList{message});
        const QStringList shown{field(window, "tt")->text(), field(window, "l")->text(),
                                field(window, "betta")->text(), field(window, "c")->text()};
        QCOMPARE(shown, results);
        QVERIFY(window.isVisible());
        // The rejected input stays in its box, so the user can correct it instead of typing it
        // again.
        QCOMPARE(window.findChild<QLineEdit*>(name)->text(), text);
    }

    void everyKindHasItsOwnMessage() {
        MainWindow window(commaFormat);
        const FailurePlaces places(window, commaFormat);
        using Kind = ComputationError::Kind;
        // These errors are built from a kind alone, with no field or result attached, so the
        // messages carry the general prefix and no place such as λ.
        const QStringList messages{places.message(ComputationError(Kind::NotANumber)),
                                   places.message(ComputationError(Kind::DivisionByZero)),
                                   places.message(ComputationError(Kind::Overflow)),
                                   places.message(ComputationError(Kind::InvalidArgument))};
        // Equal messages would collapse in the set, so a size of 4 means that no two kinds share a
        // text.
        QCOMPARE(QSet<QString>(messages.begin(), messages.end()).size(), 4);
        for (const QString& message : messages)
            QVERIFY(message.startsWith("Ошибка вычисления: "));
    }

    void closingEndsTheEventLoopWithExitCodeZero() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The zero-interval timer fires only once exec() is running. Closing the window directly
        // before exec() would leave the loop with no close to end it.
        QTimer::singleShot(0, &window, &QWidget::close);
        QTimer hang; // a close that does not end the loop fails instead of hanging
        // The exit code 1 makes the comparison with 0 below fail after twenty seconds.
        hang.callOnTimeout([] { QCoreApplication::exit(1); });
        hang.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }
};

// The macro supplies main with a QApplication, which the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
