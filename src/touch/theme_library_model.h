#pragma once

// The touch themes of the theme library as a two-level tree for the station
// pages: one item per theme in the library's order, its skins below it in the
// manifest's order, each with its preview image. Filled from the library at
// activation, emptied (a model reset, which also empties the lookups) at
// deactivation. Views show role 260 and role 259; no display role is set.
// A preview image is read from its file when it is first asked for: the
// station pages that show them are opened long after a project is.

#include "touch/touch_ids.h"

#include <QModelIndex>
#include <QPixmap>
#include <QStandardItemModel>
#include <QUuid>
#include <QVariant>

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

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The preview image's file, read into ImageRole when first asked for.
    static constexpr int PreviewFileRole = Qt::UserRole + 64;

    std::map<QUuid, QStandardItem*> m_themes;
    std::map<QUuid, std::map<Touch::SkinId, QStandardItem*>> m_skins;
    mutable std::map<const QStandardItem*, QPixmap> m_previews;
};
