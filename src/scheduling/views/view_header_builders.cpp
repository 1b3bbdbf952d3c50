/*
 * Builds header bands and refills or relabels them as size, grid and dates change. In the time and
 * weekday builders, createHeader() makes the band, shares it with the caller and keeps it in
 * m_header, and later setters alter that same object. The time builder derives its label count
 * from the day length and the label spacing. The weekday builder names its columns from a first
 * weekday and picks long or short names by column width.
 */
#include "pellin_core/calendar_names.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/time_of_day_header_builder.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_header_builder.h"

#include "pellin_core/calendar.h"
#include "pellin_core/gui/interface_scale.h"
#include "scheduling/views/date_mapper.h"

#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>

using Pellin::dpiScaled;

namespace Scheduling {

namespace {

// Tried in descending order, so the densest level that fits wins. Each divides the 1440 minutes of
// a day evenly, giving steps of 15, 30, 60, 120, 180, 240 and 360 minutes.
constexpr std::array<int, 7> labelsPerDayLevels{96, 48, 24, 12, 8, 6, 4};

// a <= b, two values within 10^-12 (absolutely or relatively) counting as equal.
bool fuzzyNotGreater(double a, double b)
{
    const double difference = std::abs(a - b);
    if (difference <= 1e-12 || difference <= 1e-12 * std::max(std::abs(a), std::abs(b)))
        return true;
    return a < b;
}

} // namespace

std::shared_ptr<ViewHeader> NullHeaderBuilder::createHeader()
{
    auto header = std::make_shared<ViewHeader>(m_orientation);
    header->setVisible(false);
    return header;
}

TimeOfDayHeaderBuilder::TimeOfDayHeaderBuilder(const QFont& font, int inset)
    : m_inset(inset), m_metrics(font)
{
    m_minimumLabelSpacing = 2.0 * m_metrics.height() + 2.0 * inset;
    m_dayLength = 24.0 * m_minimumLabelSpacing;
}

std::shared_ptr<ViewHeader> TimeOfDayHeaderBuilder::createHeader()
{
    m_header = std::make_shared<ViewHeader>(Qt::Vertical);
    fill();
    return m_header;
}

void TimeOfDayHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

int TimeOfDayHeaderBuilder::labelsPerDay() const
{
    if (!(m_minimumLabelSpacing > 0.0))
        return labelsPerDayLevels.front(); // no spacing asked for: every quarter hour
    // A day of 1000 pixels with a spacing of 40 has room for 25 labels, so 48 is refused and 24
    // returned. The tolerant comparison keeps a level that fits exactly from being lost to
    // rounding.
    const double fitting = m_dayLength / m_minimumLabelSpacing;
    for (const int n : labelsPerDayLevels) {
        if (fuzzyNotGreater(n, fitting))
            return n;
    }
    return 1;
}

void TimeOfDayHeaderBuilder::fill()
{
    const int n = labelsPerDay();
    const int step = 1440 / n;
    // The default locale is the system's unless the application chose one.
    const QLocale locale;
    double widest = 0.0;
    for (int i = 0; i < n; ++i) {
        const QTime t = QTime(0, 0).addSecs(i * step * 60);
        ViewHeader::Cell cell;
        cell.position = i * step;
        ViewLabel label;
        const QString text = locale.toString(t, QLocale::ShortFormat);
        label.text.setText(text);
        label.alignment = Qt::AlignRight | Qt::AlignTop; // 34
        cell.labels.push_back(label);
        cell.minor = t.minute() != 0;
        widest = std::max(widest, m_metrics.horizontalAdvance(text));
        m_header->addCell(cell);
    }
    const int size = static_cast<int>(dpiScaled(2.0 * m_inset + widest));
    m_header->setSize(std::max(m_header->size(), size));
}

void TimeOfDayHeaderBuilder::setViewSize(QSizeF size)
{
    if (size.height() == m_dayLength)
        return;
    // Kept even without a header, so that a later createHeader() fills with the current height.
    m_dayLength = size.height();
    if (m_header) {
        m_header->clearCells();
        fill();
    }
}

void TimeOfDayHeaderBuilder::setMinimumLabelSpacing(double pixels)
{
    if (pixels == m_minimumLabelSpacing)
        return;
    m_minimumLabelSpacing = pixels;
    if (m_header) {
        m_header->clearCells();
        fill();
    }
}

// One name that does not fit makes all seven short, so the columns do not mix formats.
QLocale::FormatType fittingDayNameFormat(const QFontMetricsF& metrics, double columnWidth)
{
    for (int day = 1; day <= 7; ++day) {
        // A name exactly as wide as the column does not fit.
        if (metrics.horizontalAdvance(Pellin::dayName(day, QLocale::LongFormat)) >= columnWidth)
            return QLocale::ShortFormat;
    }
    return QLocale::LongFormat;
}

DayOfWeekHeaderBuilder::DayOfWeekHeaderBuilder(const QFont& font) : m_metrics(font) {}

std::shared_ptr<ViewHeader> DayOfWeekHeaderBuilder::createHeader()
{
    m_header = std::make_shared<ViewHeader>(Qt::Horizontal);
    fill();
    // The insets are read only here, so setInsets() takes effect with the next createHeader().
    // They go through dpiScaled(), whereas the font height is added as measured.
    m_header->setSize(static_cast<int>(dpiScaled(m_firstInset + m_secondInset) + m_metrics.height()));
    return m_header;
}

void DayOfWeekHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

void DayOfWeekHeaderBuilder::setInsets(int first, int second)
{
    m_firstInset = first;
    m_secondInset = second;
}

int DayOfWeekHeaderBuilder::firstWeekday() const
{
    // A mapper without dates, such as NullDateMapper, gives an invalid first date; the week then
    // starts on the locale's first day.
    if (m_firstDate.isValid())
        return static_cast<int>(Pellin::getDay(m_firstDate));
    return static_cast<int>(Pellin::getDay(QLocale().firstDayOfWeek()));
}

QString DayOfWeekHeaderBuilder::nameOf(int column, QLocale::FormatType format) const
{
    const Pellin::Day day = Pellin::addDays(static_cast<Pellin::Day>(firstWeekday()), column);
    return Pellin::dayName(static_cast<int>(Pellin::getDayOfWeek(day)), format);
}

void DayOfWeekHeaderBuilder::fill()
{
    // A grid of width 0 still gets one column. setViewSize() uses the same floor, which keeps it
    // from dividing by zero.
    const int columns = std::max(m_grid.width(), 1);
    for (int i = 0; i < columns; ++i) {
        ViewHeader::Cell cell;
        cell.position = i;
        ViewLabel label;
        label.text.setText(nameOf(i, m_nameFormat));
        label.alignment = Qt::AlignLeft | Qt::AlignBottom; // 65
        cell.labels.push_back(label);
        m_header->addCell(cell);
    }
}

// The number of cells is unchanged here, so only their texts are replaced, with one layout change
// instead of one for each cell added.
void DayOfWeekHeaderBuilder::relabel()
{
    std::vector<QString> texts;
    for (std::size_t i = 0; i < m_header->cells().size(); ++i)
        texts.push_back(nameOf(static_cast<int>(i), m_nameFormat));
    m_header->relabel(texts);
}

void DayOfWeekHeaderBuilder::setGrid(QSize grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    if (m_header) {
        m_header->clearCells();
        fill();
    }
}

void DayOfWeekHeaderBuilder::setViewSize(QSizeF size)
{
    // Unlike the time builder, this one does not remember the size: a width given before
    // createHeader() has no effect on the name format.
    if (!m_header)
        return;
    const int columns = std::max(m_grid.width(), 1);
    const QLocale::FormatType format = fittingDayNameFormat(m_metrics, size.width() / columns);
    if (format == m_nameFormat)
        return;
    m_nameFormat = format;
    relabel();
}

void DayOfWeekHeaderBuilder::setDateMapper(const DateMapper& mapper)
{
    // Only the first date is copied and the mapper is not kept, so a later change of its dates
    // needs another call.
    const QDate first = mapper.firstDate();
    if (first == m_firstDate)
        return;
    m_firstDate = first;
    if (m_header)
        relabel();
}

} // namespace Scheduling
