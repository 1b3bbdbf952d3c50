#pragma once

// The application's look of the month calendar's pages: rounded cells and
// texts in the colours of the current palette. The calendar decides what is
// painted where; this gives each element its colours. The days of the
// neighbouring months are muted, the selected day is filled in the
// highlight colour; weekends and today are written like any other day.

#include "scheduling/views/calendar/page_painter.h"

#include <QSize>

class QFont;

class VeskoCalendarWidgetRenderer : public Scheduling::Calendar::PagePainter
{
public:
    // The side of the calendar's square cells for the font: room for the
    // widest day number of two digits or the font's height, whichever is more.
    static QSize cellSize(const QFont& font);

protected:
    void paintBackground(QPainter& painter, const QRectF& rect) override;
    void paintMajorLines(QPainter&, const std::vector<QLineF>&) override {}
    void paintPointerMarker(QPainter& painter, const QRectF& rect) override;
    void paintMarkedCell(QPainter&, const QRectF&) override {}
    void paintPreviousMonthMarker(QPainter&, const QRectF&) override {}
    void paintNextMonthMarker(QPainter&, const QRectF&) override {}
    void paintCurrentDateMarker(QPainter& painter, const QRectF& rect) override;
    void paintHiddenOccurrencesMarker(QPainter&, const QRectF&) override {}
    void paintHeaderBackground(QPainter& painter, const QRectF& rect) override;
    void paintLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintSecondLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintHeaderSeparator(QPainter&, const QLineF&, bool) override {}
    void paintHeaderCell(QPainter& painter, const std::vector<Scheduling::ViewLabel>& labels, const QRectF& rect,
                         int orientation) override;

    void paintSelectionMarker(QPainter& painter, const QRectF& rect) override;
    void paintSpareMarker(QPainter&, const QRectF&) override {}
    void paintHoveredLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintWeekendLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintPrecedingMonthLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintFollowingMonthLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintTodayLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintSelectedLabel(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position) override;
    void paintSpareLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}

private:
    // A cell rounded by the corner radius; an invalid colour is no pen or no fill.
    void paintRoundedCell(QPainter& painter, const QRectF& rect, const QColor& pen, const QColor& brush) const;
    void paintText(QPainter& painter, const Scheduling::ViewLabel& label, QPointF position, QPalette::ColorRole role) const;
};
