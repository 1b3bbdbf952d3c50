#pragma once

// "Create Scene": a new scene of a type dropped on the plan. A Static scene
// gets a static scene whose look fades in the user's default fade time (the
// preference, in milliseconds, read once when the command is made; the look
// keeps hundredths), a Dynamic scene a five-second timeline playing the
// preset library's default template on its space with that fade, a Timeline
// scene an empty minute-long timeline. The first redo announces the scene;
// asked to open it in the editor, the command waits for the timeline builder
// to render the new timeline first (through the application's one wait,
// which keeps the user out meanwhile) and then starts the scene editor.

#include "commands/abstract_create_scene_command.h"

class CreateSceneCommand : public AbstractCreateSceneCommand
{
public:
    // The preference's value when none is reachable.
    static constexpr int DefaultFadeTime = 2000;

    CreateSceneCommand(std::uint8_t sceneType, const SpaceLocation& location, int openInEditor,
                       const CommandServices& services, QUndoCommand* parent = nullptr);

    // Milliseconds.
    int fadeTime() const { return m_fadeTime; }

protected:
    std::uint32_t makeScene(TimelineBuilder::Operations& operations) override;
    void onSceneCreation(std::uint32_t sceneId) override;

private:
    int m_fadeTime;
    int m_openInEditor;
};
