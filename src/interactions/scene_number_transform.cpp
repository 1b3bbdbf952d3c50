/*
 * Copies the definition's scene numbers into a map keyed by scene id, then answers each incoming
 * id from that map, or with an empty value when there is no match.
 */
#include "interactions/scene_number_transform.h"

#include "text_utils/text_utils.h"
#include "interactions/interaction_messages.h"
#include "model/interfaces/scene_number_transform_definition.h"

#include <QCoreApplication>

SceneNumberTransform::SceneNumberTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
{
    // emplace leaves an existing entry alone, so the first number would win if a scene came twice.
    for (const auto& [scene, number] : definition->getSceneNumbers())
        m_numbers.emplace(scene, static_cast<std::uint32_t>(number));
}

InteractionValue SceneNumberTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // Tested before the value is looked at, so an empty table is reported whatever the input is.
    if (m_numbers.empty()) {
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "The number lookup is empty."));
        return {};
    }
    const std::optional<std::uint32_t> scene = value.toId();
    if (!scene)
        return {};
    if (const auto found = m_numbers.find(*scene); found != m_numbers.end())
        return InteractionValue::number(found->second);
    // NoId stands for no scene rather than an unnumbered one, so it ends without a message.
    if (*scene == InteractionValue::NoId)
        return {};
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Scene %1 has not been assigned a number.").arg(TextUtils::sceneName(*scene)));
    return {};
}
