#pragma once

// What a reader of the screen hears of the main window: a frame (a window)
// named by its title, as the desktop's own windows are, where Qt makes an
// unknown top-level widget a filler. The factory gives this interface to the
// VeskoGui.

#include <QAccessibleWidget>

class QObject;
class QWidget;

class MainWindowAccessible : public QAccessibleWidget
{
public:
    explicit MainWindowAccessible(QWidget* window);

    static QAccessibleInterface* create(const QString& className, QObject* object);
};
