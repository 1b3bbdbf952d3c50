/*
 * Keeps a manufacturer's id beside its name, which is asked from the library once, at
 * construction, and stored as the row's display text.
 */
#include "fixture_library/manufacturer_tree_model_item.h"

#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/fixture_library_source.h"

ManufacturerTreeModelItem::ManufacturerTreeModelItem(const FixtureLibrarySource& library, std::uint16_t manufacturerId,
                                                     TreeModelItem* parent)
    : AbstractFixtureLibraryTreeItem(parent)
    , m_manufacturerId(manufacturerId)
{
    setData(0, library.getManufacturerName(manufacturerId), Qt::DisplayRole);
}

QVariant ManufacturerTreeModelItem::data(int column, int role) const
{
    // Given for each column, and widened to int so the QVariant holds a plain number type.
    if (role == FixtureLibraryRoles::ManufacturerId)
        return int(m_manufacturerId);
    return AbstractFixtureLibraryTreeItem::data(column, role);
}
