#pragma once

// The look of the vertex and edge handles of spaces: white with a black
// cosmetic outline, 12 screen pixels across at every zoom.

class QAbstractGraphicsShapeItem;

void configureEditHandleItem(QAbstractGraphicsShapeItem* item);
