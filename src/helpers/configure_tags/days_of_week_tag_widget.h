#pragma once

// The editor of a day type: its name, number and the weekdays on which it is
// active, one box per weekday in the default locale's week order. A weekday
// belongs to one day type at most: checking it takes it from the type that
// held it, unchecking it gives it back to the type that held it when this
// tag was shown. An unchecked day names its holder, or warns that nobody
// holds it.

#include "helpers/configure_tags/common_tag_widget.h"
#include "pellin_core/calendar.h"

#include <array>
#include <cstdint>
#include <map>

class DayCheckBoxWidget;
class QLabel;

class DaysOfWeekTagWidget : public CommonTagWidget
{
    Q_OBJECT

public:
    explicit DaysOfWeekTagWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);

    void retranslate() override;
    // In display order.
    const std::array<DayCheckBoxWidget*, 7>& dayBoxes() const { return m_days; }
    QLabel* questionLabel() const { return m_question; }

protected:
    void applyTag(std::int64_t tagId) override;
    void load(std::int64_t tagId) override;

private:
    void onDayToggled(Pellin::Day day, bool checked);

    QLabel* m_question = nullptr;
    std::array<DayCheckBoxWidget*, 7> m_days{};
    // The tag that held each day when the shown tag was applied; -1 for
    // nobody or the shown tag itself.
    std::map<Pellin::Day, std::int64_t> m_formerHolders;
};
