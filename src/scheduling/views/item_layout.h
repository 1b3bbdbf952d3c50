#pragma once

// What a view tells its item cache about its grid: the logical size in cells,
// the time orientation (Qt's 1 horizontal, 2 vertical) and the number of
// lines (columns of a column view, rows of a grid view).

#include <QSize>

namespace Scheduling::Views {

struct ItemLayout
{
    QSize logicalSize;
    int orientation = Qt::Vertical;
    int lineCount = 0;
};

} // namespace Scheduling::Views
