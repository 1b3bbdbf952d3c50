#pragma once

// The strip above the timeline's element area. Its upper band is an overview
// of the whole timeline: a track with the visible window as a bar between two
// round handles, dragged to scroll or to move either end of the window. Its
// lower band is the ruler of the window: ticks, time labels and the time
// cursor with its time beside it; a click or drag there scrubs the cursor.
// The wheel scrolls, and zooms with Control.

#include "editor/time_position_mapper.h"

#include <QWidget>

#include <chrono>
#include <cstdint>

class TimeCursor;
class TimelineElEditor;
class TimescaleModel;

class TimescaleWidget : public QWidget
{
public:
    enum Part : int { NoPart = 0, StartHandle = 1, EndHandle = 2, WindowBar = 3, Ruler = 4 };
    struct Hit
    {
        int part = NoPart;
        double grab = 0.0;
    };
    // Label and tick intervals in milliseconds, finest first.
    struct Interval
    {
        std::int64_t label;
        std::int64_t tick;
    };
    static constexpr Interval Intervals[18] = {
        {100, 100},           {200, 100},           {500, 100},           {1000, 200},         {2000, 1000},
        {5000, 1000},         {10000, 2000},        {30000, 5000},        {60000, 10000},      {120000, 60000},
        {300000, 60000},      {600000, 120000},     {1800000, 300000},    {3600000, 600000},   {7200000, 3600000},
        {10800000, 3600000},  {21600000, 7200000},  {43200000, 10800000}};
    static constexpr double Margin = 7.0;
    static constexpr double BarTop = 6.0;
    static constexpr double BarHeight = 5.0;
    static constexpr double HandleRadius = 5.5;
    static constexpr double HandleReach = 6.5;
    static constexpr int OverviewHeight = 17;

    // None is owned; all outlive the widget.
    TimescaleWidget(TimescaleModel& timescale, TimelineElEditor& editor, TimeCursor& cursor,
                    QWidget* parent = nullptr);
    ~TimescaleWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The first row whose label interval holds a label of the widest text
    // over the window; null when none does.
    static const Interval* intervalFor(std::int64_t span, double labelWidth, double width);
    Hit hitTest(const QPoint& position) const;
    int hoverPart() const { return m_hover.part; }
    double overviewX(std::int64_t time) const;
    double rulerX(std::int64_t time) const;
    std::int64_t rulerTime(double x) const;
    double labelWidth() const { return m_labelWidth; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double overviewFraction(double x) const;
    void scrub(double x);
    void dragPart(double x);
    void paintOverview(QPainter& painter);
    void paintRuler(QPainter& painter);
    void paintCursor(QPainter& painter);

    TimescaleModel& m_timescale;
    TimelineElEditor& m_editor;
    TimeCursor& m_cursor;
    TimePositionMapper m_mapper;
    Hit m_hover;
    double m_labelWidth = 0.0;
};
