/*
 * Supplies the two hooks that the base class's takeValue calls in turn: describe for the text,
 * then toValue for the value handed on. Caching and change detection stay in the base class, and
 * the space named in the text is read back from the key built here.
 */
#include "interactions/active_scene_source.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "model/core/space.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

ActiveSceneSource::ActiveSceneSource(std::uint32_t spaceId)
    : CachedValueInteractionSource(InteractionPropertyKey(VrodIntegration::activeScene, Space::_getArrayId(), spaceId, 0))
{
}

void ActiveSceneSource::describe(unsigned int sceneId, QStringList& messages)
{
    if (sceneId == InteractionValue::NoId)
        return;
    appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "%1 activated in %2")
                                           .arg(TextUtils::sceneName(sceneId), TextUtils::spaceName(getKey().providerObjectId)));
}

InteractionValue ActiveSceneSource::toValue(unsigned int sceneId) const
{
    // When the space has no active scene the binding gets none, which ActiveSceneSink::deliver
    // drops at its first test.
    return sceneId == InteractionValue::NoId ? InteractionValue() : InteractionValue::id(sceneId);
}
