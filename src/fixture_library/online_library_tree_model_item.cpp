/*
 * Answers two roles from the row's own fields whatever the column and passes the other roles to
 * FixtureTreeModelItem, so that reading and writing a role use the same place.
 */
#include "fixture_library/online_library_tree_model_item.h"

#include "fixture_library/fixture_library_roles.h"

QVariant OnlineLibraryTreeModelItem::data(int column, int role) const
{
    if (role == FixtureLibraryRoles::Favourite)
        return m_modeName;
    if (role == FixtureLibraryRoles::RowKind)
        return m_updateAvailable;
    return FixtureTreeModelItem::data(column, role);
}

bool OnlineLibraryTreeModelItem::setItemData(int column, const QVariant& value, int role)
{
    if (role == FixtureLibraryRoles::Favourite)
        m_modeName = value.toString();
    else if (role == FixtureLibraryRoles::RowKind)
        m_updateAvailable = value.toBool();
    else
        setData(column, value, role);
    // The result is true whichever branch ran.
    return true;
}
