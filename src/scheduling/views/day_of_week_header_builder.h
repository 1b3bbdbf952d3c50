#pragma once

// Weekday names across the columns of a week or month grid, from the first
// shown date (or the locale's first day of the week); long names while every
// one fits strictly in a column, short names otherwise.

#include "scheduling/views/view_header_builder.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

namespace Scheduling {

// The longest weekday-name format in which every one of the seven names, from
// Sunday on, fits strictly inside a column of that width: long names, else
// short ones.
QLocale::FormatType fittingDayNameFormat(const QFontMetricsF& metrics, double columnWidth);

class DayOfWeekHeaderBuilder : public ViewHeaderBuilder
{
public:
    explicit DayOfWeekHeaderBuilder(const QFont& font);

    std::shared_ptr<ViewHeader> createHeader() override;
    void setVisible(bool visible) override;
    void setGrid(QSize grid) override;
    void setViewSize(QSizeF size) override;
    void setDateMapper(const DateMapper& mapper) override;
    // Text insets above and below; set before the header is made.
    void setInsets(int first, int second);

    QLocale::FormatType nameFormat() const { return m_nameFormat; }
    QDate firstDate() const { return m_firstDate; }

private:
    // 0 Sunday to 6 Saturday.
    int firstWeekday() const;
    QString nameOf(int column, QLocale::FormatType format) const;
    void fill();
    void relabel();

    std::shared_ptr<ViewHeader> m_header;
    QSize m_grid{1, 1};
    QDate m_firstDate;
    QLocale::FormatType m_nameFormat = QLocale::LongFormat;
    int m_firstInset = 5;
    int m_secondInset = 5;
    QFontMetricsF m_metrics;
};

} // namespace Scheduling
