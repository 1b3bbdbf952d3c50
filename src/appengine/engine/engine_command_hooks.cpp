/*
 * Passes each request straight on to the painter, the scene editor or the builder wait, keeping no
 * record of it.
 */
#include "appengine/engine/engine_command_hooks.h"

#include "appengine/services/builder_wait.h"
#include "editors/scene_editor.h"
#include "plan/timeline_element_painter.h"

// The painter and the wait are held by reference and must outlive the hooks; the scene editor is
// kept alive by shared ownership.
EngineCommandHooks::EngineCommandHooks(TimelineElementPainter& painter, std::shared_ptr<SceneEditor> sceneEditor,
                                       BuilderWait& wait)
    : m_painter(painter)
    , m_sceneEditor(std::move(sceneEditor))
    , m_wait(wait)
{
}

EngineCommandHooks::~EngineCommandHooks() = default;

void EngineCommandHooks::forgetScenes(const Pellin::Bitvector& scenes)
{
    m_painter.onScenesRemoved(scenes);
}

void EngineCommandHooks::activateScene(std::uint32_t sceneId)
{
    // Used without a null check, so the constructor needs a real editor.
    m_sceneEditor->activate(sceneId);
}

void EngineCommandHooks::whenBuilderIdle(std::function<void()> then)
{
    m_wait.whenIdle(std::move(then));
}

void EngineCommandHooks::releaseMediaClips(const Pellin::Bitvector& clips)
{
    m_painter.releaseMediaClips(clips);
}

void EngineCommandHooks::waitForBuilderIdle()
{
    m_wait.waitNow();
}
