#pragma once

// The roles a list row of an object in a space answers from the plan's
// per-space values: the space's depth in the tree (258), the colours of the
// spaces around it (259, as "std::vector<QColor>"), its colour (260) and its
// place in tree order (261). The fixture, scene, station and space lists
// share them; a space's own row answers them for itself.

#include <QVariant>

#include <cstdint>

class SpaceMetaData;

namespace EnclosingSpaceRoles {

constexpr int Depth = 258;
constexpr int AncestorColours = 259;
constexpr int Colour = 260;
constexpr int Order = 261;

constexpr bool contains(int role)
{
    return role >= Depth && role <= Order;
}

// One of the four roles of the space; invalid for another role.
QVariant data(const SpaceMetaData& spaces, std::uint32_t spaceId, int role);

} // namespace EnclosingSpaceRoles
