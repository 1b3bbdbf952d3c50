/*
 * Reports and changes the active tag of the tag set whose id is held in the sink's key. A
 * delivered id reaches the tag engine only if the engine itself places that tag in this set; a
 * value of the wrong kind is logged instead, and none is dropped.
 */
#include "interactions/active_tag_sink.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "io/abstract_tag_engine.h"
#include "model/core/tag_set.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

// The engine is kept as a plain pointer and not owned, so it must outlive the sink.
ActiveTagSink::ActiveTagSink(std::uint32_t tagSetId, AbstractTagEngine& tags, std::function<std::int64_t()> now)
    : InteractionSink(InteractionPropertyKey(VrodIntegration::activeTag, TagSet::_getArrayId(), tagSetId, 0))
    , m_tags(&tags)
    , m_now(std::move(now))
{
}

InteractionValue ActiveTagSink::currentValue(QStringList& messages)
{
    const std::uint32_t setId = getKey().providerObjectId;
    const std::uint32_t active = m_tags->getActiveTagOfTagSet(setId);
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Currently active tag in %1 is %2")
                                           .arg(TextUtils::tagSetName(setId).text, TextUtils::tagName(active)));
    return InteractionValue::id(active);
}

void ActiveTagSink::deliver(const InteractionValue& value, QStringList& messages)
{
    if (value.isNone())
        return;
    const std::optional<std::uint32_t> tagId = value.toId();
    if (!tagId) {
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Unexpected value type for Active Tag."));
        flushInteractionMessages(messages);
        return;
    }
    // The id of no object is tested first, so the engine is not asked about it. A tag of another
    // set ends here too, which keeps this sink from changing a set it is not keyed to.
    const std::uint32_t setId = getKey().providerObjectId;
    // The tag engine answers none for an id beyond its tables.
    if (*tagId == InteractionValue::NoId || m_tags->getTagSetOfTag(*tagId) != setId)
        return;
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Activating %1 in %2")
                                           .arg(TextUtils::tagName(*tagId), TextUtils::tagSetName(setId).text));
    flushInteractionMessages(messages);
    // An empty clock function is allowed; the activation then gets time 0.
    m_tags->activateTag(*tagId, 0x7FFFFFFF, m_now ? m_now() : 0);
}
