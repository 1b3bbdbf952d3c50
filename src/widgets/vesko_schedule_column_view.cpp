/*
 * Configures the library's column view with this application's spacing and one of two headers,
 * then adds hour lines, overflow markers and a focus frame to what the base class draws. A header
 * is chosen by calling one of the two use functions, which read the view's date mapper and grid at
 * that moment.
 */
#include "widgets/vesko_schedule_column_view.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/window_utilities.h"
#include "scheduling/views/background_lines.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "widgets/day_and_date_header_builder.h"

#include <QFont>

#include <memory>
#include <vector>

using Pellin::dpiScaled;

VeskoScheduleColumnView::VeskoScheduleColumnView(QWidget* parent) : Scheduling::AbstractColumnView(parent)
{
    setObjectName(QStringLiteral("scheduleColumnView"));
    setMargins(ItemMarginLeft, 0, 0, 0);
    setItemSpacing(int(dpiScaled(ItemSpacing)));
}

void VeskoScheduleColumnView::useDayOfWeekHeader()
{
    auto names = std::make_unique<Scheduling::DayOfWeekHeaderBuilder>(QFont());
    names->setInsets(HeaderTopMargin, HeaderBottomMargin);
    names->setDateMapper(dateMapper());
    names->setGrid(logicalSize());
    // The move leaves names empty, so everything set on the concrete builder has to come before
    // it.
    std::unique_ptr<Scheduling::ViewHeaderBuilder> builder = std::move(names);
    setBuilder(builder);
}

void VeskoScheduleColumnView::useDayAndDateHeader()
{
    auto days = std::make_unique<DayAndDateHeaderBuilder>();
    days->setGrid(logicalSize());
    days->setDateMapper(dateMapper());
    std::unique_ptr<Scheduling::ViewHeaderBuilder> builder = std::move(days);
    setBuilder(builder);
}

void VeskoScheduleColumnView::updateBackground(Scheduling::ViewBackground& background)
{
    // A line between the days and one an hour.
    Scheduling::addGridLines(background, logicalSize(), QSize(1, 60));
    // The times of a day with more occurrences than its column shows side by side.
    const std::vector<Scheduling::CellMarker> hidden = overflowMarkers();
    // Appended, so markers already in the background are kept.
    background.cellMarkers.insert(background.cellMarkers.end(), hidden.begin(), hidden.end());
}

void VeskoScheduleColumnView::paintEvent(QPaintEvent* event)
{
    // The base class paints first; otherwise its contents would cover the focus frame.
    Scheduling::AbstractColumnView::paintEvent(event);
    // A keyboard user sees where the keys go.
    drawViewportFocusFrame(*this);
}
