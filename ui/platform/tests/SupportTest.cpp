/*
 * Checks the rounding of twips to logical pixels, row by row from a data table, and the decimal
 * separator taken from three locales.
 */
#include "LocaleNumberFormat.h"
#include "Twips.h"

#include <QLocale>
#include <QTest>

class SupportTest : public QObject {
    Q_OBJECT

private slots:
    void twipsRoundToTheNearestPixel_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("just under half") << 7 << 0;
        // With 15 twips to a pixel no whole value lies exactly halfway: (8 + 7) / 15 gives 1,
        // while (7 + 7) / 15 gives 0.
        QTest::newRow("half rounds up") << 8 << 1;
        QTest::newRow("client width") << 8895 << 593;
        QTest::newRow("client height") << 6225 << 415;
        // Negative values round by magnitude: -((8 + 7) / 15) = -1.
        QTest::newRow("negative") << -8 << -1;
    }
    void twipsRoundToTheNearestPixel() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(twips::toPixels(twips), pixels);
    }

    void localeGivesItsDecimalSeparator() {
        QCOMPARE(numberFormatOf(QLocale(QLocale::Russian)).decimalSeparator, std::string(","));
        QCOMPARE(numberFormatOf(QLocale(QLocale::English)).decimalSeparator, std::string("."));
        QCOMPARE(numberFormatOf(QLocale::c()).decimalSeparator, std::string("."));
    }
};

QTEST_MAIN(SupportTest)
#include "SupportTest.moc"
