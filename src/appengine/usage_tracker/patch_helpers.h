#pragma once

// Candidate patch entries of a fixture about to be patched, for the capacity
// checks, the patch view and the commands that create and patch fixtures.

#include <cstdint>

class Fixture;
class FixtureModel;
class PatchRecordContainer;

namespace PatchHelpers {

// Appends one entry per element of the fixture that uses the patch point,
// laid out from the base address by the elements' offsets. Reads the fixture
// and its model as committed (another thread's open edit is not seen).
void addFixtureChannels(PatchRecordContainer& container, std::int32_t fixtureId, std::uint64_t patchPoint,
                        std::int32_t universeId, std::uint16_t baseAddress);
// The same for a fixture as the caller holds it with the model given: a
// command that has just given the fixture another model lays that out.
void addFixtureChannels(PatchRecordContainer& container, const Fixture& fixture, const FixtureModel& model,
                        std::uint64_t patchPoint, std::int32_t universeId, std::uint16_t baseAddress);

} // namespace PatchHelpers
