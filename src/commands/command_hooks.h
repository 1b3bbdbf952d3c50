#pragma once

// What commands ask of the plan, the editors and the main window, which live
// in layers above them: the application implements it over those services.
// Every call is made on the GUI thread, outside any edit transaction.

#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>

class CommandHooks
{
public:
    virtual ~CommandHooks() = default;

    // Before scenes go: the timeline element painter drops a preset that is
    // one of these scenes' preset-library entries.
    virtual void forgetScenes(const Pellin::Bitvector& scenes) = 0;
    // Starts the scene editor on the scene.
    virtual void activateScene(std::uint32_t sceneId) = 0;
    // Runs `then` once the timeline builder's queue is empty, from the event
    // loop (never inside the caller). Until then user input to the main
    // window is blocked and the undo framework refuses pushes, so nothing
    // re-enters the undo stack while the command waits; no nested event loop
    // runs. Every command that waits for the builder waits through this.
    virtual void whenBuilderIdle(std::function<void()> then) = 0;
    // The position in the ten-colour cycle new space groups take their
    // colours from; 0 when the application starts.
    virtual int& groupColourCursor() = 0;
    // Before media clips go: the timeline element painter drops a current
    // preset that shows one of them. Nothing by default.
    virtual void releaseMediaClips(const Pellin::Bitvector& clips) { (void)clips; }
    // Returns once the timeline builder's queue is empty, so that no build
    // worker reads what the caller is about to delete. Meanwhile the wait
    // cursor shows, user input to the main window is swallowed and the undo
    // framework refuses pushes; only events other than user input run. The
    // builder's own wait by default.
    virtual void waitForBuilderIdle();
};
