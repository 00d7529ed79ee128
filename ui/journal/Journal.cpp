#include "Journal.h"

#include "JournalWindow.h"
#ifdef Q_OS_WASM
#include "PageLeaveQuestion.h"
#include "PageSteps.h"
#endif

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

Journal::Journal(QWidget& owner, const NumberFormat& format) : owner_(owner), format_(format) {
#ifdef Q_OS_WASM
    askBeforePageLeave(model_);
#endif
}

// The window, a child of the owner, would otherwise outlive the model its view shows.
Journal::~Journal() {
    delete window_;
}

JournalWindow* Journal::window() const {
    return made_ ? window_.data() : nullptr;
}

void Journal::record(const JournalRow& row) {
    model_.append(row);
}

void Journal::show() {
    if (window_) {
        // A first opening under way shows the window as its last step.
        if (made_)
            showWindow();
        return;
    }
#ifdef Q_OS_WASM
    // Made and shown in one task of the page, the window's first opening would hold the
    // page's thread for about 100 ms: it is made in steps, then placed, polished, and shown
    // and painted, each in a task of its own. Its window on the page is made only as it is
    // shown: made ahead of that, it left an empty frame at the page's corner over the main
    // window.
    std::deque<PageSteps::Step> steps;
    window_ = JournalWindow::inSteps(model_, format_, &owner_, steps);
    steps.push_back([this] { prepareWindow(); });
    steps.push_back([this] { window_->ensurePolished(); });
    steps.push_back([this] { showWindow(); });
    (new PageSteps(window_))->run(std::move(steps));
#else
    window_ = new JournalWindow(model_, format_, &owner_);
    prepareWindow();
    showWindow();
#endif
}

void Journal::prepareWindow() {
    made_ = true;
    window_->showKeepingFailure(keepingFailure_);
    placeBesideOwner();
}

void Journal::showWindow() {
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
#ifdef Q_OS_WASM
    // The browser's platform would show it full-screen; it opens beside the main window.
    window_->showNormal();
#else
    window_->show();
#endif
    window_->raise();
    window_->activateWindow();
}

bool Journal::mayClose() {
    if (!made_ || !model_.hasUnexportedRows())
        return true;
    // A close asked for again while the question is open waits for its answer.
    if (asking_)
        return false;
    asking_ = true;
    QMessageBox box(QMessageBox::Question, owner_.windowTitle(),
                    "В журнале измерений есть строки, которые не скопированы и не сохранены. "
                    "Сохранить журнал перед выходом?",
                    QMessageBox::NoButton, &owner_);
    box.setObjectName("вопросОЖурнале");
    QPushButton* save = box.addButton("Сохранить", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Не сохранять", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    asking_ = false;
    if (box.clickedButton() == discard)
        return true;
    return box.clickedButton() == save && window_ && window_->saveWithDialog();
}

void Journal::close() {
    if (window_)
        window_->close();
}

void Journal::showKeepingFailure(const QString& failure) {
    keepingFailure_ = failure;
    if (made_)
        window_->showKeepingFailure(failure);
}

void Journal::placeBesideOwner() {
    window_->adjustSize();
    const QRect owner = owner_.frameGeometry();
    const QRect screen = owner_.screen()->availableGeometry();
    // The frame is not known before the window is shown: room for an ordinary one.
    const QSize size = window_->size() + QSize(16, 40);
    QPoint at(owner.right() + 1, owner.top());
    if (at.x() + size.width() > screen.right() + 1)
        at.setX(owner.left() - size.width());
    if (at.x() < screen.left())
        at.setX(std::max(screen.left(), screen.right() + 1 - size.width()));
    at.setY(std::clamp(at.y(), screen.top(),
                       std::max(screen.top(), screen.bottom() + 1 - size.height())));
    window_->move(at);
}
