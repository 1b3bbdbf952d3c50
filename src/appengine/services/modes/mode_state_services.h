#pragma once

// The services the mode states reach while they are entered. The machine is
// built before them, so the engine fills these in once they exist; a mode
// whose service is missing skips what needs it.

class HelpContextStack;
class SceneEditorScope;
class VeskoSelectionManager;

struct ModeStateServices
{
    VeskoSelectionManager* selection = nullptr;
    const SceneEditorScope* sceneEditor = nullptr;
    HelpContextStack* helpContexts = nullptr;
};
