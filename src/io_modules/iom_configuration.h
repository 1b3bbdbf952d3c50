#pragma once

// What the IO-module runtime is started with: the project's modules folder,
// the two certificate paths its secure connections trust, and the trigger
// manager of the engine the runtime serves.

#include <QString>

#include <functional>

class TriggerManager;

namespace IoM {

struct Configuration
{
    QString modulesFolder;
    // The two certificate paths, each found when it is first asked for (the
    // installation's own certificate is made on first use: a key pair, its
    // signature and a file); none gives an empty path.
    std::function<QString()> certificatePath;
    std::function<QString()> certificatePath2;
    // Where the instances' fires and the controller interface's triggers
    // go, and through whose engine the scripts' playback controls act: the
    // playback engine's own (PlaybackEngine::getTriggerManager), which must
    // outlive the runtime. Null: the runtime's own, which no engine drives.
    TriggerManager* triggers = nullptr;
};

} // namespace IoM
