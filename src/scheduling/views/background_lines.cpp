/*
 * Appends line positions to the lists of a ViewBackground, either at even steps below a limit or
 * at the cells of a header. Entries already in the lists stay, so repeated calls add up.
 */
#include "scheduling/views/background_lines.h"

#include "scheduling/views/view_background.h"
#include "scheduling/views/view_header.h"

#include <vector>

namespace Scheduling {

namespace {

void addLines(std::vector<int>& lines, int limit, int step)
{
    // With a step of 0 the loop below would never reach the limit.
    step = step < 2 ? 1 : step;
    if (step >= limit)
        return;
    // The counter is a long long because the last addition may pass the int range. Limit 10 and
    // step 4 give 4 and 8.
    for (long long v = step; v < limit; v += step)
        lines.push_back(static_cast<int>(v));
}

} // namespace

void addHorizontalLines(ViewBackground& background, int limit, int step)
{
    addLines(background.horizontalLines, limit, step);
}

void addVerticalLines(ViewBackground& background, int limit, int step)
{
    addLines(background.verticalLines, limit, step);
}

void addGridLines(ViewBackground& background, QSize size, QSize step)
{
    addHorizontalLines(background, size.height(), step.height());
    addVerticalLines(background, size.width(), step.width());
}

void addHeaderCellLines(ViewBackground& background, const ViewHeader& header)
{
    const bool horizontal = header.orientation() == Qt::Horizontal;
    for (const ViewHeader::Cell& cell : header.cells()) {
        if (horizontal)
            (cell.minor ? background.minorVerticalLines : background.verticalLines).push_back(cell.position);
        else
            (cell.minor ? background.minorHorizontalLines : background.horizontalLines).push_back(cell.position);
    }
}

} // namespace Scheduling
