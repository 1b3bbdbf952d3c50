/*
 * Declares which paint steps of AbstractRenderer draw something here and which have empty bodies.
 * The class keeps no state between calls: colours are read from the palette at each paint.
 */
#pragma once

// The library's plain schedule renderer, in palette colours only: the
// default renderer of every schedule view.

#include "scheduling/views/abstract_renderer.h"

namespace Scheduling {

class BasicRenderer : public AbstractRenderer
{
public:
    // Pixels around texts and beside items.
    static constexpr int padding = 2;

protected:
    void paintBackground(QPainter& painter, const QRectF& rect) override;
    void paintMajorLines(QPainter& painter, const std::vector<QLineF>& lines) override;
    // An empty body leaves the painter untouched, so minor lines, like the markers below, do not
    // appear with this renderer. A derived class can override the steps it wants to show.
    void paintMinorLines(QPainter&, const std::vector<QLineF>&) override {}
    void paintPointerMarker(QPainter&, const QRectF&) override {}
    void paintMarkedCell(QPainter&, const QRectF&) override {}
    void paintPreviousMonthMarker(QPainter&, const QRectF&) override {}
    void paintNextMonthMarker(QPainter&, const QRectF&) override {}
    void paintCurrentDateMarker(QPainter&, const QRectF&) override {}
    void paintHiddenOccurrencesMarker(QPainter&, const QRectF&) override {}
    void paintHeaderBackground(QPainter& painter, const QRectF& rect) override;
    void paintLabel(QPainter& painter, const ViewLabel& label, QPointF position) override;
    void paintSecondLabel(QPainter&, const ViewLabel&, QPointF) override {}
    void paintHeaderSeparator(QPainter& painter, const QLineF& line, bool minor) override;
    // The orientation has no effect: labels start at the top left of the cell in both directions.
    void paintHeaderCell(QPainter& painter, const std::vector<ViewLabel>& labels, const QRectF& rect,
                         int orientation) override;
    void paintItem(QPainter& painter, const QRectF& rect, const Views::Item& state,
                   const EventInstance* occurrence) override;
    void paintDragRange(QPainter& painter, const QRectF& rect, bool accepted) override;
    void paintGuide(QPainter&, const QLineF&, int) override {}

private:
    // Needs no save and restore, because fillRect takes its colour directly and leaves pen and
    // brush alone.
    void fillBase(QPainter& painter, const QRectF& rect) const;
    // An empty list returns before the painter is touched.
    void drawLines(QPainter& painter, const std::vector<QLineF>& lines) const;
};

} // namespace Scheduling
