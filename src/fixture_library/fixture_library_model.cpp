/*
 * Presents the library's definitions as a tree of manufacturers with their fixtures below, and
 * keeps the list of favourites beside it. The constructor loads the favourites but adds no rows;
 * refresh() builds them, first creating the items on the calling thread and then filling them from
 * their definitions. Favourites are kept as keys, apart from the rows, so they outlive a refresh.
 * data() and setData() offer them as a role on rows that have a key, and a change goes straight to
 * the settings when there are any.
 */
#include "fixture_library/fixture_library_model.h"

#include "archive/binary_stream.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/fixture_library_source.h"
#include "fixture_library/fixture_tree_model_item.h"
#include "fixture_library/manufacturer_tree_model_item.h"
#include "fixture_library/sort_item.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/parallel_indices.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMimeData>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Custom fixtures, aliases and template fixtures are found by their manufacturer alone.
bool favouriteMatches(const FixtureModelKey& stored, const FixtureModelKey& removed)
{
    if (stored == removed)
        return true;
    // A removed key that is not a mode key takes every favourite of its manufacturer with it:
    // removing one with manufacturer 7 drops all stored keys whose manufacturer is 7.
    return !removed.isModeKey() && stored.getManufacturerId() == removed.getManufacturerId();
}

// An index without a key gives a default-constructed key.
FixtureModelKey keyOf(const QModelIndex& index)
{
    const QVariant value = index.data(FixtureLibraryRoles::Key);
    return value.canConvert<FixtureModelKey>() ? value.value<FixtureModelKey>() : FixtureModelKey();
}

// From this many rows on, the rows' contents are worked out by a few
// threads: a row's patch points, channels and search terms are read from its
// definition alone, and a library of thousands took longer than its loading
// otherwise.
constexpr std::size_t ParallelFillFrom = 256;
constexpr std::size_t MaxFillers = 6;

using PendingRow = std::pair<FixtureTreeModelItem*, const FixtureModel*>;

// Fills each row from its definition; every row is written by one thread,
// and the library is only read meanwhile.
void fillRows(const std::vector<PendingRow>& rows, const FixtureLibrarySource& library)
{
    ParallelIndices::forEach(rows.size(), ParallelIndices::threadsFor(rows.size(), ParallelFillFrom, MaxFillers),
                             [&](std::size_t i) { rows[i].first->fill(*rows[i].second, library); });
    // The set is shared by all rows and QSet does not allow concurrent inserts, so this pass stays
    // outside the parallel one.
    QSet<QString> searchTerms;
    for (const PendingRow& row : rows)
        row.first->shareSearchTerms(searchTerms);
}

} // namespace

FixtureLibraryModel::FixtureLibraryModel(const FixtureLibrarySource& library, VersionedSettings* settings,
                                         QObject* parent)
    : TreeModel(parent)
    , m_library(library)
    , m_settings(settings)
{
    qRegisterMetaType<SortItem>("SortItem");
    qRegisterMetaType<FixtureModelKey>();
    qRegisterMetaType<FixtureModelSpec::ModelClass>();
    loadFavouriteFixturesList();
}

FixtureLibraryModel::~FixtureLibraryModel() = default;

void FixtureLibraryModel::refresh()
{
    beginResetModel();
    rootItem()->removeChildren();
    // The map points at the manufacturer rows just removed, so it has to be emptied together with
    // them.
    m_manufacturers.clear();
    const std::vector<const FixtureModel*> definitions = m_library.getLowestDefinitions();
    std::vector<PendingRow> rows;
    rows.reserve(definitions.size());
    for (const FixtureModel* lowest : definitions) {
        const FixtureModel& definition = *lowest;
        const FixtureModelSpec& spec = definition.getSpec();
        // Definitions of ClassCorvane are gathered under manufacturer 0, whatever their key says.
        const std::uint16_t manufacturer = spec.modelClass == FixtureModelSpec::ClassCorvane
                                               ? 0
                                               : static_cast<std::uint16_t>(spec.key.getManufacturerId());
        // row refers to the map's own slot, which starts as null for a new id, so the assignment
        // below also records the item. Definitions of manufacturers 5, 5 and 9 give two
        // manufacturer rows and three fixture rows.
        ManufacturerTreeModelItem*& row = m_manufacturers[manufacturer];
        if (!row) {
            row = new ManufacturerTreeModelItem(m_library, manufacturer, rootItem());
            if (manufacturer == FixtureLibrarySource::DaliManufacturerId) {
                row->setData(0, QCoreApplication::translate("FixtureLibraryModel", "Generic DALI"), Qt::DisplayRole);
                row->setData(0, true, FixtureLibraryRoles::DaliManufacturer);
            }
        }
        // The item is still empty here; the definition's address is kept for fillRows, so the
        // library's definitions must stay in place until that returns.
        rows.emplace_back(new FixtureTreeModelItem(row), &definition);
    }
    // The reset ends whether or not filling failed: a view is never left
    // inside one.
    struct EndReset
    {
        FixtureLibraryModel& model;
        ~EndReset() { model.endResetModel(); }
    } endReset{*this};
    // Filling comes before endReset is destroyed, so views are told to read the rows only
    // afterwards.
    fillRows(rows, m_library);
}

// A manufacturer without any definition has no row and gives an invalid index.
QModelIndex FixtureLibraryModel::getIndexForManuId(std::uint16_t manufacturerId) const
{
    const auto found = m_manufacturers.find(manufacturerId);
    return found == m_manufacturers.end() ? QModelIndex() : indexOf(found->second);
}

// Narrows the manufacturer id as refresh() does, then searches that manufacturer's rows one by
// one; an unknown key gives an invalid index.
QModelIndex FixtureLibraryModel::getIndex(const FixtureModelKey& key) const
{
    const auto found = m_manufacturers.find(static_cast<std::uint16_t>(key.getManufacturerId()));
    if (found == m_manufacturers.end())
        return QModelIndex();
    for (int row = 0; row < found->second->childCount(); ++row) {
        // The cast relies on refresh() putting nothing but FixtureTreeModelItem below a
        // manufacturer.
        const auto* item = static_cast<const FixtureTreeModelItem*>(found->second->child(row));
        if (item->getKey() == key)
            return indexOf(item);
    }
    return QModelIndex();
}

bool FixtureLibraryModel::isFavourite(const FixtureModelKey& key) const
{
    return std::find(m_favourites.begin(), m_favourites.end(), key) != m_favourites.end();
}

void FixtureLibraryModel::addToFavourites(const FixtureModelKey& key)
{
    // New keys go to the back, so the front one is the oldest and makes room when the list is
    // full.
    if (m_favourites.size() >= MaxFavourites)
        m_favourites.erase(m_favourites.begin());
    m_favourites.push_back(key);
    saveFavouriteFixturesList();
}

void FixtureLibraryModel::removeFromFavourites(const FixtureModelKey& key)
{
    const auto removed = std::remove_if(m_favourites.begin(), m_favourites.end(),
                                        [&](const FixtureModelKey& stored) { return favouriteMatches(stored, key); });
    // Without a match the list is unchanged and the settings are not touched.
    if (removed == m_favourites.end())
        return;
    m_favourites.erase(removed, m_favourites.end());
    saveFavouriteFixturesList();
}

void FixtureLibraryModel::addFavouriteText(const QVariant& text)
{
    if (m_favourites.size() >= MaxFavourites)
        return; // a store edited by hand holds no more than a saved one
    FixtureModelKey key;
    // Text that does not parse to a valid key is skipped, so one bad entry does not cost the
    // others.
    if (text.canConvert<QString>() && key.fromString(text.toString()) && key.isValid())
        m_favourites.push_back(key);
}

void FixtureLibraryModel::loadFavouriteFixturesList()
{
    m_favourites.clear();
    if (!m_settings)
        return;
    const QVariant stored = m_settings->value(QLatin1String(FavouritesKey));
    // A stored list wins even when it is empty; the old numbered keys are read only if the new key
    // has no value.
    if (stored.isValid()) {
        for (const QVariant& text : stored.toList())
            addFavouriteText(text);
        return;
    }
    const QString group = QLatin1String(OldFavouritesGroup);
    bool found = false;
    // The old keys are numbered from 1, and a gap in the numbers does not end the search.
    for (int n = 1; n <= MaxFavourites; ++n) {
        const QVariant text = m_settings->value(group + QLatin1Char('/') + QString::number(n));
        // An old entry counts as found even if its text is unusable, so the old group is still
        // cleared away.
        found = found || text.isValid();
        addFavouriteText(text);
    }
    // The old keys go only once the list stands in its new form.
    if (found && saveFavouriteFixturesList())
        m_settings->removeGroup(group);
}

// Returns true when the store holds the current list or there are no settings to write to.
// loadFavouriteFixturesList() relies on this before it removes the old keys.
bool FixtureLibraryModel::saveFavouriteFixturesList()
{
    if (!m_settings)
        return true;
    QVariantList texts;
    for (const FixtureModelKey& key : m_favourites)
        texts.append(key.toString());
    // A list the store holds already is not written again: each write syncs
    // the settings file to the disk, which a busy disk can hold for a tenth
    // of a second, and every close and quit asks for the list to be saved.
    const QVariant stored = m_settings->value(QLatin1String(FavouritesKey), QVariant(), false);
    // A missing value equals an empty list, so nothing is written until there is a first
    // favourite. The order counts too: stored A, B against a current B, A is written again.
    if (stored.isValid() ? stored.toList() == texts : texts.isEmpty())
        return true;
    m_settings->setValue(QLatin1String(FavouritesKey), texts);
    m_settings->sync();
    // Reading the value back shows whether the store really took the list.
    return m_settings->value(QLatin1String(FavouritesKey), QVariant(), false).toList() == texts;
}

QVariant FixtureLibraryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // The favourite state is worked out from m_favourites on each request and not kept in the
    // item; a row without a key answers false.
    if (role == FixtureLibraryRoles::Favourite) {
        const QVariant key = TreeModel::data(index, FixtureLibraryRoles::Key);
        return key.isValid() && isFavourite(key.value<FixtureModelKey>());
    }
    return TreeModel::data(index, role);
}

bool FixtureLibraryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != FixtureLibraryRoles::Favourite || !index.isValid())
        return TreeModel::setData(index, value, role);
    const QVariant key = TreeModel::data(index, FixtureLibraryRoles::Key);
    // Rows without a key cannot be favourites, so the base class decides what happens to the
    // value.
    if (!key.isValid())
        return TreeModel::setData(index, value, role);
    if (value.toBool())
        addToFavourites(key.value<FixtureModelKey>());
    else
        removeFromFavourites(key.value<FixtureModelKey>());
    return true;
}

QStringList FixtureLibraryModel::mimeTypes() const { return {QLatin1String(MimeType)}; }

// Packs the key of a single row as a tagged binary record; any other number of rows gives null, so
// Qt's views start no drag. The caller owns the returned object.
QMimeData* FixtureLibraryModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.size() != 1)
        return nullptr;
    const FixtureModelKey key = keyOf(indexes.first());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    out.beginTag(FixtureModelKey::_getClassTag(), false);
    key.write(out);
    out.endTag(FixtureModelKey::_getClassTag());
    // The stream is closed before bytes is handed to the mime data, so the record is complete by
    // then.
    out.close();
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(MimeType), bytes);
    return mime;
}
