// Qt's own texts: in Russian where the build embedded Qt's translation, whatever the
// locale, and in Qt's English where it did not, the program working the same either way.
// Built twice, with the translation (QT_TRANSLATION_EMBEDDED 1) and without it.

#include "QtTranslation.h"
#include "MainWindow.h"
#include "PlotSurface.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {

// The action texts of a text box's context menu, opened the way a right click opens it.
QStringList contextMenuTexts(QLineEdit* box) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    menu->close();
    return texts;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The interface is Russian whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(installQtTranslation(translator_), bool(QT_TRANSLATION_EMBEDDED));
    }

    void aTextBoxsContextMenuSpeaksTheLanguageOfTheBuild() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit* box = field(window, "q0");
        box->setFocus();
        const QStringList texts = contextMenuTexts(box);
        QVERIFY(texts.size() >= 7);
        const QRegularExpression cyrillic("[А-Яа-яЁё]");
        QStringList captions; // without the shortcut after the tab
        for (const QString& text : texts)
            captions << text.section('\t', 0, 0);
        for (const char* english :
             {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
            QCOMPARE(captions.contains(english), !QT_TRANSLATION_EMBEDDED);
        for (const QString& text : texts)
            QCOMPARE(text.contains(cyrillic), bool(QT_TRANSLATION_EMBEDDED));
    }

    void theProgramWorksEitherWay() {
        MainWindow window(commaFormat);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickVisible(button(window, "Комманда1"));
        QCOMPARE(drawnPixels(window.findChild<PlotSurface*>()->points()),
                 expectedPlot(initialParameters));
        clickVisible(button(window, "Комманда3"));
        QCOMPARE(field(window, "tt")->text(), QString("6"));
    }

private:
    QTranslator translator_;
};

QTEST_MAIN(QtTranslationTest)
#include "QtTranslationTest.moc"
