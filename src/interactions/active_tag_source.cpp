/*
 * Turns a cached tag id into a text and a value for bindings. The base class notes a new id in
 * updateValue, and its takeValue later passes that id to describe and then toValue, so both must
 * treat 0xFFFFFFFF alike, as no tag.
 */
#include "interactions/active_tag_source.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "model/core/tag_set.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

ActiveTagSource::ActiveTagSource(std::uint32_t tagSetId)
    : CachedValueInteractionSource(InteractionPropertyKey(VrodIntegration::activeTag, TagSet::_getArrayId(), tagSetId, 0))
{
}

void ActiveTagSource::describe(unsigned int tagId, QStringList& messages)
{
    if (tagId == InteractionValue::NoId)
        return;
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "%1 activated in %2")
                                           .arg(TextUtils::tagName(tagId), TextUtils::tagSetName(getKey().providerObjectId).text));
}

InteractionValue ActiveTagSource::toValue(unsigned int tagId) const
{
    // ActiveTagSink::currentValue differs here: it wraps whatever id the engine gives and does not
    // turn it into none.
    return tagId == InteractionValue::NoId ? InteractionValue() : InteractionValue::id(tagId);
}
