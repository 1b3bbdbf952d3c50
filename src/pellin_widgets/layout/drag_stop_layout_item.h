#pragma once

// A gap in a drag box layout that divides its widgets into groups: no dragged
// widget passes its centre.

#include <QSpacerItem>

class DragStopLayoutItem : public QSpacerItem
{
public:
    DragStopLayoutItem(int width = 0, int height = 0)
        : QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Fixed)
    {
    }
};
