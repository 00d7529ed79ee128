// Start-up in the user's environment, built the way the program builds its window: the
// number format of the system locale and the faces the machine has. CTest runs this once per
// environment and names the decimal separator the results must carry there
// (EXPECTED_SEPARATOR), whether the locale is meant to be one the machine lacks
// (EXPECT_LOCALE_MISSING) and which fonts it hides (FONTS_HIDDEN: liberation or all).

#include "LocaleNumberFormat.h"
#include "MainWindow.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <clocale>

namespace {

// Some pixel of the label's picture differs from its first one: its text is drawn.
bool showsText(QLabel* label) {
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void startsParsesItsTextsAndWritesTheLocalesSeparator() {
        const QString separator = qEnvironmentVariable("EXPECTED_SEPARATOR");
        QVERIFY(!separator.isEmpty());
        if (qEnvironmentVariableIsSet("EXPECT_LOCALE_MISSING"))
            qInfo("the C library %s the locale %s",
                  std::setlocale(LC_ALL, nullptr) == QByteArray("C") ? "lacks" : "has",
                  qPrintable(qEnvironmentVariable("LANG")));
        MainWindow window(numberFormatOf(QLocale::system()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MessageBoxAnswerer answerer;

        clickVisible(button(window, "Комманда3"));
        QCOMPARE(field(window, "tt")->text(), QString("6"));
        QCOMPARE(field(window, "l")->text(), "-0" + separator + "916290731874155");
        QCOMPARE(field(window, "betta")->text(), "-0" + separator + "152715121979026");
        // The initial texts are written with a comma; they parse here too.
        clickVisible(button(window, "Комманда1"));
        QCOMPARE(drawnPixels(window.findChild<PlotSurface*>()->points()),
                 expectedPlot(initialParameters));
        window.findChild<QAction*>("слабоезат")->trigger();
        QCOMPARE(field(window, "q0")->text(), "1" + separator + "5");
        QCOMPARE(field(window, "b")->text(), "0" + separator + "02");
        QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join('\n')));

        QTimer::singleShot(0, &window, &QWidget::close);
        QTimer hang; // a close that does not end the loop fails instead of hanging
        hang.callOnTimeout([] { QCoreApplication::exit(1); });
        hang.start(20000);
        QCOMPARE(QApplication::exec(), 0);
    }

    void captionsFallBackToTheFontsThereAre() {
        const QString hidden = qEnvironmentVariable("FONTS_HIDDEN");
        if (hidden.isEmpty())
            QSKIP("this environment keeps the machine's fonts");
        MainWindow window(numberFormatOf(QLocale::system()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Times New Roman, Symbol, MS Sans Serif and Arial, each with its substitutes.
        for (const char* name : {"Метка9", "Метка16", "Метка8", "Метка14", "Метка4"}) {
            auto* label = window.findChild<QLabel*>(QString::fromUtf8(name));
            QVERIFY(label);
            const QString family = QFontInfo(label->font()).family();
            QVERIFY2(!family.startsWith("Liberation"), qPrintable(family));
            if (hidden == "liberation")
                QVERIFY2(showsText(label), name);
        }
        clickVisible(button(window, "Комманда1"));
        QCOMPARE(drawnPixels(window.findChild<PlotSurface*>()->points()),
                 expectedPlot(initialParameters));
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
