#pragma once

// Small lookups the engine's activation and its change pass share. The
// tables are indexed by object id at fixed sizes; an id beyond one comes
// only from a crafted project and is skipped with a log line.

#include <cstdint>

class FixtureModel;
class FixtureModelElement;

// True when the id fits; otherwise logs what was skipped.
bool fitsEngineTable(std::uint64_t id, std::uint64_t size, const char* what);
// The model's element of that index; null when a crafted model lacks it.
const FixtureModelElement* findModelElement(const FixtureModel& model, std::uint16_t index);
