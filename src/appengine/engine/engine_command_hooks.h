#pragma once

// What the undo commands ask of the plan, the editors and the main window,
// over the application's own services: the timeline element painter forgets
// scenes that go, the scene editor takes up a new scene, waits for the
// timeline builder go through the application's one wait, and new space
// groups take their colours from one cycle position (0 at start and again
// for every project); the painter lets go of clips that go, and a deletion
// waits for the builder through the application's one wait.

#include "commands/command_hooks.h"

#include <memory>

class BuilderWait;
class SceneEditor;
class TimelineElementPainter;

class EngineCommandHooks : public CommandHooks
{
public:
    EngineCommandHooks(TimelineElementPainter& painter, std::shared_ptr<SceneEditor> sceneEditor, BuilderWait& wait);
    ~EngineCommandHooks() override;

    void forgetScenes(const Pellin::Bitvector& scenes) override;
    void activateScene(std::uint32_t sceneId) override;
    void whenBuilderIdle(std::function<void()> then) override;
    int& groupColourCursor() override { return m_groupColourCursor; }
    void releaseMediaClips(const Pellin::Bitvector& clips) override;
    void waitForBuilderIdle() override;

private:
    TimelineElementPainter& m_painter;
    std::shared_ptr<SceneEditor> m_sceneEditor;
    BuilderWait& m_wait;
    int m_groupColourCursor = 0;
};
