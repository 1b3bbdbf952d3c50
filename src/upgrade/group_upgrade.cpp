#include "upgrade/group_upgrade.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_sampler.h"

#include <memory>

namespace LegacyUpgrade {

bool StaleFixtureMember::operator()(const FixOrGroupKey& key) const
{
    if (key.getKind() != FixOrGroupKey::Fixture)
        return false;
    const auto fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(key.getObjectId()), m_databaseId);
    return !fixture || fixture->getDaliColourKind() != Fixture::NotDali;
}

void createSpaceGroupSampler(Archive::DatabaseId databaseId, Group& group)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(PixelMatrix::_getArrayId(), id, Archive::PointerBase(std::make_shared<PixelMatrix>()),
                       databaseId);
    Archive::ObjectId samplerId = id;
    Archive::addObject(FixtureSampler::_getArrayId(), samplerId,
                       Archive::PointerBase(std::make_shared<FixtureSampler>()), databaseId);
    group.setPixelMatrixId(id);
}

} // namespace LegacyUpgrade
