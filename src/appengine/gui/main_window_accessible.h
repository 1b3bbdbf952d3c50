#pragma once

// What a reader of the screen hears of the main window: a frame (a window)
// named by its title, as the desktop's own windows are, where Qt makes an
// unknown top-level widget a filler, placed in the screen's pixels with
// what a point of it finds (WindowAccessible). The factory gives this
// interface to the VeskoGui.

#include "pellin_widgets/accessibility/window_accessible.h"

class QObject;
class QWidget;

class MainWindowAccessible : public WindowAccessible
{
public:
    explicit MainWindowAccessible(QWidget* window);

    static QAccessibleInterface* create(const QString& className, QObject* object);
};
