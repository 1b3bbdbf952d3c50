/*
 * Answers group, fixture and space queries through one shared look-up that yields an empty pointer
 * when there is no current database or the archive throws. Each query turns that empty pointer
 * into its own result for nothing found: null, an empty list or -1.
 */
#include "model/programming/database_group_context.h"

#include "archive/access.h"
#include "model/core/space.h"
#include "model/programming/fixtures.h"

std::shared_ptr<const Group> DatabaseGroupContext::findGroup(Archive::ObjectId groupId) const
{
    const Archive::ConstObjectPtr<Group> group(lookUp(Group::_getArrayId(), groupId));
    // The aliasing constructor shares ownership with the archive's pointer while pointing at the
    // typed group, so the group outlives the local handle.
    return group ? std::shared_ptr<const Group>(group.shared(), group.get()) : nullptr;
}

std::vector<std::uint32_t> DatabaseGroupContext::getFixtureElementIds(Archive::ObjectId fixtureId) const
{
    const Archive::ConstObjectPtr<Fixture> fixture(lookUp(Fixture::_getArrayId(), fixtureId));
    return fixture ? fixture->getElementIds() : std::vector<std::uint32_t>();
}

std::int32_t DatabaseGroupContext::getSpacePixelMatrixId(Archive::ObjectId spaceId) const
{
    const Archive::ConstObjectPtr<Space> space(lookUp(Space::_getArrayId(), spaceId));
    return space ? static_cast<std::int32_t>(space->getFixtureSampler()) : -1;
}

Archive::PointerBase DatabaseGroupContext::lookUp(Archive::ArrayId arrayId, Archive::ObjectId objectId) const
{
    // Id 0 follows the current database, so it is tested on each call; a nonzero id goes straight
    // to the archive.
    if (m_databaseId == 0 && Archive::getCurrentDatabase() == Archive::NO_ID)
        return {};
    try {
        return Archive::getFromContext(arrayId, objectId, m_databaseId);
    } catch (const Archive::archive_exception&) {
        return {}; // the database closed meanwhile, or it has no such array
    }
}
