#pragma once

// Publishes the intensity master of one space (the Intensity Master kind,
// keyed by the space). It caches no level: the space engine marks it changed
// and the level is read when the binding runtime takes it, so several changes
// between two ticks are delivered once, at the latest level.

#include "interactions/interaction_source.h"
#include "interactions/space_playback_services.h"

#include <cstdint>

class SpaceIntensityMasterSource : public InteractionSource
{
public:
    SpaceIntensityMasterSource(std::uint32_t spaceId, SpacePlaybackServices playback);

    bool hasChanged() const override { return m_changed; }
    InteractionValue takeValue(QStringList& messages) override;

    void notifyChanged() { m_changed = true; }

private:
    SpacePlaybackServices m_playback;
    std::uint32_t m_masterKey;
    bool m_changed = false;
};
