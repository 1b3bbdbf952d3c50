#pragma once

// What a deletion of outputs says before it unpatches fixtures: the number
// of fixtures patched to them, the outputs and the fixtures as the plan
// names them ("2 fixtures are patched to Art-Net 0/0/1 (fixture 3: Wash,
// fixture 4: Wash)."), so that no fixture loses its patch without a word.
// Read from the application's patch cache.

#include "pellin_core/id_set.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class PatchCache;

namespace Commands {

// The fixtures patched to the universes, in ascending id, each once.
std::vector<std::uint32_t> fixturesPatchedTo(const PatchCache& cache, const Pellin::Bitvector& universes);
// The sentence naming them (at most MaxNamedFixtures by name, then "and %n
// more"); empty when none is patched there.
QString patchedFixturesText(const PatchCache& cache, const Pellin::Bitvector& universes);

constexpr std::size_t MaxNamedFixtures = 8;

// A fixture as the plan names it, by number and name ("fixture 3: Wash").
QString fixturePlanName(std::uint32_t fixtureId);
// The names in the order given, joined ("fixture 3: Wash, fixture 4: Wash";
// past MaxNamedFixtures, "and %n more").
QString namedList(const QStringList& names);
// The fixtures as the plan names them, joined as namedList does.
QString namedFixturesText(const std::vector<std::uint32_t>& fixtures);

} // namespace Commands
