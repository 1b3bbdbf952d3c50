#pragma once

// Concrete column and grid views for the tests (the application's own fill
// the background), a handler that records what gestures report, and the
// week the tests look at.

#include "schedule_views/abstract_column_view.h"
#include "schedule_views/abstract_grid_view.h"
#include "scheduling/views/background_lines.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/mouse_handler.h"

#include <QDateTime>

#include <utility>
#include <vector>

namespace ViewsTest {

inline const QDate Monday(2026, 3, 2);

inline QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(Monday.addDays(day), QTime(hour, minute), Qt::UTC);
}

class ColumnView : public Scheduling::AbstractColumnView
{
public:
    using AbstractColumnView::AbstractColumnView;
    using AbstractColumnView::createItems;
    int backgroundUpdates = 0;

protected:
    void updateBackground(Scheduling::ViewBackground& background) override
    {
        ++backgroundUpdates;
        Scheduling::addGridLines(background, logicalSize(), QSize(1, 60));
    }
};

class GridView : public Scheduling::AbstractGridView
{
public:
    using AbstractGridView::AbstractGridView;
    using AbstractGridView::createItems;

protected:
    void updateBackground(Scheduling::ViewBackground& background) override
    {
        Scheduling::addGridLines(background, logicalSize(), QSize(1, 1));
        background.labels = dayLabels(Qt::AlignLeft | Qt::AlignTop);
        const std::vector<Scheduling::CellMarker> overflow = overflowMarkers();
        background.cellMarkers.insert(background.cellMarkers.end(), overflow.begin(), overflow.end());
    }
};

class RecordingHandler : public Scheduling::MouseHandler
{
public:
    std::vector<std::pair<QDateTime, QDateTime>> created;
    std::vector<QDateTime> moved;
    std::vector<QDateTime> ends;

protected:
    void createRange(const QDateTime& start, const QDateTime& end) override { created.emplace_back(start, end); }
    void moveInstance(const Scheduling::EventInstance&, const QDateTime& start) override { moved.push_back(start); }
    void setInstanceStart(const Scheduling::EventInstance&, const QDateTime&, Scheduling::Views::Item*) override {}
    void setInstanceEnd(const Scheduling::EventInstance&, const QDateTime& end, Scheduling::Views::Item*) override
    {
        ends.push_back(end);
    }
};

} // namespace ViewsTest
