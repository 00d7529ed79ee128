/*
 * Wraps one HelpBrowser in a top-level window and steers it through showSection, which loads the
 * guide, with a fragment if a section is given, and then brings the window forward. The contents
 * button takes the same path with an empty section, while the back button follows the browser's
 * own history and is enabled by its signal.
 */
#include "HelpWindow.h"

#include "HelpBrowser.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

const QUrl HelpWindow::guide("qrc:/help/guide-ru.md");

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new HelpBrowser(this)) {
    setObjectName("справка");
    setWindowTitle("Справка");
    browser_->setObjectName("текстСправки");

    auto* back = new QPushButton("&Назад", this);
    back->setObjectName("назад");
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &HelpBrowser::backward);
    connect(browser_, &HelpBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    auto* home = new QPushButton("&Содержание", this);
    home->setObjectName("содержание");
    connect(home, &QPushButton::clicked, this, [this] { showSection({}); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(home);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(HelpBrowser::pictureWidth + 80, 640);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &HelpWindow::close);
}

void HelpWindow::showSection(const QString& section) {
    QUrl at = guide;
    if (!section.isEmpty())
        at.setFragment(section);
    browser_->setSource(at, QTextDocument::MarkdownResource);
    // Clears only the minimized flag, so a maximized window stays maximized; show() alone would
    // leave a minimized window down.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    browser_->setFocus();
}
