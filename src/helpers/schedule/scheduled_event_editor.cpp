#include "helpers/schedule/scheduled_event_editor.h"

void ScheduledEventEditor::setEvent(Archive::ObjectId eventId, std::uint8_t kind, const QDate& instanceDate)
{
    const bool changed = eventId != m_eventId || kind != m_kind || instanceDate != m_instanceDate;
    m_eventId = eventId;
    m_kind = kind;
    m_instanceDate = instanceDate;
    prepareForEvent();
    if (!changed)
        return;
    resetDefaults();
    loadEvent(eventId);
}

void ScheduledEventEditor::reloadEvent()
{
    if (m_eventId != Archive::INVALID_OBJECT)
        loadEvent(m_eventId);
}
