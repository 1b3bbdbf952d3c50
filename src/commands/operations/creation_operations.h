#pragma once

// The application's creation primitives and the capacity checks the creating
// commands make before they push. The primitives add one object with its
// defaults inside the caller's edit transaction (database 0: the current
// project); an archive error passes to the command, which rolls back. The
// checks read the committed project and, when the objects do not fit, tell
// the user through the messages they are handed (the application's modal box)
// and answer false; they never change anything.

#include "archive/object_base.h"
#include "model/output/universe.h"

#include <cstdint>
#include <vector>

class Scene;
class StaticScene;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

namespace VeskoOperations {

using TarnelOperations::OperationMessages;

// The project-wide limit of Art-Net, KiNET and sACN universes together.
inline constexpr std::uint32_t MaxEdmxOutputs = 20;
// The project-wide limit of touch devices.
inline constexpr std::uint64_t MaxTouchDevices = 32;

// ---- creation primitives ----

// An untyped scene (type 255, no space, no content, visible, number 0).
Archive::ObjectPtr<Scene> createScene(Archive::DatabaseId databaseId = 0);
// A static scene as its class makes it (empty look, fade time 0).
Archive::ObjectPtr<StaticScene> createStaticScene(Archive::DatabaseId databaseId = 0);
// A static scene of the current project with the look fade time (hundredths
// of a second) and the next free number of its array; its id.
std::uint32_t newStaticScene(std::int32_t fadeHundredths);
// A timeline with the next free number of its array and its cue list under
// the same id: no timeline exists without one. Its id.
std::uint32_t createTimeline();

// ---- capacity checks ----

bool checkSceneCapacity(OperationMessages& messages, std::uint64_t count);
bool checkStaticSceneCapacity(OperationMessages& messages, std::uint64_t count);
// The universes of the project whose output is Art-Net, KiNET or sACN.
std::uint32_t countEdmxOutputs();
bool canCreateEdmxOutputs(OperationMessages& messages, std::uint64_t count);
// Count new universes all of the kind: the eDMX kinds first pass the eDMX
// limit, DMX, DALI and Brevlox only the universe array; any other kind is
// refused without a message.
bool checkUniverseCapacity(OperationMessages& messages, OutputProtocol kind, std::uint64_t count);
// New universes of mixed kinds; every kind is accepted.
bool checkUniverseAddressCapacity(OperationMessages& messages, const std::vector<Universe::Address>& addresses);
bool checkTouchDeviceCapacity(OperationMessages& messages, std::uint64_t count);

} // namespace VeskoOperations
