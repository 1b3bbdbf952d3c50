#include "commands/set_event_data_object_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t NoDataObject = 0xFFFFFFFFu;

QString dataObjectText(std::uint32_t arrayId)
{
    if (arrayId == Scene::_getArrayId())
        return QCoreApplication::translate("QObject", "Set event scene");
    if (arrayId == Tag::_getArrayId())
        return QCoreApplication::translate("QObject", "Set event tag");
    return QString();
}

// The usage record of the object the event recalls gains or loses the event.
void recordUse(std::uint32_t arrayId, std::uint32_t objectId, std::uint32_t eventId, bool used)
{
    if (objectId == NoDataObject)
        return;
    if (arrayId == Scene::_getArrayId()) {
        if (used)
            UsageTracker::addEventToScene(eventId, objectId);
        else
            UsageTracker::removeEventFromScene(eventId, objectId);
    } else if (arrayId == Tag::_getArrayId()) {
        Pellin::Bitvector tags(static_cast<std::size_t>(Archive::getArrayCapacity(Tag::_getArrayId())));
        if (objectId >= tags.size())
            return;
        tags.set(objectId);
        if (used)
            UsageTracker::addEventToTags(tags, eventId);
        else
            UsageTracker::removeEventFromTags(tags, eventId);
    }
}

} // namespace

SetEventDataObjectCommand::SetEventDataObjectCommand(const CommandServices& services, std::uint32_t eventId,
                                                     std::uint32_t arrayId, std::uint32_t objectId,
                                                     QUndoCommand* parent)
    : ValueSwapCommand(dataObjectText(arrayId), services, parent)
    , m_eventId(eventId)
    , m_arrayId(arrayId)
    , m_objectId(objectId)
{
}

bool SetEventDataObjectCommand::isValid() const
{
    if (!Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId))
        return false;
    if (m_arrayId == Scene::_getArrayId())
        return bool(Archive::findCommittedObject<Scene>(m_objectId));
    if (m_arrayId == Tag::_getArrayId())
        return bool(Archive::findCommittedObject<Tag>(m_objectId));
    return false;
}

void SetEventDataObjectCommand::swap()
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return;
    const std::uint32_t oldArray = event->getDataObjectArray();
    const std::uint32_t oldObject = event->getDataObjectId();
    recordUse(oldArray, oldObject, m_eventId, false);
    event->setDataObjectArray(m_arrayId);
    event->setDataObjectId(m_objectId);
    recordUse(m_arrayId, m_objectId, m_eventId, true);
    m_arrayId = oldArray;
    m_objectId = oldObject;
}
