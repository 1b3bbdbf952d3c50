#pragma once

// Small plane-geometry helpers of the plan canvas, the widgets and image
// placement. Polygons are point lists whose last point connects back to the first.

#include <QtCore/qnamespace.h>

#include <vector>

class QLineF;
class QMargins;
class QMarginsF;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;

namespace Pellin {

enum class ScaleMode {
    CentreOnly = 0,
    Fit = 1,
    Fill = 2,
    Stretch = 3,
};

QMargins ceil(const QMarginsF& margins);
QMargins floor(const QMarginsF& margins);
QSize ceil(const QSizeF& size);
QSize floor(const QSizeF& size);

// The largest integer rectangle inside `rect`.
QRect containedRect(const QRectF& rect);

// Whether `p` lies on the inner side of `edge` (or on its line).
bool inside(const QPointF& p, const QLineF& edge);
// The crossing of the two infinite lines; (0, 0) for parallel lines.
QPointF intersect(const QLineF& a, const QLineF& b);
double area(const std::vector<QPointF>& polygon);
// Sutherland-Hodgman clipping of `subject` by `clipPolygon`.
std::vector<QPointF> clip(const std::vector<QPointF>& subject, const std::vector<QPointF>& clipPolygon);

// Scales `target` into `area` by `mode` and centres it there (stretch fills it).
void scaleRect(const QRect& area, ScaleMode mode, QRect& target);
void scaleRect(const QRectF& area, ScaleMode mode, QRectF& target);

// A rectangle of `size` placed in `rect` by `alignment` (left-to-right only).
QRect alignedRect(Qt::Alignment alignment, const QSize& size, const QRect& rect);
QRectF alignedRect(Qt::Alignment alignment, const QSizeF& size, const QRectF& rect);

Qt::Alignment alignmentForCorner(Qt::Corner corner);
QPointF pointForCorner(Qt::Corner corner, const QRectF& rect);
QPoint pointForCorner(Qt::Corner corner, const QRect& rect);

} // namespace Pellin
