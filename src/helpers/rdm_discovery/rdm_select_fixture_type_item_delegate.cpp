/*
 * Adds the arrow to rows whose key names a fixture mode; other rows keep the flags they came with.
 */
#include "helpers/rdm_discovery/rdm_select_fixture_type_item_delegate.h"

#include "fixture_library/fixture_library_roles.h"

void RdmSelectFixtureTypeItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QVariant key = index.data(FixtureLibraryRoles::Key);
    if (key.canConvert<FixtureModelKey>() && key.value<FixtureModelKey>().isModeKey())
        card.flags |= CardStyle::HasDisclosureArrow;
}
