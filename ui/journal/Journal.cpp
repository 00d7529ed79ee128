#include "Journal.h"

#include "JournalRecovery.h"
#include "JournalWindow.h"
#ifdef Q_OS_WASM
#include "PageLeaveQuestion.h"
#endif

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

Journal::Journal(QWidget& owner, const NumberFormat& format, RecoveryStore* recovery)
    : owner_(owner), format_(format),
      recovery_(recovery ? std::make_unique<JournalRecovery>(model_, *recovery) : nullptr) {
#ifdef Q_OS_WASM
    askBeforePageLeave(model_);
#endif
}

// The window, a child of the owner, would otherwise outlive the model its view shows.
Journal::~Journal() {
    delete window_;
}

JournalWindow* Journal::window() const {
    return window_;
}

void Journal::record(const JournalRow& row) {
    model_.append(row);
}

void Journal::offerRecovery() {
    if (recovery_ && recovery_->offer(&owner_))
        show();
}

void Journal::show() {
    if (!window_) {
        window_ = new JournalWindow(model_, format_, &owner_);
        if (recovery_) {
            window_->showKeepingFailure(recovery_->failure());
            QObject::connect(recovery_.get(), &JournalRecovery::failureChanged, window_,
                             &JournalWindow::showKeepingFailure);
        }
        placeBesideOwner();
#ifdef Q_OS_WASM
        // Made and shown in one task of the page, the window's first opening would hold the
        // page's thread for about 100 ms: its polish comes in a later task, its showing and
        // first paint in another. (A zero timer would run in the same one.) Its window on
        // the page is made only as it is shown: made ahead of that, it left an empty frame
        // at the page's corner over the main window.
        QTimer::singleShot(1, window_, [this] {
            window_->ensurePolished();
            QTimer::singleShot(1, window_, [this] { showWindow(); });
        });
        return;
#endif
    }
    showWindow();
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
    if (!window_ || !model_.hasUnexportedRows())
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
