#pragma once

// The tree on which the user picks the spaces and groups whose fixture pages
// a touch station shows: a space, its groups by user number, then its child
// spaces by user number, recursively. Each row carries its page key (role
// UserRole + 1) and reads the page templates enabled for it in the map being
// edited (UserRole + 2: the set of types, UserRole + 3: their names).

#include "model/stations/touch_enumerations.h"

#include <QStandardItemModel>

#include <cstdint>
#include <map>

class ActiveFixturePageTemplates;

class FixturePageModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole + 1, TypesRole = Qt::UserRole + 2, NamesRole = Qt::UserRole + 3 };

    FixturePageModel(ActiveFixturePageTemplates& templates, QObject* parent = nullptr);
    ~FixturePageModel() override;

    // Clears the tree; builds the tree of the space unless it is -1.
    void build(std::uint32_t spaceId);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QModelIndex indexOfKey(const Touch::FixturePageKey& key) const;

private:
    void addSpace(std::uint32_t spaceId, QStandardItem& parent);
    QStandardItem* addItem(const QString& text, const Touch::FixturePageKey& key, QStandardItem& parent);
    void onPageTemplatesChanged(const QList<Touch::FixturePageKey>& keys);

    ActiveFixturePageTemplates& m_templates;
    std::map<Touch::FixturePageKey, QStandardItem*> m_items;
};
