#pragma once

// The trigger manager and the playback engine running on the current
// project, started and stopped in the order the engine's activation and
// deactivation use, for the classes that drive the running playback engine
// (the simulation and the station previews). The script and IO-module
// runtimes stay down: nothing these classes do reaches them.

#include "io/trigger_manager.h"
#include "playback/frame_array_registry.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"

#include <QString>

#include <utility>

namespace AppTest {

class PlaybackRuntime
{
public:
    PlaybackRuntime() = default;
    ~PlaybackRuntime() { stop(); }
    PlaybackRuntime(const PlaybackRuntime&) = delete;
    PlaybackRuntime& operator=(const PlaybackRuntime&) = delete;

    void start(const QString& projectFolder)
    {
        // The triggers first: the engine's first events are matched against them.
        TriggerManager::get().activate(0);
        PlaybackEngine& playback = PlaybackEngine::get();
        playback.activateProject(0, projectFolder, false);
        playback.buildInteractionBindings();
        m_started = true;
        playback.startThread();
    }
    // The playback thread is joined before any project data goes.
    void stop()
    {
        if (!std::exchange(m_started, false))
            return;
        TimelineBuilder::discardProjectWork();
        PlaybackEngine& playback = PlaybackEngine::get();
        playback.stop();
        playback.stopSpaceAndSceneSupport();
        playback.unload();
        TriggerManager::get().deactivate();
        FrameArrayRegistry::process().clearFrameArrayFiles(0);
    }
    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
};

} // namespace AppTest
