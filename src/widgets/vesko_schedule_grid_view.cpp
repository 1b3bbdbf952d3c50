/*
 * Lays out schedule items in a grid of day cells, as a month of five weeks or as one single day.
 * The factories set the date mapper and grid first and derive the rest from them, while sizes come
 * from font metrics, so they follow the font and the interface scale. On each background update
 * the view adds grid lines, date labels, "..." where items do not fit, and a marker for the
 * current date.
 */
#include "widgets/vesko_schedule_grid_view.h"

#include "pellin_core/calendar_names.h"

#include "pellin_core/gui/interface_scale.h"
#include "scheduling/views/background_lines.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

using Pellin::dpiScaled;

namespace {

// The constructor's margins, the month header and labelledWidth measure with this font, so a
// change here moves all three together.
QFont labelFont()
{
    QFont font;
    font.setPointSizeF(VeskoScheduleGridView::LabelPointSize);
    return font;
}

// Rounds up, since rounding to the nearest pixel could cut off text: 20.1 becomes 21.
int whole(double pixels)
{
    return int(std::ceil(pixels));
}

} // namespace

QFont VeskoScheduleGridView::itemTitleFont()
{
    QFont font;
    font.setPointSizeF(ItemPointSize);
    font.setWeight(QFont::Bold);
    return font;
}

VeskoScheduleGridView::VeskoScheduleGridView(QWidget* parent) : Scheduling::AbstractGridView(parent)
{
    setObjectName(QStringLiteral("scheduleGridView"));
    // Room above the items of a cell for its date label, and below for "...".
    const QFontMetricsF label(labelFont());
    // With a scale of 1, a label height of 14.5 gives a top margin of 4 + 14.5 + 5 = 23.5, so 24,
    // and an x-height of 6.2 gives a bottom margin of 8.2, so 9.
    setMargins(5, whole(2 * dpiScaled(2) + label.height() + 5), 5, whole(label.xHeight() + dpiScaled(2)));
}

std::unique_ptr<VeskoScheduleGridView> VeskoScheduleGridView::createMonthView(QWidget* parent)
{
    auto view = std::make_unique<VeskoScheduleGridView>(parent);
    view->setObjectName(QStringLiteral("scheduleMonthView"));
    // Mapper and grid go into the view before the header builder below reads them back from it.
    view->setDateMapper(std::make_unique<Scheduling::WeekAlignedMonthDateMapper>());
    view->setGridSize(QSize(7, 5));
    auto names = std::make_unique<Scheduling::DayOfWeekHeaderBuilder>(labelFont());
    names->setInsets(4, 2);
    names->setDateMapper(view->dateMapper());
    names->setGrid(view->gridSize());
    std::unique_ptr<Scheduling::ViewHeaderBuilder> builder = std::move(names);
    view->setBuilder(builder);
    const QFontMetricsF title(itemTitleFont());
    // The first value is the least height. At a scale of 1 a title 16 high needs 21 and gets 22,
    // while one 19 high gets 24.
    view->setItemThickness(std::max(whole(dpiScaled(22)), whole(dpiScaled(5) + title.height())));
    return view;
}

std::unique_ptr<VeskoScheduleGridView> VeskoScheduleGridView::createDayView(QWidget* parent)
{
    auto view = std::make_unique<VeskoScheduleGridView>(parent);
    view->setObjectName(QStringLiteral("scheduleDayView"));
    view->setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    view->setGridSize(QSize(1, 1));
    const QFontMetricsF title(itemTitleFont());
    // Room for three title lines: at a scale of 1 and a title height of 16 this is 12 + 48 + 5 =
    // 65.
    view->setItemThickness(whole(2 * dpiScaled(6) + 3 * title.height() + dpiScaled(5)));
    return view;
}

// Gives the width at which weekday names and a sample date with any month's short name fit their
// columns. Each column is rounded up before multiplying: a widest text of 40.3 with insets of 4
// gives 49, so seven columns take 343 plus the frame.
int VeskoScheduleGridView::labelledWidth() const
{
    const int columns = std::max(gridSize().width(), 1);
    const QFontMetricsF label(labelFont());
    double widest = 0;
    for (int day = 1; day <= 7; ++day)
        widest = std::max(widest, label.horizontalAdvance(Pellin::dayName(day, QLocale::ShortFormat)));
    for (int month = 1; month <= 12; ++month)
        widest = std::max(
            widest, label.horizontalAdvance(Pellin::numberText(28) + QLatin1Char(' ') + Pellin::monthName(month, QLocale::ShortFormat)));
    // The labels' insets on both sides of a cell, and the frame.
    return columns * whole(widest + 2 * dpiScaled(4)) + 2 * frameWidth();
}

QString VeskoScheduleGridView::dayLabel(const QDate& date) const
{
    const QString day = Pellin::numberText(date.day());
    // The month is named on its first day and on the first date of the page: a page starting on 29
    // June reads "29 Jun", "30", "1 Jul".
    if (date.day() != 1 && date != dateMapper().firstDate())
        return day;
    return day + QLatin1Char(' ') + Pellin::monthName(date.month(), QLocale::ShortFormat);
}

void VeskoScheduleGridView::updateBackground(Scheduling::ViewBackground& background)
{
    const QSize grid = gridSize();
    Scheduling::addGridLines(background, grid, QSize(1, 1));
    // This assignment replaces the labels, so the "..." labels must be added after it.
    background.labels = dayLabels(Qt::AlignLeft | Qt::AlignTop);

    // "..." at the foot of every cell with items that do not fit.
    for (const Scheduling::CellMarker& run : overflowMarkers()) {
        const int columns = std::max(grid.width(), 1);
        // Cells are numbered row by row so that a run may wrap: in seven columns, from column 5 of
        // row 1 to column 1 of row 2 is 12 to 15, four cells. The 64-bit product cannot overflow.
        const long long first = (long long)run.firstCell.y() * columns + run.firstCell.x();
        const long long last = (long long)run.lastCell.y() * columns + run.lastCell.x();
        // At most 1000 labels are added for one run, however long it is.
        for (long long i = first; i <= last && i - first < 1000; ++i) {
            Scheduling::ViewLabel more;
            more.text.setText(QStringLiteral("..."));
            more.cell = cellOfIndex(int(i));
            more.alignment = Qt::AlignHCenter | Qt::AlignBottom;
            background.labels.push_back(more);
        }
    }

    // A single cell is always the shown day: framing it would say nothing.
    if (grid.width() * grid.height() > 1 && currentDate().isValid() && dateMapper().contains(currentDate())) {
        const std::optional<int> index = dateMapper().indexOf(currentDate());
        if (index) {
            Scheduling::CellMarker today;
            // A marker covers a run of cells; equal ends make it a single one.
            today.firstCell = today.lastCell = cellOfIndex(*index);
            today.kind = CurrentDateMarker;
            background.cellMarkers.push_back(today);
        }
    }
}
