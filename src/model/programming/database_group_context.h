#pragma once

// The group context of a database: groups (array 5) and fixtures (array 2)
// as the calling thread sees them (its own pending edits over the committed
// state). A database that is not open, or no current database for id 0,
// holds no group and no fixture.

#include "archive/object_base.h"
#include "model/core/group_context.h"
#include "model/core/group.h"

class DatabaseGroupContext : public GroupContext
{
public:
    // 0: the current database at the time of each look-up.
    explicit DatabaseGroupContext(Archive::DatabaseId databaseId = 0)
        : m_databaseId(databaseId)
    {
    }

    std::shared_ptr<const Group> findGroup(Archive::ObjectId groupId) const override;
    std::vector<std::uint32_t> getFixtureElementIds(Archive::ObjectId fixtureId) const override;
    std::int32_t getSpacePixelMatrixId(Archive::ObjectId spaceId) const override;

private:
    Archive::PointerBase lookUp(Archive::ArrayId arrayId, Archive::ObjectId objectId) const;

    Archive::DatabaseId m_databaseId;
};
