#pragma once

// Whether a reader of the screen is told that a widget holds the focus.
// While a pop-up is open (a menu, a combo box's list, a searchable list)
// the keys go to it, yet Qt keeps the focus on the widget that had it, so
// the widget and the pop-up's entry both reported themselves focused and a
// reader could not tell where typing goes. A widget outside the open
// pop-up is not the focused object then; one inside it, or the pop-up
// itself, is.

class QWidget;

namespace ReaderFocus {

// True while a pop-up other than the widget, and not holding it, is open.
bool keysGoToAPopUpElsewhere(const QWidget& widget);

// The widget has the focus and the keys reach it.
bool hasFocus(const QWidget& widget);

} // namespace ReaderFocus
