#pragma once

// The interaction endpoints of one space: its Active Scene and Intensity
// Master, each a source and a sink. The space engine holds one per space;
// they are registered with the binding runtime for as long as it lives.

#include <cstdint>
#include <memory>

struct SpacePlaybackServices;

class ActiveSceneSink;
class ActiveSceneSource;
class InteractionBindingRuntime;
class SpaceIntensityMasterSink;
class SpaceIntensityMasterSource;

class SpaceInteractionEndpoints
{
public:
    SpaceInteractionEndpoints(std::uint32_t spaceId, InteractionBindingRuntime& runtime,
                              const SpacePlaybackServices& playback);
    ~SpaceInteractionEndpoints();
    SpaceInteractionEndpoints(const SpaceInteractionEndpoints&) = delete;
    SpaceInteractionEndpoints& operator=(const SpaceInteractionEndpoints&) = delete;

    // The space's active scene changed (0xFFFFFFFF: none).
    void setActiveScene(std::uint32_t sceneId);
    // The space's intensity master level changed.
    void notifyIntensityMasterChanged();

private:
    InteractionBindingRuntime* m_runtime;
    std::shared_ptr<ActiveSceneSource> m_sceneSource;
    std::shared_ptr<ActiveSceneSink> m_sceneSink;
    std::shared_ptr<SpaceIntensityMasterSource> m_masterSource;
    std::shared_ptr<SpaceIntensityMasterSink> m_masterSink;
};
