#pragma once

// Object sets: the questions about sets of fixtures, fixture instances,
// spaces, scenes and stations that the canvas, the selection manager, the
// live parameter editor and the undo commands ask again and again: which
// fixtures a set of instances places, which spaces a selection touches,
// whether a selection lies in one space, which fixtures an instance deletion
// empties, and which effect-order number a newly placed fixture gets.
//
// The sets are id sets of the current database. Every function reads the
// committed objects, except spacesOfFixtureInstances and
// fixtureInstanceFootprint, which read them as the calling thread sees them
// (its pending copies inside an open edit), so that a command can ask while
// it moves instances. An id that names no object, an object of another class
// or a slot beyond its array counts as absent and is skipped; with no project
// open every answer is the empty one.

#include "pellin_core/id_set.h"

#include <QRectF>

#include <cstdint>

class FixtureInstance;
class FixtureModelSpec;

namespace ObjectSets {

// A fixture without an order number, or no fixture at all.
constexpr std::uint32_t NoOrder = 0xFFFFFFFFu;

// What the objects of a set share.
struct CommonValue
{
    enum State : std::uint8_t {
        // No object of the set exists.
        NoObject = 0,
        // The existing objects differ.
        Mixed = 1,
        // Every existing object has the value.
        Same = 2,
    };

    State state = NoObject;
    // Meaningful for Same; for Mixed the value of the first object (lowest
    // id), for NoObject -1.
    std::uint32_t value = 0xFFFFFFFFu;

    bool operator==(const CommonValue&) const = default;
};

// The definition of the fixture's model, owned by the archive: valid while
// that committed model lives, so callers use it at once and keep nothing.
// Null when the fixture or its model is absent.
const FixtureModelSpec* fixtureModelOfFixture(std::uint32_t fixtureId);

// The instance's plan rectangle, centred on its origin: per axis the model's
// geometry extent (largest minus smallest element coordinate plus one) times
// the instance's element size. An instance whose fixture or model is absent
// measures one element.
QRectF fixtureInstanceFootprint(const FixtureInstance& instance);
// The same by id; an empty rectangle when the instance is absent.
QRectF fixtureInstanceFootprint(std::uint32_t instanceId);

// True for the default group of a fixture model the project holds whose
// class is DALI.
bool isDaliModelGroup(std::uint32_t groupId);

// Clears the fixture set and sets the fixture of every instance of the
// instance set. A set smaller than the fixture array grows to it; a fixture
// that is absent is left out.
void fixturesOfInstances(const Pellin::Bitvector& instances, Pellin::Bitvector& fixtures);
// The fixtures of the instances all of whose instances are in the instance
// set: those that would have no instance left if the set were removed.
void fixturesFullyInInstanceSet(const Pellin::Bitvector& instances, Pellin::Bitvector& fixtures);

// Clears the element set and sets the element ids (array 3) that every
// fixture of the fixture set lists; ids beyond the element set are left out.
void elementsOfFixtures(const Pellin::Bitvector& fixtures, Pellin::Bitvector& elements);

// A set sized to the space array with the space of every instance (pending
// copies included) or station of the set.
Pellin::Bitvector spacesOfFixtureInstances(const Pellin::Bitvector& instances);
Pellin::Bitvector spacesOfStations(const Pellin::Bitvector& stations);

// The fixture's order number; NoOrder when absent.
std::uint32_t fixtureOrder(std::uint32_t fixtureId);
// The order number of the element's fixture; NoOrder when the element or the
// fixture is absent.
std::uint32_t elementFixtureOrder(std::uint32_t elementId);
// The order number for a fixture placed in the space for the first time: one
// more than the largest order among the fixtures of the instances placed
// directly in the space, at most the fixture capacity (2000); 1 when no
// fixture there has an order.
std::uint32_t nextFixtureOrderInSpace(std::uint32_t spaceId);

// The space (parent space for spaces) the objects of the set share, visited
// in id order.
CommonValue commonSpaceOfFixtureInstances(const Pellin::Bitvector& instances);
CommonValue commonParentOfSpaces(const Pellin::Bitvector& spaces);
CommonValue commonSpaceOfScenes(const Pellin::Bitvector& scenes);
CommonValue commonSpaceOfStations(const Pellin::Bitvector& stations);

} // namespace ObjectSets
