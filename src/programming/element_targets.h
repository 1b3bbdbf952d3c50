#pragma once

// The fixture elements a timeline element plays on, resolved from its rows
// (fixtures, fixture elements, groups, pixel matrices, spaces), and the
// 12-bit target id that the first such row gives all its look elements:
// more specific rows get higher ids, so they win where contributions meet.

#include "model/core/fix_or_group_key.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <vector>

class TimelineEl;
class Group;

// Row kinds beyond those the key names.
namespace RowKind {
constexpr std::uint8_t SceneRow = 5;
constexpr std::uint8_t OutputRow = 10;
constexpr std::uint8_t OutputElementRow = 13;
constexpr std::uint8_t EngineRow = 19;
constexpr std::uint8_t SpaceRow = 22;
} // namespace RowKind

class ElementTargets
{
public:
    // Fixture element ids stay below the project's capacity.
    static constexpr std::uint32_t ElementCapacity = 2000;

    explicit ElementTargets(const TimelineEl& element);

    bool isEmpty() const { return elements.empty() && orderedElements.empty(); }
    // The highest ordered key + 1, else the number of plain elements.
    std::uint32_t positionCount() const;
    // The 12-bit target id of the look elements.
    std::uint32_t targetId() const { return static_cast<std::uint32_t>(target) & 0xFFF; }

    std::vector<std::uint32_t> elements;
    std::map<std::uint32_t, std::vector<std::uint32_t>> orderedElements;
    Pellin::Bitvector elementMask{ElementCapacity};
    std::vector<FixOrGroupKey> references;
    std::int32_t target = 0;
    bool targetSet = false;

private:
    void setTarget(std::int32_t id);
    void addElement(std::uint32_t elementId, std::vector<std::uint32_t>& list);
    void addFixture(std::uint32_t fixtureId);
    void addFixtureByOrder(std::uint32_t fixtureId);
    void addGroupMembers(const Group& group, int depth);
    void addPixelMatrix(std::int32_t pixelMatrixId);
    // The build category of the DALI elements (timelineElCategory).
    static constexpr std::uint32_t DaliCategory = 4;
    std::uint32_t m_category;
};

// The normalised key of an output row handed on as a reference.
FixOrGroupKey referenceKey(const FixOrGroupKey& row);

// ---- target ids ----
std::int32_t groupTargetId(std::uint32_t groupId);
std::int32_t spaceTargetId(std::uint32_t spaceId);
std::int32_t pixelMatrixTargetId(std::uint32_t pixelMatrixId);
// The depth of a space (0 for a top-level one); false when it does not exist.
bool spaceDepth(std::uint32_t spaceId, std::uint32_t& depth);
// The pixel matrix of a space: its own, else that of a space group of it, -1 for none.
std::int32_t spacePixelMatrix(std::uint32_t spaceId);
