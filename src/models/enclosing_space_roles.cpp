/*
 * Maps a role number to one value of the plan's space metadata, so that different list models give
 * the same answer for the same space.
 */
#include "models/enclosing_space_roles.h"

#include "plan/geometry/space_meta_data.h"

#include <QColor>

#include <vector>

namespace EnclosingSpaceRoles {

QVariant data(const SpaceMetaData& spaces, std::uint32_t spaceId, int role)
{
    switch (role) {
    case Depth:
        return QVariant::fromValue<unsigned int>(unsigned(spaces.depth(spaceId)));
    case AncestorColours: {
        // Copied into a std::vector because a QVariant must be read back as the exact type stored.
        const QList<QColor>& colours = spaces.cachedAncestorColours(spaceId);
        return QVariant::fromValue(std::vector<QColor>(colours.begin(), colours.end()));
    }
    case Colour:
        return spaces.colour(spaceId);
    case Order:
        return QVariant::fromValue<unsigned int>(unsigned(spaces.sortOrder(spaceId)));
    default:
        return {};
    }
}

} // namespace EnclosingSpaceRoles
