#pragma once

#include <QTextBrowser>

// The guide as a browser shows it: each heading is a target under the name a Markdown link
// gives it ("#журнал-измерений"), a picture wider than the page is shown smaller and a
// table's cells have room around their text.
// Links to outside open in the system's browser.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // The widest a picture is shown, in logical pixels.
    static constexpr int pictureWidth = 760;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void nameHeadings();
    void fitPictures();
    void padTables();
};
