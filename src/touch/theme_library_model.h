#pragma once

// The touch themes of the theme library as a two-level tree for the station
// pages: one item per theme in the library's order, its skins below it in the
// manifest's order, each with its preview image. Filled from the library at
// activation, emptied (a model reset, which also empties the lookups) at
// deactivation. Views show role 260 and role 259; no display role is set.

#include "touch/touch_ids.h"

#include <QModelIndex>
#include <QStandardItemModel>
#include <QUuid>

#include <map>

namespace Touch {
class ThemeLibrary;
}

class ThemeLibraryModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Role : int {
        ThemeKeyRole = Qt::UserRole + 1,
        SkinIdRole,
        ImageRole,
        NameRole,
    };

    explicit ThemeLibraryModel(QObject* parent = nullptr);
    ~ThemeLibraryModel() override;

    // Appends the library's themes; clear() first to replace them.
    void populate(const Touch::ThemeLibrary& library);
    // Invalid for an unknown theme or skin.
    QModelIndex indexOf(const QUuid& themeKey) const;
    QModelIndex indexOfSkin(const QUuid& themeKey, Touch::SkinId skinId) const;

private:
    std::map<QUuid, QStandardItem*> m_themes;
    std::map<QUuid, std::map<Touch::SkinId, QStandardItem*>> m_skins;
};
