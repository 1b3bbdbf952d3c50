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

// Each row names the classes it answers at and whether at every scale, so
// that what a control gets depends on its class alone, not on the order the
// rows are written in (no class is named in two rows).

#include <array>
#include <span>

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace ScreenPlacedControls {

enum Scale {
    AtEveryScale,
    // Only where Qt leaves the places unscaled.
    WhereScaled,
};

struct Row
{
    // Qt's class names, the unused ones null.
    std::array<const char*, 5> classNames;
    Scale scale;
    // The interface for a widget of the class, null when it is not one.
    QAccessibleInterface* (*make)(QWidget& widget);
};

std::span<const Row> rows();
// The row that names the class, null for none.
const Row* rowFor(const QString& className);

QAccessibleInterface* create(const QString& className, QObject* object);

} // namespace ScreenPlacedControls
