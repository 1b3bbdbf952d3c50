#pragma once

// A fixture or mode row of the online library tree: a fixture row that also
// carries its mode name (role 269) and whether the service has a newer copy
// of the installed definition (role 268, on every column).

#include "fixture_library/fixture_tree_model_item.h"

#include <QString>

class OnlineLibraryTreeModelItem : public FixtureTreeModelItem
{
public:
    using FixtureTreeModelItem::FixtureTreeModelItem;

    QVariant data(int column, int role) const override;
    // Roles 269 and 268 go to their fields, any other into the stored data.
    bool setItemData(int column, const QVariant& value, int role);

    bool isUpdateAvailable() const { return m_updateAvailable; }
    const QString& getModeName() const { return m_modeName; }

private:
    bool m_updateAvailable = false;
    QString m_modeName;
};
