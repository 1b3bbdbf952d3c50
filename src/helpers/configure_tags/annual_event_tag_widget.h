#pragma once

// The editor of a season: its name, number and the day and month on which
// it starts each year. Two seasons of one set cannot start on the same day:
// such a date is shown with an error, makes the page incomplete and changes
// nothing.

#include "helpers/configure_tags/common_tag_widget.h"
#include "pellin_core/calendar.h"

#include <QDate>
#include <QList>

class DayMonthWidget;
class QLabel;

class AnnualEventTagWidget : public CommonTagWidget
{
    Q_OBJECT

public:
    explicit AnnualEventTagWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);

    void retranslate() override;
    bool isValid() const override { return m_valid; }

    DayMonthWidget* dayMonth() const { return m_dayMonth; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* questionLabel() const { return m_question; }

protected:
    void load(std::int64_t tagId) override;

private:
    void collectOtherDates(std::uint32_t tagId);
    // Whether no other tag starts on the date; updates the error and reports a change.
    bool check(int day, Pellin::Month month);
    void onDateChanged(int day, Pellin::Month month);

    QLabel* m_question = nullptr;
    QLabel* m_error = nullptr;
    DayMonthWidget* m_dayMonth = nullptr;
    bool m_valid = true;
    // The other tags' dates, in the year 2000 (which has 29 February).
    QList<QDate> m_otherDates;
};
