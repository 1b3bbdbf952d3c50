/*
 * Copies the definition's tag levels into a map and answers each incoming tag id with its level,
 * or with an empty value if it has none.
 */
#include "interactions/tag_fraction_transform.h"

#include "text_utils/text_utils.h"
#include "interactions/interaction_messages.h"
#include "model/interfaces/tag_fraction_transform_definition.h"

#include <QCoreApplication>

// The two iterators come from separate calls, so getTagLevels() must return the same container
// both times, not a fresh copy.
TagFractionTransform::TagFractionTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_levels(definition->getTagLevels().begin(), definition->getTagLevels().end())
{
}

InteractionValue TagFractionTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // The empty table is reported first, even for input that holds no tag id.
    if (m_levels.empty()) {
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "The level lookup is empty."));
        return {};
    }
    const std::optional<std::uint32_t> tag = value.toId();
    if (!tag)
        return {};
    // The stored level is passed on as it is, with no limiting here.
    if (const auto found = m_levels.find(*tag); found != m_levels.end())
        return InteractionValue::level(found->second);
    // No tag at all is a normal input and gives no message, unlike a real tag without a level.
    if (*tag == InteractionValue::NoId)
        return {};
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Tag %1 has not been assigned a level.").arg(TextUtils::tagName(*tag)));
    return {};
}
