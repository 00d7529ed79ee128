// "Справка": opened by F1 and from "?", the guide's title and pictures shown, its links
// moving within it and back, F1 in a field opening that field's section, and a link to
// outside handed to the system's browser.

#include "HelpWindow.h"
#include "HelpBrowser.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdlib>

namespace {

// A null window gives a null browser, so a test can pass the result of openedHelp() straight in
// and check it afterwards.
HelpBrowser* browserOf(HelpWindow* help) {
    return help ? help->findChild<HelpBrowser*>("текстСправки") : nullptr;
}

// A hidden window counts as not opened, which lets a test tell a closed help window from one on
// screen although the object still exists.
HelpWindow* openedHelp(MainWindow& window) {
    auto* help = window.findChild<HelpWindow*>("справка");
    return help && help->isVisible() ? help : nullptr;
}

// The guide's title as its source writes it.
QString guideTitle() {
    QFile file(":/help/guide-ru.md");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops the line end, then the two characters of the heading mark go: "# Title" with
    // its line end becomes "Title". A guide that cannot be opened gives an empty string instead.
    return QString::fromUtf8(file.readLine()).trimmed().remove(0, 2);
}

// The links of the guide that lead to one of its own headings.
QStringList internalLinks(QTextDocument& document) {
    // Each target is listed once, in the order of the document, even when several fragments carry
    // it.
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (const QString href = part.fragment().charFormat().anchorHref();
                href.startsWith('#') && !links.contains(href))
                links << href;
    return links;
}

// The whole text of the heading has to match and the first match wins. Without one the block
// returned is invalid, which callers test with isValid().
QTextBlock headingNamed(QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text() == text)
            return block;
    return {};
}

// Whether the heading stands at the top of the view, or within it where the view cannot
// go further down.
bool atTop(HelpBrowser& browser, const QString& heading) {
    const QTextBlock block = headingNamed(*browser.document(), heading);
    if (!block.isValid())
        return false;
    // The layout gives the heading's place in the document's pixels, the same scale as the
    // vertical scroll bar, so the two can be compared directly.
    const int top = int(browser.document()->documentLayout()->blockBoundingRect(block).top());
    const QScrollBar& bar = *browser.verticalScrollBar();
    // The first heading is at the page's margin with the view at its start.
    const int wanted =
        top <= browser.document()->documentMargin() ? 0 : std::min(top, bar.maximum());
    // Two pixels are allowed for rounding. A heading at 1500 in a view that scrolls to 1200 at
    // most is wanted at 1200, so 1198 already passes.
    return std::abs(bar.value() - wanted) <= 2;
}

// Clicks the first occurrence of a link, scrolled into view.
void clickLink(HelpBrowser& browser, const QString& href) {
    QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            // The middle of the fragment is aimed at, so that the click falls inside the link and
            // not on its edge: a fragment at 10 of length 7 gives position 13.
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            // ensureCursorVisible() scrolls to the widget's own cursor, so that has to be set
            // first. cursorRect() is in viewport coordinates and is therefore asked for only after
            // the scrolling.
            browser.setTextCursor(cursor);
            browser.ensureCursorVisible();
            QTest::mouseClick(browser.viewport(), Qt::LeftButton, {},
                              browser.cursorRect(cursor).center());
            return;
        }
    }
    // QFAIL marks the running test as failed but returns only from this helper; the calling test
    // goes on with its next statement.
    QFAIL(qPrintable("no link to " + href));
}

// Takes the place of the system's browser. QDesktopServices calls its handler as a slot found by
// name, hence the QObject and the public slot taking a QUrl. Every call is kept, so a test sees
// how often it came as well as with what.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// Qt Test runs each private slot as a test of its own. Each one builds its own windows, so no
// scroll position, history or focus passes from one test to the next.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theHelpMenuHoldsTheGuideBeforeAbout() {
        MainWindow window(commaFormat);
        auto* help = window.findChild<QMenu*>("help");
        QVERIFY(help);
        // The actions come in the order of the menu, and the separator is one of them: two
        // commands make three items.
        const QList<QAction*> items = help->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->objectName(), QString("справка"));
        QCOMPARE(items[0]->text(), QString("&Справка"));
        QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2]->objectName(), QString("about"));
    }

    void opensByF1AndFromTheMenuAtTheBeginning() {
        MainWindow window(commaFormat);
        window.show();
        // A window's shortcut answers only while the window is active, so the key must not be sent
        // before that.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(!openedHelp(window));
        // An unreadable guide would give an empty title, which would match the first line of an
        // empty page below.
        QVERIFY(!guideTitle().isEmpty());
        // The focus on "Построить", as at the start: no field's section.
        QTest::keyClick(&window, Qt::Key_F1);
        HelpWindow* help = openedHelp(window);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QString("Справка"));
        HelpBrowser* browser = browserOf(help);
        QVERIFY(browser);
        QCOMPARE(browser->document()->begin().text(), guideTitle());
        QCOMPARE(browser->verticalScrollBar()->value(), 0);

        // Closed, the menu brings back the same window.
        help->close();
        QVERIFY(!openedHelp(window));
        window.findChild<QAction*>("справка")->trigger();
        // The same pointer shows that closing only hid the window; `browser`, taken before the
        // close, is still used after this.
        QCOMPARE(openedHelp(window), help);
        QCOMPARE(browser->document()->begin().text(), guideTitle());
    }

    // Collects the image names from the laid-out page, checking the width each is drawn at, then
    // loads each image through the document and compares it with the file in the resources.
    void showsEachPictureOfTheGuideWholeAndWithinThePage() {
        HelpWindow help;
        help.showSection({});
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        HelpBrowser* browser = browserOf(&help);
        QStringList names;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto part = block.begin(); !part.atEnd(); ++part)
                if (part.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat picture = part.fragment().charFormat().toImageFormat();
                    names << picture.name();
                    QVERIFY(picture.width() <= HelpBrowser::pictureWidth);
                }
        // With no names at all the loop below would pass without checking anything.
        QVERIFY(!names.isEmpty());
        QCOMPARE(names.first(), QString("screenshot.png"));
        for (const QString& name : names) {
            // As the page draws it: a broken picture is an empty one.
            const QVariant shown =
                browser->document()->resource(QTextDocument::ImageResource, QUrl(name));
            // The document may hold a picture as the bytes of its file or as a decoded image; both
            // end up as a QImage here.
            const QImage image = shown.typeId() == QMetaType::QByteArray
                                     ? QImage::fromData(shown.toByteArray())
                                     : qvariant_cast<QImage>(shown);
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Equal sizes show that the page keeps all the pixels of the file, while the width
            // checked above only limits how it is drawn.
            QCOMPARE(image.size(), QImageReader(":/help/" + name).size());
        }
    }

    void everyInternalLinkMovesToItsHeadingAndBack() {
        HelpWindow help;
        help.showSection({});
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        HelpBrowser& browser = *browserOf(&help);
        const QStringList links = internalLinks(*browser.document());
        // A lower bound, so that the loop cannot pass on a page that lost its links.
        QVERIFY(links.size() >= 10);
        auto* back = help.findChild<QPushButton*>("назад");
        QVERIFY(!back->isEnabled());
        for (const QString& link : links) {
            // Every link starts from the beginning of the guide, whatever place the previous one
            // ended at.
            help.showSection({});
            // The contents' link text is its heading's.
            QString heading;
            // Only the first fragment with this link names the heading; later links to the same
            // place may be worded differently.
            for (QTextBlock block = browser.document()->begin(); block.isValid();
                 block = block.next())
                for (auto part = block.begin(); !part.atEnd(); ++part)
                    if (heading.isEmpty() && part.fragment().charFormat().anchorHref() == link)
                        heading = part.fragment().text();
            // Link text that matches no heading stops the test here, rather than in a wait for a
            // heading that does not exist.
            QVERIFY(headingNamed(*browser.document(), heading).isValid());
            clickLink(browser, link);
            QTRY_VERIFY2(atTop(browser, heading), qPrintable(heading));
            const int there = browser.verticalScrollBar()->value();
            QVERIFY(back->isEnabled());
            back->click();
            // Back has to move the view away from the heading, so each linked heading must lie far
            // enough down to scroll the page.
            QVERIFY(browser.verticalScrollBar()->value() != there);
        }
    }

    // Each case pairs a control's object name with the heading its F1 must lead to. One main
    // window serves all cases, so from the second on the help window is already open.
    void f1InAFieldOpensItsSection() {
        const std::pair<const char*, const char*> cases[] = {
            {"q0", "Параметры графика"},
            {"at", "Что измерить на осциллограмме"},
            {"c", "Результаты и формулы"},
            // Elsewhere, the beginning.
            {"Комманда3", "Затухающие колебания: справка для студента"},
        };
        MainWindow window(commaFormat);
        window.show();
        for (const auto& [control, heading] : cases) {
            // The help window of the previous case may have taken the activation. Focus and
            // shortcuts need an active window, so the main one is brought back before each key.
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto* focused = window.findChild<QWidget*>(control);
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_F1);
            HelpWindow* help = openedHelp(window);
            QVERIFY(help);
            QVERIFY(QTest::qWaitForWindowExposed(help));
            QTRY_VERIFY2(atTop(*browserOf(help), heading), heading);
        }
    }

    void aLinkToOutsideGoesToTheSystemsBrowser() {
        UrlCatcher catcher;
        // The handler has to be in place before the click, or the address would go to the real
        // browser.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        HelpBrowser browser;
        browser.setMarkdown("[кафедра](https://example.org/lab) и [раздел](#раздел)\n\n# Раздел\n");
        browser.resize(400, 200);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        clickLink(browser, "https://example.org/lab");
        // Handlers are registered for the whole program, while `catcher` lives only to the end of
        // this test.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://example.org/lab")});
        // A page set from Markdown has no source of its own, so a browser that had followed the
        // link itself would show it here.
        QCOMPARE(browser.source(), QUrl());
    }
};

// The classes with Q_OBJECT are defined in this .cpp, so their moc output has to be included after
// them.
QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
