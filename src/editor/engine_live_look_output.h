#pragma once

// The live-edit layer of the program's playback engine, through PlaybackAPI.

#include "editor/live_look_output.h"

class PlaybackEngine;

class EngineLiveLookOutput : public LiveLookOutput
{
public:
    // The engine outlives the output.
    explicit EngineLiveLookOutput(PlaybackEngine& engine)
        : m_engine(engine)
    {
    }

    void releaseLiveLook() override;
    void setLiveSpace(std::int32_t spaceId) override;
    void setLiveLook(const Look& look, bool immediate) override;
    void waitForCommands() override;
    void getElementValue(std::uint32_t elementId, std::uint32_t functionId, FunctionValue& value) override;
    std::uint64_t getOutputValue(std::uint32_t elementId, std::uint32_t functionId) override;

private:
    PlaybackEngine& m_engine;
};
