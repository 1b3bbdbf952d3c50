#pragma once

// Grid lines for a view background: evenly spaced lines up to a limit, and
// lines that follow the cells of a header band (hour lines under a
// time-of-day header).

#include <QSize>

namespace Scheduling {

struct ViewBackground;
class ViewHeader;

// Appends step, 2 x step, ... below limit to the horizontal (vertical) lines;
// a step below 2 counts as 1.
void addHorizontalLines(ViewBackground& background, int limit, int step);
void addVerticalLines(ViewBackground& background, int limit, int step);
void addGridLines(ViewBackground& background, QSize size, QSize step);
// One line per header cell at its position, minor for a minor cell: vertical
// lines for a horizontal band, horizontal ones for a vertical band.
void addHeaderCellLines(ViewBackground& background, const ViewHeader& header);

} // namespace Scheduling
