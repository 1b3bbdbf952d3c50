#include "fixture_library/abstract_fixture_library_tree_item.h"

#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/sort_item.h"

namespace {

// Manufacturer groups: the standard library, the DALI row, custom fixtures,
// template fixtures, then every other maker by name.
std::int32_t manufacturerGroup(const TreeModelItem& item)
{
    switch (item.data(0, FixtureLibraryRoles::ManufacturerId).toInt()) {
    case 0: return item.storedData(0, FixtureLibraryRoles::DaliManufacturer).toBool() ? 2 : 1;
    case 100: return 3;
    case 800: return 4;
    default: return 5;
    }
}

} // namespace

QVariant AbstractFixtureLibraryTreeItem::data(int column, int role) const
{
    if (role == FixtureLibraryRoles::RowKind)
        return kind();
    if (role == FixtureLibraryRoles::Sort) {
        SortItem item;
        item.text = storedData(0, Qt::DisplayRole).toString();
        item.group = kind() == FixtureLibraryRoles::FixtureRow ? 0 : manufacturerGroup(*this);
        return QVariant::fromValue(item);
    }
    return TreeModelItem::data(column, role);
}
