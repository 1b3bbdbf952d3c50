/*
 * Drops pixel matrix entries whose fixture or element can no longer be matched, and rebuilds the
 * derived cells of each matrix. The removal first asks isStaleEntry about each content key and
 * then hands the collected keys to the matrix in one call. Both passes give the matrix a context
 * of the same database, through which it looks at the project.
 */
#include "upgrade/pixel_matrix_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"

#include <vector>

namespace LegacyUpgrade {

namespace {

bool isStaleEntry(const PixelMatrixContentKey& key, Archive::DatabaseId databaseId)
{
    if (!Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(key.fixture), databaseId))
        return true;
    if (key.element == PixelMatrixContentKey::WholeFixture)
        return false;
    // From here on the fixture exists, so the element alone decides.
    const auto element = Archive::findCommittedObject<FixtureElement>(static_cast<Archive::ObjectId>(key.element),
                                                                       databaseId);
    // A key with fixture 5 and element 12 is stale when element 12 now reports fixture 7.
    return !element || static_cast<std::uint32_t>(element->getFixtureId()) != key.fixture;
}

} // namespace

void removeStalePixelMatrixEntries(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUncheckedPixelMatrixEntryVersion)
        return;
    const DatabasePixelMatrixContext context(databaseId);
    for (auto it = Archive::ObjectIterator<PixelMatrix>::beginEdit(databaseId); it.next();) {
        // Keys are collected first so that the contents do not change while the loop walks them.
        std::vector<PixelMatrixContentKey> stale;
        for (const auto& [key, content] : it->getContents()) {
            if (isStaleEntry(key, databaseId))
                stale.push_back(key);
        }
        if (stale.empty())
            continue;
        qCInfo(upgradeLog) << "pixel matrix" << it.getObjectId() << "drops" << stale.size()
                           << "entries of fixtures or elements that are gone";
        it.current()->changeFixtures(stale, {}, context);
    }
}

void rebuildPixelMatrixCells(Archive::DatabaseId databaseId)
{
    const DatabasePixelMatrixContext context(databaseId);
    for (auto it = Archive::ObjectIterator<PixelMatrix>::beginEdit(databaseId); it.next();)
        it.current()->buildCache(context);
}

} // namespace LegacyUpgrade
