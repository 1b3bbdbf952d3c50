#pragma once

// The tree of every installed fixture model, grouped by manufacturer, that the
// fixture choosers show through `FixtureLibrarySortFilterModel`; it also keeps
// the user's favourite models (at most 50, oldest dropped first, written to
// the settings on every change) and gives a dragged fixture type its data.

#include "fixture_library/user_folder_changes.h"
#include "model/core/fixture_model_key.h"
#include "pellin_core/framework/tree_model.h"

#include <cstdint>
#include <map>
#include <vector>

class FixtureLibrarySource;
class ManufacturerTreeModelItem;
class VersionedSettings;

class FixtureLibraryModel : public TreeModel
{
    Q_OBJECT

public:
    static constexpr int MaxFavourites = 50;
    static constexpr const char* FavouritesKey = "fixtures/favourites";
    static constexpr const char* OldFavouritesGroup = "fixtures/FavouriteFixtures";
    static constexpr const char* MimeType = "application/x-com-lumericontrols-fixturetypekey";

    // Without a settings store the favourites live in memory only.
    FixtureLibraryModel(const FixtureLibrarySource& library, VersionedSettings* settings, QObject* parent = nullptr);
    ~FixtureLibraryModel() override;

    // Rebuilds the tree from the catalogue inside one model reset.
    void refresh();
    // What the last read of the user's fixture folder found changed on disk
    // (nothing before the first change), for the choosers to tell.
    const UserFolderChanges& lastUserFolderChanges() const { return m_userFolderChanges; }
    // Counts the reads that found a change: news is told once.
    std::uint64_t userFolderChangesSerial() const { return m_userFolderSerial; }
    void setLastUserFolderChanges(const UserFolderChanges& changes)
    {
        m_userFolderChanges = changes;
        ++m_userFolderSerial;
    }

    QModelIndex getIndexForManuId(std::uint16_t manufacturerId) const;
    QModelIndex getIndex(const FixtureModelKey& key) const;

    bool isFavourite(const FixtureModelKey& key) const;
    void addToFavourites(const FixtureModelKey& key);
    // Every equal key: the identical one, or all of the manufacturer for a key
    // that names no mode.
    void removeFromFavourites(const FixtureModelKey& key);
    const std::vector<FixtureModelKey>& getFavourites() const { return m_favourites; }
    void loadFavouriteFixturesList();
    // False when the store did not take the list.
    bool saveFavouriteFixturesList();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    void addFavouriteText(const QVariant& text);

    const FixtureLibrarySource& m_library;
    VersionedSettings* m_settings;
    std::map<std::uint16_t, ManufacturerTreeModelItem*> m_manufacturers;
    std::vector<FixtureModelKey> m_favourites;
    UserFolderChanges m_userFolderChanges;
    std::uint64_t m_userFolderSerial = 0;
};
