/*
 * Edits a season's start date and refuses one that another season of the same set already uses.
 * Loading a tag fills the day and month, gathers the dates of the set's other seasons and checks
 * the loaded date against them. A later change by the user runs the same check, and only a free
 * date becomes an undo command. The check also drives the error text and the validity that the
 * owner sees.
 */
#include "helpers/configure_tags/annual_event_tag_widget.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "helpers/configure_tags/day_month_widget.h"
#include "model/core/annual_event_tag.h"
#include "model/core/tag_set.h"
#include "style/negative_text_palette.h"

#include <QHBoxLayout>
#include <QLabel>

#include <memory>

namespace {

constexpr int LeapYear = 2000;

} // namespace

AnnualEventTagWidget::AnnualEventTagWidget(const ConfigureTagsServices& services, QWidget* parent)
    : CommonTagWidget(TagSet::Season, services, parent)
{
    m_question = new QLabel(this);
    m_error = new QLabel(this);
    m_error->setVisible(false);
    m_error->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useNegativeTextColour(*m_error);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_question);
    row->addWidget(m_error, 1);
    addToColumn(row);
    m_dayMonth = new DayMonthWidget(this);
    addToColumn(m_dayMonth);
    connect(m_dayMonth, &DayMonthWidget::dateChanged, this, &AnnualEventTagWidget::onDateChanged);
    retranslate();
}

void AnnualEventTagWidget::retranslate()
{
    CommonTagWidget::retranslate();
    // The labels are null until the constructor body has made them; it calls this method itself
    // once they exist.
    if (!m_question)
        return;
    m_question->setText(tr("Set when this season starts each year"));
    m_error->setText(tr("A tag is already configured for the selected date."));
}

void AnnualEventTagWidget::load(std::int64_t tagId)
{
    CommonTagWidget::load(tagId);
    const auto tag = tagId < 0 ? Archive::ConstObjectPtr<AnnualEventTag>()
                               : Archive::findObject<AnnualEventTag>(std::uint32_t(tagId));
    if (!tag)
        return;
    m_dayMonth->setMonth(Pellin::Month(tag->getMonth()));
    m_dayMonth->setDay(tag->getDay());
    // The dates must be gathered before the check, which compares against m_otherDates and would
    // otherwise judge the date by the previously loaded tag's neighbours.
    collectOtherDates(std::uint32_t(tagId));
    check(tag->getDay(), Pellin::Month(tag->getMonth()));
}

void AnnualEventTagWidget::collectOtherDates(std::uint32_t tagId)
{
    m_otherDates.clear();
    const auto set = Archive::findObject<TagSet>(UsageTracker::getTagSetOfTag(tagId));
    if (!set)
        return;
    for (const std::uint32_t other : set->getTagIds()) {
        // The tag's own date is left out, or each loaded season would collide with itself.
        if (other == tagId)
            continue;
        // The stored month counts from zero and QDate's from one: month 1, day 29 becomes 29
        // February 2000, a date that would be invalid in a common year. Ids that find no season
        // are skipped.
        if (const auto season = Archive::findObject<AnnualEventTag>(other))
            m_otherDates.append(QDate(LeapYear, season->getMonth() + 1, season->getDay()));
    }
}

bool AnnualEventTagWidget::check(int day, Pellin::Month month)
{
    bool valid = true;
    for (const QDate& other : m_otherDates)
        if (other.day() == day && other.month() == Pellin::toQDateMonth(month))
            valid = false;
    // The signal is sent only when validity flips, so moving from one taken date to another stays
    // silent, while the label is set each time.
    if (valid != m_valid) {
        m_valid = valid;
        emit validityChanged();
    }
    m_error->setVisible(!valid);
    return valid;
}

void AnnualEventTagWidget::onDateChanged(int day, Pellin::Month month)
{
    // The check stands first so that the error is updated even when no tag is loaded or no month
    // is chosen. A taken date stays on screen but is not written to the tag.
    if (!check(day, month) || tagId() < 0 || month == Pellin::Month::None)
        return;
    auto command = std::make_unique<SetAnnualEventTagDateCommand>(std::uint32_t(tagId()), std::uint8_t(day),
                                                                  std::uint8_t(month), m_services.commands);
    m_services.undo.push(command);
}
