#pragma once

// What one paint of a fixture cell needs to know, built per paint.

#include <QPalette>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

struct PlanFixturePaintOptions
{
    enum Flag : int {
        Selectable = 0x1,
        Selected = 0x2,
        ElementSelected = 0x4,
        CompositeCell = 0x8,
        OwnColour = 0x20,
        Active = 0x80,
        Highlighted = 0x200,
    };

    QRectF rect;
    QPointF cellPos;
    QSizeF cellSize{-1, -1};
    double rotation = 0;
    double levelOfDetail = 1;
    QPalette palette;
    int flags = 0;
};
