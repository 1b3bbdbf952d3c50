#pragma once

// Sets the intensity master of one space when a binding delivers a level (the
// Intensity Master kind, keyed by the space); the level is limited to
// [0, 1] and applied at once.

#include "interactions/interaction_sink.h"
#include "interactions/space_playback_services.h"

#include <cstdint>

class SpaceIntensityMasterSink : public InteractionSink
{
public:
    SpaceIntensityMasterSink(std::uint32_t spaceId, SpacePlaybackServices playback);

    // The master's level (full when none is set), described.
    InteractionValue currentValue(QStringList& messages) override;
    void deliver(const InteractionValue& value, QStringList& messages) override;

private:
    SpacePlaybackServices m_playback;
    std::uint32_t m_masterKey;
};
