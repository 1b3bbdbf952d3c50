#pragma once

// The capacity guard: before an operation creates objects it asks whether the
// target array still has room for all of them. On refusal the user is told
// through the messages the caller passes (the application's modal message box
// on the GUI thread) and nothing is created; the undo commands call these
// from their validity check, before any change. The arrays are those of the
// current project (database 0); the guard keeps no state.

#include <cstdint>

namespace TarnelOperations {

class OperationMessages;

// Capacity minus live count of the array.
std::uint64_t freeCapacity(std::uint32_t arrayId);
// Free capacity at least count; shows nothing (for callers that report the
// shortage themselves).
bool hasCapacity(std::uint32_t arrayId, std::uint64_t count);
// As hasCapacity; on refusal shows the generic message for the array first.
bool checkCapacity(OperationMessages& messages, std::uint32_t arrayId, std::uint64_t count);
// The generic message of a kind (an array id; 8 stands for the project's
// functions). Only kinds with capacity texts may be passed.
void showCapacityMessage(OperationMessages& messages, std::uint32_t kind, std::uint64_t free, std::uint64_t wanted);

bool checkFixtureCapacity(OperationMessages& messages, std::uint64_t count);
bool checkFixtureElementCapacity(OperationMessages& messages, std::uint64_t count);
bool checkFixtureInstanceCapacity(OperationMessages& messages, std::uint64_t count);
bool checkStaticSceneCapacity(OperationMessages& messages, std::uint64_t count);
bool checkTimelineCapacity(OperationMessages& messages, std::uint64_t count);
bool checkRemoteDeviceCapacity(OperationMessages& messages, std::uint64_t count);
bool checkKinetPowerSupplyCapacity(OperationMessages& messages, std::uint64_t count);
bool checkLayoutCapacity(OperationMessages& messages, std::uint64_t count);
bool checkFolderCapacity(OperationMessages& messages, std::uint64_t count);
bool checkUniverseCapacity(OperationMessages& messages, std::uint64_t count);
bool checkFixtureModelCapacity(OperationMessages& messages, std::uint64_t count);
bool checkSpaceCapacity(OperationMessages& messages, std::uint64_t count);

// Guards with texts of their own.
bool checkBackgroundElementCapacity(OperationMessages& messages, std::uint64_t count);
bool checkFixtureSamplerCapacity(OperationMessages& messages, std::uint64_t count);
bool checkPixelMatrixCapacity(OperationMessages& messages, std::uint64_t count);
bool checkStationCapacity(OperationMessages& messages, std::uint64_t count);
bool checkFrameArrayCapacity(OperationMessages& messages, std::uint64_t count);
// forDefaultGroups: the request includes default groups of fixture models
// that adding fixtures needs; the message then says so on a second line.
bool checkGroupCapacity(OperationMessages& messages, std::uint64_t count, bool forDefaultGroups = false);

} // namespace TarnelOperations
