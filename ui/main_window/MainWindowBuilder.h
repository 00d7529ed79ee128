#pragma once

class QWidget;

// Creates the controls of the main window's layout on its client area, in twips turned
// into pixels: frames, labels with their buddies, text boxes, buttons, the axes and
// their labels and arrowheads, and the focus order. Each control carries its name as
// its object name, which is how the window and the tests find it.
void buildMainWindowControls(QWidget& client);
