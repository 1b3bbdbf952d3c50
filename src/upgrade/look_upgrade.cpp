#include "upgrade/look_upgrade.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/fixture.h"
#include "model/programming/look.h"

#include <utility>

namespace LegacyUpgrade {

bool fixupLookKeys(Archive::DatabaseId databaseId, const Look& source, Look& scratch)
{
    // The look's keyed entries are its timeline fragments: each names the rows
    // (fixtures, groups, fixture elements) it plays on. Everything else of the
    // look is addressed by element id and needs no conversion.
    scratch = source;
    scratch.fragments.clear();
    bool metElementKey = false;
    for (const LookFragment& fragment : source.fragments) {
        LookFragment copy = fragment;
        copy.element.linkedRows.clear();
        for (const FixOrGroupKey& key : fragment.element.linkedRows) {
            if (key.getKind() != FixOrGroupKey::FixtureElementByIndex) {
                copy.element.linkedRows.insert(key);
                continue;
            }
            metElementKey = true;
            // The element byte as this transaction has it: the fixture conversion
            // that sets it runs earlier in the same pass.
            const auto fixture = Archive::findCommittedObject<Fixture>(key.getObjectId(), databaseId);
            const std::uint8_t elementByte = fixture ? fixture->getDaliColourKind() : Fixture::NotDali;
            copy.element.linkedRows.insert(FixOrGroupKey::makeElementByIndex(key.getObjectId(), elementByte));
        }
        scratch.addFragment(std::move(copy));
    }
    return metElementKey;
}

} // namespace LegacyUpgrade
