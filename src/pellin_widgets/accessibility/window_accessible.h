#pragma once

// Where a reader of the screen and a magnifier are told a window lies, and
// what they find at a point of it: in the screen's pixels (ScreenPixels),
// as our items are. Under a scale factor Qt 6.4 hands on a window's place
// in its own scaled-down coordinates, and its bridge to the desktop's
// accessibility bus takes an item's place within the window (AT-SPI's
// window coordinates) as the item's place less the window's: with our items
// in the screen's pixels and the window in Qt's, an item of a window away
// from the screen's corner was off by the window's place times the factor
// less one. A point asked of the window (AT-SPI's hit-testing) is in the
// screen's pixels; Qt's own interfaces below the window are asked it in
// Qt's coordinates (they found the control at half the distance from the
// screen's corner at twice the scale), down to the first of ours, which
// answer in the screen's pixels. The factory gives this interface to every
// QDialog (Qt's own is the plain widget interface with the dialog's role);
// the main window's stands on it.

#include "pellin_widgets/accessibility/view_accessible.h"

class QObject;
class QWidget;

class WindowAccessible : public ViewAccessible
{
public:
    WindowAccessible(QWidget* window, QAccessible::Role role);

    // The factory to install on QAccessible: this interface for a QDialog,
    // null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QRect rect() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};
