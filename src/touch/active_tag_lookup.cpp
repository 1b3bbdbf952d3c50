/*
 * Keeps one remote value per tag set and passes changes between the panel and the controller link.
 * A user's choice and a controller report both find their tag set through the parent lookup and
 * end in the same value object, whose signals come back here to be sent on. Tag sets must be added
 * first; tags of unknown sets are dropped.
 */
#include "touch/active_tag_lookup.h"

#include "pellin_core/diagnostics.h"
#include "touch/abstract_comms_interface.h"
#include "touch/parent_tag_set_lookup.h"

namespace Touch {

ActiveTagLookup::ActiveTagLookup(std::shared_ptr<const ParentTagSetLookup> parentTagSets, QObject* parent)
    : QObject(parent)
    , m_parentTagSets(std::move(parentTagSets))
{
    PELLIN_ASSERT(m_parentTagSets);
}

// Cuts the link while the members still exist; the QObject base would do so only after the map is
// gone.
ActiveTagLookup::~ActiveTagLookup()
{
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
}

void ActiveTagLookup::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    // The old link may live on with other owners, so its reports must be cut off before the
    // pointer is replaced.
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
    m_commsConnections.clear();
    m_comms = std::move(comms);
    if (m_comms)
        m_commsConnections.push_back(
            connect(m_comms.get(), &AbstractCommsInterface::tagActivated, this, &ActiveTagLookup::tagReported));
}

void ActiveTagLookup::addTagSet(TagSetId tagSetId)
{
    if (tagSetId == NoId || hasTagSet(tagSetId))
        return;
    auto value = std::make_unique<RemoteValue<TagId>>(NoId);
    // The tag is looked up when the signal fires; captured here it would stay NoId for good.
    connect(value.get(), &ValueChangeEmitter::aboutToChangeValue, this,
            [this, tagSetId] { emit deactivatingTagForTagSet(activeTag(tagSetId), tagSetId); });
    connect(value.get(), &ValueChangeEmitter::valueChanged, this, [this, tagSetId] { valueChangedFor(tagSetId); });
    m_activeTags.emplace(tagSetId, std::move(value));
}

void ActiveTagLookup::valueChangedFor(TagSetId tagSetId)
{
    const auto found = m_activeTags.find(tagSetId);
    if (found == m_activeTags.end())
        return;
    const RemoteValue<TagId>& value = *found->second;
    const TagId shown = value.value();
    // Only the panel's own choices go out; a value that came from the controller is not sent back
    // to it.
    if (m_comms && value.isLocalChange())
        m_comms->activateTag(shown);
    emit activeTagForTagSetChanged(shown, tagSetId);
}

bool ActiveTagLookup::setActiveTag(TagId tagId)
{
    if (tagId == NoId)
        return false;
    // A tag whose set was never added ends at end() and counts as no change.
    const auto found = m_activeTags.find(m_parentTagSets->tagSetOf(tagId));
    if (found == m_activeTags.end())
        return false;
    return found->second->setLocalValue(tagId);
}

TagId ActiveTagLookup::activeTag(TagSetId tagSetId) const
{
    const auto found = m_activeTags.find(tagSetId);
    return found == m_activeTags.end() ? NoId : found->second->value();
}

void ActiveTagLookup::tagReported(TagId tagId)
{
    const auto found = m_activeTags.find(m_parentTagSets->tagSetOf(tagId));
    if (found != m_activeTags.end())
        found->second->setRemoteValue(tagId);
}

void ActiveTagLookup::announce(TagSetId tagSetId)
{
    const auto found = m_activeTags.find(tagSetId);
    if (found == m_activeTags.end())
        return;
    // Takes the same path as a real change but leaves the value alone, so a choice still marked
    // local is sent to the controller again.
    const RemoteValue<TagId>& value = *found->second;
    if (m_comms && value.isLocalChange())
        m_comms->activateTag(value.value());
    emit activeTagForTagSetChanged(value.value(), tagSetId);
}

void ActiveTagLookup::resetRemote()
{
    for (auto& [tagSetId, value] : m_activeTags)
        value->forgetRemote(NoId);
}

void ActiveTagLookup::clear()
{
    if (m_activeTags.empty())
        return;
    // The values go before the signal, so a slot that asks for a tag set already finds none. No
    // set announces its own deactivation.
    m_activeTags.clear();
    emit cleared();
}

const RemoteValue<TagId>* ActiveTagLookup::remoteValue(TagSetId tagSetId) const
{
    // The pointer stays owned by the map and is valid only until clear() or destruction.
    const auto found = m_activeTags.find(tagSetId);
    return found == m_activeTags.end() ? nullptr : found->second.get();
}

} // namespace Touch
