/*
 * Creates the four endpoints of a space, registers them with the binding runtime and takes them
 * out again on destruction. Changes from the engine pass through the two notification methods to
 * the sources, while the sinks reach playback through the services given to the constructor.
 */
#include "interactions/space_interaction_endpoints.h"

#include "interactions/active_scene_sink.h"
#include "interactions/active_scene_source.h"
#include "interactions/interaction_binding_runtime.h"
#include "interactions/space_intensity_master_sink.h"
#include "interactions/space_intensity_master_source.h"
#include "interactions/space_playback_services.h"

// The runtime is held by plain pointer and used again in the destructor, so it must outlive this
// object.
SpaceInteractionEndpoints::SpaceInteractionEndpoints(std::uint32_t spaceId, InteractionBindingRuntime& runtime,
                                                     const SpacePlaybackServices& playback)
    : m_runtime(&runtime)
    , m_sceneSource(std::make_shared<ActiveSceneSource>(spaceId))
    , m_sceneSink(std::make_shared<ActiveSceneSink>(spaceId, playback))
    , m_masterSource(std::make_shared<SpaceIntensityMasterSource>(spaceId, playback))
    , m_masterSink(std::make_shared<SpaceIntensityMasterSink>(spaceId, playback))
{
    m_runtime->registerSource(m_sceneSource);
    m_runtime->registerSink(m_sceneSink);
    m_runtime->registerSource(m_masterSource);
    m_runtime->registerSink(m_masterSink);
}

// Each registration of the constructor is undone here, since the runtime may share ownership of
// the endpoints and dropping the members alone needn't end them.
SpaceInteractionEndpoints::~SpaceInteractionEndpoints()
{
    m_runtime->unregisterSource(m_sceneSource);
    m_runtime->unregisterSink(m_sceneSink);
    m_runtime->unregisterSource(m_masterSource);
    m_runtime->unregisterSink(m_masterSink);
}

// The scene id itself is pushed into the source, unlike the intensity master below.
void SpaceInteractionEndpoints::setActiveScene(std::uint32_t sceneId)
{
    m_sceneSource->updateValue(sceneId);
}

// Carries no level: the source reads it from playback when its value is taken, so the masterLevel
// hook must give the new level by then.
void SpaceInteractionEndpoints::notifyIntensityMasterChanged()
{
    m_masterSource->notifyChanged();
}
