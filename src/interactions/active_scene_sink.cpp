/*
 * Reports and changes the active scene of the space whose id is held in the sink's key. A
 * delivered value goes through its checks in order: none, kind, range, then a lookup of the
 * committed scene and its space; the first that fails ends the delivery. Only a value of the wrong
 * kind leaves a message on the way out.
 */
#include "interactions/active_scene_sink.h"

#include "archive/committed_objects.h"
#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <utility>

namespace {

// The archive's capacity of scenes: no id at or beyond it names one.
constexpr std::uint32_t SceneCapacity = 500;

} // namespace

ActiveSceneSink::ActiveSceneSink(std::uint32_t spaceId, SpacePlaybackServices playback)
    : InteractionSink(InteractionPropertyKey(VrodIntegration::activeScene, Space::_getArrayId(), spaceId, 0))
    , m_playback(std::move(playback))
{
}

InteractionValue ActiveSceneSink::currentValue(QStringList& messages)
{
    const std::uint32_t spaceId = getKey().providerObjectId;
    const std::uint32_t sceneId = m_playback.activeScene(spaceId);
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Currently active scene in %1 is %2")
                                           .arg(TextUtils::spaceName(spaceId), TextUtils::sceneName(sceneId)));
    // With no scene active this is still an id value, holding 0xFFFFFFFF, and not none.
    return InteractionValue::id(sceneId);
}

void ActiveSceneSink::deliver(const InteractionValue& value, QStringList& messages)
{
    if (value.isNone())
        return;
    const std::optional<std::uint32_t> sceneId = value.toId();
    if (!sceneId) {
        appendInteractionMessage(messages,
                                 QCoreApplication::translate("Interactions", "Unexpected value type for Active Scene."));
        flushInteractionMessages(messages);
        return;
    }
    // The range test also drops 0xFFFFFFFF before the lookup; 499 is the highest id that gets past
    // it.
    if (*sceneId >= SceneCapacity)
        return;
    const std::uint32_t spaceId = getKey().providerObjectId;
    const auto scene = findCommittedObject<Scene>(*sceneId);
    if (!scene || scene->getLocation().spaceId != spaceId)
        return;
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Activating %1 in %2")
                                           .arg(TextUtils::sceneName(*sceneId), TextUtils::spaceName(spaceId)));
    // Flushed before the start, so that this text comes ahead of anything starting the scene may
    // log.
    flushInteractionMessages(messages);
    m_playback.startScene(*sceneId);
}
