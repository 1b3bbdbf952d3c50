/*
 * Works out which weekdays the tags of the shown set cover and lets Commit through only when none
 * is left over. assignedDays() computes the day mask on demand and caches it; canCommit(),
 * commitError() and unassignedDayNames() all read it from there. Loading or refreshing a set drops
 * the cached mask.
 */
#include "helpers/configure_tags/type_of_day_tags_widget.h"

#include "archive/typed_access.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "pellin_core/calendar.h"

#include <QStringList>

namespace {

constexpr std::uint8_t AllDays = 0x7F;

} // namespace

TypeOfDayTagsWidget::TypeOfDayTagsWidget(const ConfigureTagsServices& services, QWidget* parent)
    : CommonTagsWidget(TagSet::TypeOfDay, services, parent)
{
}

void TypeOfDayTagsWidget::loadTagSet(std::uint32_t tagSetId)
{
    // Reset before the base call, so that a mask asked for during the load is not the one cached
    // earlier.
    m_assignedDays.reset();
    CommonTagsWidget::loadTagSet(tagSetId);
}

void TypeOfDayTagsWidget::refresh(std::uint32_t tagSetId)
{
    m_assignedDays.reset();
    CommonTagsWidget::refresh(tagSetId);
}

std::uint8_t TypeOfDayTagsWidget::assignedDays() const
{
    if (m_assignedDays)
        return *m_assignedDays;
    std::uint8_t days = 0;
    const std::vector<std::int32_t>* tags =
        tagSetId() < 0 ? nullptr : m_services.tags.tagIdsOfTagSet(std::uint32_t(tagSetId()));
    // Without a set (negative id) or a tag list the mask stays 0; ids that are not a DaysOfWeekTag
    // are passed over.
    if (tags)
        for (const std::int32_t tagId : *tags)
            if (const auto tag = Archive::findObject<DaysOfWeekTag>(std::uint32_t(tagId)))
                days |= tag->getDayBits();
    // Tags holding 0x3E and 0x41 give 0x7F. Bit 7 is cut off, since the comparisons with AllDays
    // need an exact match.
    m_assignedDays = std::uint8_t(days & AllDays);
    return *m_assignedDays;
}

bool TypeOfDayTagsWidget::canCommit()
{
    return assignedDays() == AllDays;
}

std::pair<QString, QString> TypeOfDayTagsWidget::commitError() const
{
    const std::uint8_t days = assignedDays();
    if (days == AllDays)
        return {};
    int unassigned = 0;
    // The count selects the plural form of the message: for 0x3E days 0 and 6 are free, so it is
    // 2.
    for (int day = 0; day < 7; ++day)
        unassigned += (days >> day & 1) ? 0 : 1;
    return {tr("All days must have an assigned tag."),
            tr("The following day(s) are unassigned: %1.", nullptr, unassigned).arg(unassignedDayNames())};
}

QString TypeOfDayTagsWidget::unassignedDayNames() const
{
    const std::uint8_t days = assignedDays();
    QStringList names;
    for (int day = 0; day < 7; ++day)
        if (!(days >> day & 1))
            names << Pellin::dayString(Pellin::Day(day));
    return names.join(QStringLiteral(", "));
}
