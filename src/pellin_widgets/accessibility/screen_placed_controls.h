#pragma once

// The factory of the interfaces that place Qt's controls (line edits, push,
// tool, check and radio buttons, spin boxes, combo boxes, sliders, dials,
// scroll bars, progress bars, labels, text edits, tool bars, splitters and
// their handles, frames, scroll areas, month calendars) in the screen's
// pixels for a reader of the screen and a magnifier. For all but fields and spin boxes it answers only where
// Qt leaves the places unscaled (a scale factor other than 1 on a Qt that
// does not scale them itself); elsewhere it answers null and Qt's own
// interfaces are heard unchanged. Fields and spin boxes get ours at every
// scale, since Qt 6.4's own freeze the program when read by words at the
// end of their text. It answers at the same class names Qt's own factory
// answers, so that an interface of ours for a more particular class (a
// segmented control, say) is still asked first.

class QAccessibleInterface;
class QObject;
class QString;

namespace ScreenPlacedControls {

QAccessibleInterface* create(const QString& className, QObject* object);

} // namespace ScreenPlacedControls
