#pragma once

#include <QWidget>

class HelpBrowser;

// "Справка": the student's guide in a window of its own beside the program's windows,
// with a way back after a link and to the contents at its beginning.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the guide at the heading linked by `section` ("журнал-измерений"), at its
    // beginning when empty; raised and active.
    void showSection(const QString& section);

    // The guide inside the program's resources.
    static const QUrl guide;

private:
    HelpBrowser* browser_;
};
