#pragma once

// The column header of the calendar's day and week views: one cell a day
// with the day of the month above its weekday name. The weekday names shorten
// when the columns get too narrow for the long ones; moving to other dates
// writes long names again, which the next width change shortens once more.

#include "scheduling/views/view_header_builder.h"

#include <QDate>
#include <QLocale>
#include <QSize>

#include <memory>

namespace Scheduling {
class ViewHeader;
}

class DayAndDateHeaderBuilder : public Scheduling::ViewHeaderBuilder
{
public:
    // Font kinds of the two labels, as the schedule renderer picks its fonts.
    static constexpr int WeekdayFontKind = 0;
    static constexpr int DayNumberFontKind = 1;
    static constexpr double DayNumberPointSize = 15.0;
    static constexpr double WeekdayPointSize = 9.0;

    DayAndDateHeaderBuilder() = default;

    std::shared_ptr<Scheduling::ViewHeader> createHeader() override;
    void setVisible(bool visible) override;
    void setGrid(QSize grid) override;
    void setViewSize(QSizeF size) override;
    void setDateMapper(const Scheduling::DateMapper& mapper) override;

    QDate firstDate() const { return m_firstDate; }
    int dayCount() const { return m_grid.width(); }
    QLocale::FormatType dayNameFormat() const { return m_dayNameFormat; }
    // Pixels: top margin, the day number's ascent, a gap, the weekday's line
    // and a bottom margin.
    static int headerHeight();

private:
    void fill();
    void relabelDays(QLocale::FormatType weekdayFormat);

    std::shared_ptr<Scheduling::ViewHeader> m_header;
    QSize m_grid{1, 1};
    QDate m_firstDate;
    QLocale::FormatType m_dayNameFormat = QLocale::LongFormat;
};
