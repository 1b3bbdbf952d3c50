#pragma once

// A reader's press is answered as a user's click is: the reader's call
// returns at once and what the press does (a click that opens a helper,
// which runs until it is closed; a menu) happens at the next turn of the
// event loop. A reader that waited for the call would otherwise wait for as
// long as the helper stays open, and give up. A press on a control that an
// open modal window keeps the mouse from reaching is refused, so a reader
// cannot act on the window behind a helper or behind its question.

#include <functional>

class QWidget;

namespace ReaderPress {

// The property (true) of a widget drawn over its parent as a question in
// the window (an overlay), which keeps the mouse from what it covers while
// it is shown.
inline constexpr char coversParentProperty[] = "readerPressCoversParent";

// True while a modal window other than the one holding the widget (or a
// pop-up it opened) is open, or while a shown overlay covers the widget.
bool isBehindModal(const QWidget& widget);

// Runs the press at the next turn of the event loop; dropped when the
// widget is gone by then.
void later(QWidget& widget, std::function<void()> press);

} // namespace ReaderPress
