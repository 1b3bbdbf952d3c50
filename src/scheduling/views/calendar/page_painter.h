#pragma once

// The renderer base of calendar pages: it routes the pages' own marker kinds
// and label styles to painters of their own and draws nothing of what a page
// never shows (minor lines, items, drag ranges, guides). The application
// derives its calendar renderer from it and supplies the drawing.

#include "scheduling/views/abstract_renderer.h"

namespace Scheduling::Calendar {

class PagePainter : public AbstractRenderer
{
public:
    // The page label styles and marker kinds the painter routes.
    enum LabelStyle {
        Hovered = 100,
        Weekend = 101,
        PrecedingMonth = 102,
        FollowingMonth = 103,
        Today = 104,
        Selected = 105,
        Spare = 106,
    };
    enum MarkerKind {
        SelectionMarker = 100,
        SpareMarker = 101,
    };

protected:
    void paintMinorLines(QPainter&, const std::vector<QLineF>&) override {}
    void paintCustomCellMarker(QPainter& painter, int kind, const QRectF& rect) override;
    // Styles above 106 are not painted at all.
    void paintCustomLabel(QPainter& painter, const ViewLabel& label, int style, QPointF position) override;
    void paintItem(QPainter&, const QRectF&, const Views::Item&, const EventInstance*) override {}
    void paintDragRange(QPainter&, const QRectF&, bool) override {}
    void paintGuide(QPainter&, const QLineF&, int) override {}

    virtual void paintSelectionMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintSpareMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintHoveredLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintWeekendLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintPrecedingMonthLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintFollowingMonthLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintTodayLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintSelectedLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintSpareLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
};

} // namespace Scheduling::Calendar
