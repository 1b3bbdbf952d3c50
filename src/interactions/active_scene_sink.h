#pragma once

// Starts a scene of one space when a binding delivers its id (the Active
// Scene kind, keyed by the space), with the scene's own fade. Scenes of other
// spaces, scenes that do not exist and the id 0xFFFFFFFF are ignored without
// a text.

#include "interactions/interaction_sink.h"
#include "interactions/space_playback_services.h"

#include <cstdint>

class ActiveSceneSink : public InteractionSink
{
public:
    ActiveSceneSink(std::uint32_t spaceId, SpacePlaybackServices playback);

    // The scene active in the space (0xFFFFFFFF for none), described.
    InteractionValue currentValue(QStringList& messages) override;
    void deliver(const InteractionValue& value, QStringList& messages) override;

private:
    SpacePlaybackServices m_playback;
};
