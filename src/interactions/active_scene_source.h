#pragma once

// Publishes the scene active in one space to interaction bindings (the Active
// Scene kind, keyed by the space). The space engine updates it through the
// space's SpaceInteractionEndpoints whenever the active scene changes.

#include "interactions/cached_value_interaction_source.h"

#include <cstdint>

class ActiveSceneSource : public CachedValueInteractionSource<unsigned int>
{
public:
    explicit ActiveSceneSource(std::uint32_t spaceId);

protected:
    // "<scene> activated in <space>"; nothing for no scene.
    void describe(unsigned int sceneId, QStringList& messages) override;
    // The scene's id; none for no scene.
    InteractionValue toValue(unsigned int sceneId) const override;
};
