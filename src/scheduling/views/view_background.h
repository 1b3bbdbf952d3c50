#pragma once

// The static picture behind a schedule view's items: grid lines, labels and
// cell markers in logical cells. The view or calendar page fills it, the
// renderer paints it; header builders make labels of the same kind.

#include <QPoint>
#include <QStaticText>

#include <vector>

namespace Scheduling {

struct ViewLabel
{
    QStaticText text;
    QPoint cell;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter; // 129
    int style = 0;
};

struct CellMarker
{
    enum Layer { BelowGrid = 0, AboveGrid = 1 };
    // Cells with occurrences the view could not show (overflow).
    static constexpr int HiddenOccurrences = 6;

    QPoint firstCell; // both cells included: equal cells mark one cell
    QPoint lastCell;
    int kind = 0;
    int layer = BelowGrid;
};

struct ViewBackground
{
    std::vector<int> horizontalLines;      // logical y
    std::vector<int> minorHorizontalLines;
    std::vector<int> verticalLines;        // logical x
    std::vector<int> minorVerticalLines;
    std::vector<ViewLabel> labels;
    std::vector<CellMarker> cellMarkers;
};

} // namespace Scheduling
