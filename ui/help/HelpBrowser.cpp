#include "HelpBrowser.h"

#include <QImage>
#include <QSet>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The target a heading is linked by, as Markdown renderers name it: lower case, blanks
// as hyphens, other signs left out; a repeated name gets "-1", "-2", … .
QString headingName(const QString& heading, QSet<QString>& taken) {
    QString name;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == '-' || c == '_')
            name += c;
        else if (c == ' ')
            name += '-';
    }
    const QString base = name;
    for (int repeat = 1; taken.contains(name); ++repeat)
        name = base + '-' + QString::number(repeat);
    taken.insert(name);
    return name;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(true);
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    // A link within the page moves in what is already prepared.
    const bool another =
        name.adjusted(QUrl::RemoveFragment) != source().adjusted(QUrl::RemoveFragment);
    QTextBrowser::doSetSource(name, type);
    if (!another)
        return;
    {
        // Unheard by the browser, which would take a changed page for one to load again.
        const QSignalBlocker quiet(document());
        nameHeadings();
        fitPictures();
        padTables();
    }
    viewport()->update();
    // The targets did not exist yet when the browser looked for this one.
    if (name.hasFragment())
        scrollToAnchor(name.fragment(QUrl::FullyDecoded));
}

void HelpBrowser::nameHeadings() {
    QSet<QString> taken;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QTextCharFormat target;
        target.setAnchor(true);
        target.setAnchorNames({headingName(block.text(), taken)});
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(target);
    }
}

void HelpBrowser::padTables() {
    for (QTextFrame* frame : document()->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }
    }
}

void HelpBrowser::fitPictures() {
    // Gathered first: changing a format while walking the fragments would move them.
    QList<QTextFragment> pictures;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().isImageFormat())
                pictures << part.fragment();
    for (const QTextFragment& fragment : pictures) {
        QTextImageFormat picture = fragment.charFormat().toImageFormat();
        const QImage image = QImage::fromData(
            loadResource(QTextDocument::ImageResource, QUrl(picture.name())).toByteArray());
        if (image.width() <= pictureWidth)
            continue;
        picture.setWidth(pictureWidth);
        picture.setHeight(double(image.height()) * pictureWidth / image.width());
        QTextCursor cursor(document());
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture);
    }
}
