#include "helpers/schedule/delete_recurring_event_page.h"

#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "operations/tag_owned_event.h"

DeleteRecurringEventPage::DeleteRecurringEventPage(HelperWidget& helper)
    : HelperMenuPage(helper)
{
    setObjectName(QStringLiteral("deleteRecurringEventPage"));
    setItems({
        HelperChoice{tr("Delete all events in this series"), QString(), HelperChoiceKind::Normal,
                     QVariant::fromValue(std::int32_t(DeleteSeries))},
        HelperChoice{tr("Delete this event only"), QString(), HelperChoiceKind::Normal,
                     QVariant::fromValue(std::int32_t(DeleteInstance))},
        HelperChoice{tr("Delete this and all future events"), QString(), HelperChoiceKind::Normal,
                     QVariant::fromValue(std::int32_t(DeleteFollowing))},
    });
}

DeleteRecurringEventPage::~DeleteRecurringEventPage() = default;

void DeleteRecurringEventPage::onActivated()
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    const bool generated = event && isTagScheduleEvent(*event);
    setItemEnabled(QVariant::fromValue(std::int32_t(DeleteSeries)), !generated);
    setItemEnabled(QVariant::fromValue(std::int32_t(DeleteFollowing)), !generated);
    setItemEnabled(QVariant::fromValue(std::int32_t(DeleteInstance)), true);
}

bool DeleteRecurringEventPage::canLeave(HelperLeaveReason)
{
    eventId = 0xFFFFFFFFu;
    instanceDate = QDate();
    return true;
}
