#pragma once

// The twelve months of a year in four columns and three rows, from which the
// month-choosing navigation bar lets the user pick one.

#include "scheduling/views/calendar/page.h"

#include "pellin_core/calendar.h"

#include <QLocale>

#include <optional>

namespace Scheduling::Calendar {

class MonthsOfYearPage : public Page
{
    Q_OBJECT

public:
    explicit MonthsOfYearPage(QObject* parent = nullptr);

    int columnCount() const override { return 4; }
    int rowCount() const override { return 3; }

    // A QLocale::FormatType.
    int monthNameFormat() const { return m_monthNameFormat; }
    void setMonthNameFormat(int format);
    std::optional<Pellin::Month> selectedMonth() const { return m_selectedMonth; }
    void setSelectedMonth(Pellin::Month month);
    void clearSelection();

signals:
    void selectedMonthChanged();

protected:
    void updateBackground(ViewBackground& background) override;
    void cellClicked(QPoint cell) override;

private:
    int m_monthNameFormat = QLocale::ShortFormat;
    std::optional<Pellin::Month> m_selectedMonth;
};

} // namespace Scheduling::Calendar
