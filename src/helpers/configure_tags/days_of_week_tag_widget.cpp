/*
 * Builds seven weekday boxes and turns each toggle into one undo command. applyTag records which
 * tag held each day when this one was shown; load refreshes the ticks and notes and leaves that
 * record alone, so reloading after an edit does not lose it. onDayToggled reads the record to
 * choose the tag that receives the day.
 */
#include "helpers/configure_tags/days_of_week_tag_widget.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/set_day_in_day_of_week_tag_command.h"
#include "helpers/configure_tags/day_check_box_widget.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag_set.h"
#include "text_utils/text_utils.h"

#include <QLabel>
#include <QLocale>

#include <memory>

namespace {

// The tag holding the weekday; -1 for nobody.
std::int64_t holderOf(Pellin::Day day)
{
    const std::uint32_t holder = UsageTracker::getDayOfWeekTag(std::uint32_t(day));
    // The id is widened to 64 bits, so -1 cannot collide with a 32-bit id.
    return holder == UsageRecords::NoId ? -1 : std::int64_t(holder);
}

} // namespace

DaysOfWeekTagWidget::DaysOfWeekTagWidget(const ConfigureTagsServices& services, QWidget* parent)
    : CommonTagWidget(TagSet::TypeOfDay, services, parent)
{
    m_question = new QLabel(this);
    m_question->setWordWrap(true);
    addToColumn(m_question);
    const Pellin::Day first = Pellin::getDay(QLocale().firstDayOfWeek());
    for (int i = 0; i < 7; ++i) {
        auto* box = new DayCheckBoxWidget(this);
        // In a locale whose week starts on Sunday, box 0 is Sunday and box 6 is Saturday.
        box->setDay(Pellin::addDays(first, i));
        addToColumn(box);
        connect(box, &DayCheckBoxWidget::dayToggled, this, &DaysOfWeekTagWidget::onDayToggled);
        m_days[std::size_t(i)] = box;
    }
    retranslate();
}

void DaysOfWeekTagWidget::retranslate()
{
    CommonTagWidget::retranslate();
    // The boxes are created after the label; without it the loop below would go through null
    // pointers.
    if (!m_question)
        return;
    m_question->setText(tr("On which days of the week is this tag active?"));
    for (DayCheckBoxWidget* box : m_days)
        box->setDay(box->day());
}

void DaysOfWeekTagWidget::applyTag(std::int64_t tagId)
{
    m_formerHolders.clear();
    for (DayCheckBoxWidget* box : m_days) {
        box->setHolderNote({});
        box->setWarningNote({});
        const std::int64_t holder = holderOf(box->day());
        // With tag 5 shown, a day held by tag 8 is recorded as 8, a day held by 5 itself as -1.
        m_formerHolders[box->day()] = holder == tagId ? -1 : holder;
    }
    CommonTagWidget::applyTag(tagId);
}

void DaysOfWeekTagWidget::load(std::int64_t tagId)
{
    CommonTagWidget::load(tagId);
    const auto tag =
        tagId < 0 ? Archive::ConstObjectPtr<DaysOfWeekTag>() : Archive::findObject<DaysOfWeekTag>(std::uint32_t(tagId));
    if (!tag)
        return;
    for (DayCheckBoxWidget* box : m_days) {
        const bool checked = tag->isDaySet(std::uint8_t(box->day()));
        box->setChecked(checked);
        if (checked) {
            box->setHolderNote({});
            box->setWarningNote({});
            continue;
        }
        const std::int64_t holder = holderOf(box->day());
        // Exactly one of the two notes has text: the warning when nobody holds the day, else the
        // holder's name.
        box->setWarningNote(holder < 0 ? tr("Not set") : QString());
        box->setHolderNote(holder < 0 ? QString() : TextUtils::tagName(std::uint32_t(holder)));
    }
}

void DaysOfWeekTagWidget::onDayToggled(Pellin::Day day, bool checked)
{
    if (tagId() < 0)
        return;
    const auto former = m_formerHolders.find(day);
    const std::int64_t holder = former == m_formerHolders.end() ? -1 : former->second;
    // If tag 8 held Tuesday when tag 5 was shown, unchecking it sends (8, true) instead of (5,
    // false), which gives the day back and does not leave it unheld.
    const bool giveBack = !checked && holder >= 0;
    auto command = std::make_unique<SetDayInDayOfWeekTagCommand>(
        std::uint32_t(giveBack ? holder : tagId()), std::uint8_t(day), giveBack ? true : checked, m_services.commands);
    m_services.undo.push(command);
}
