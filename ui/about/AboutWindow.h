#pragma once

#include <QDialog>

class ClickableLabel;

// The About window: the title banner, the version, a description and the credits, closed
// by the label "OK" with a pressed-button effect or by the close box. It has no
// focusable control and no default or cancel button, so Enter and Esc do not close it.
// Each window starts from the layout; the caller creates one per opening and runs exec().
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent);

    // For the browser's column page: a window as specified wider than `width` logical
    // pixels takes the column of aboutColumn::arrange at that width; one that fits stays
    // as specified. Called again at another width, the column takes it.
    void fitWidth(int width);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void okClick();

    ClickableLabel* ok = nullptr;
};
