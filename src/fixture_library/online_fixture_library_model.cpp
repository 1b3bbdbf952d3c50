/*
 * Turns the rows of the online index into a checkable tree of manufacturers, fixtures and, where a
 * model has several modes, mode rows, and turns the checked rows into service paths to download.
 * refresh reads the shared index query and hands each row to addRow, which builds the tree, with
 * m_manufacturers mapping ids to the top rows. Check changes go through setData: the state is
 * pushed down to the children, ancestors are then recounted, and the overall state is judged last.
 * getFixtureDownloadList relies on the states this order leaves behind.
 */
#include "fixture_library/online_fixture_library_model.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/manufacturer_tree_model_item.h"
#include "fixture_library/online_fixture_library.h"
#include "fixture_library/online_library_tree_model_item.h"
#include "model/core/fixture_model_key.h"
#include "model/programming/fixture_model_spec.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// A local revision or generator with this value counts as unknown, which updateAvailable answers
// with true whatever the online numbers are.
constexpr std::uint16_t NotSet = 0xFFFF;
// Check states are stored as plain numbers, as views set them.
constexpr int Unchecked = Qt::Unchecked;

// A row without a stored state gives an invalid variant, which converts to 0 and so reads as
// Unchecked.
int checkState(const TreeModelItem* item) { return item->storedData(0, Qt::CheckStateRole).toInt(); }

// The cast is unchecked, so the item must lie below a manufacturer row; the manufacturer rows and
// the root are of other types.
OnlineLibraryTreeModelItem* fixtureRow(TreeModelItem* item) { return static_cast<OnlineLibraryTreeModelItem*>(item); }

} // namespace

struct OnlineFixtureLibraryModel::IndexRow
{
    FixtureModelKey key;
    QString name;
    QString fileName;
    // Stays empty for a fixture the local library does not hold.
    QString status;
    bool update = false;
    std::int32_t modelClass = 0;
    QString modeName;
};

// Fills the tree at once from whatever the index query holds. No signal of the online library is
// connected here, so a newer index shows only after another refresh.
OnlineFixtureLibraryModel::OnlineFixtureLibraryModel(const FixtureLibrary& library, OnlineFixtureLibrary& online,
                                                     QObject* parent)
    : TreeModel(parent)
    , m_library(library)
    , m_online(online)
{
    refresh();
}

OnlineFixtureLibraryModel::~OnlineFixtureLibraryModel() = default;

// Neither number may go backwards for an update to count. With local revision 3 and generator 5,
// online 4 and 5 is an update, and so is 3 and 6, but 4 and 4 is not, because the local generator
// is the newer one.
bool OnlineFixtureLibraryModel::updateAvailable(std::uint16_t onlineRevision, std::uint16_t onlineGenerator,
                                                std::uint16_t localRevision, std::uint16_t localGenerator)
{
    if (localRevision == NotSet || localGenerator == NotSet)
        return true;
    return (localRevision < onlineRevision && localGenerator <= onlineGenerator)
        || (localRevision == onlineRevision && localGenerator < onlineGenerator);
}

void OnlineFixtureLibraryModel::refresh()
{
    beginResetModel();
    rootItem()->removeChildren();
    // The map points at rows of the tree just emptied, so the two must be cleared together.
    m_manufacturers.clear();
    // Model ids that already have a row directly below their manufacturer, keyed by manufacturer
    // id; it lives for one refresh.
    std::map<std::uint16_t, std::vector<std::uint32_t>> addedModels;
    QSqlQuery& query = m_online.indexQuery();
    // The query is shared and may have been read before, so first() rewinds it. An inactive query
    // or an empty result leaves an empty tree, still inside a complete model reset.
    if (query.isActive() && query.isSelect() && query.first()) {
        do {
            // Values are read by position, so this block depends on the column order of the index
            // select: 0 to 2 form the key, 3 is the name, 4 the file, 5 and 6 the revision and
            // generator, 7 the class and 8 the mode name.
            IndexRow row;
            // Index values are outside input: only the bits a key holds are taken.
            row.key = FixtureModelKey(query.value(0).toUInt() & 0x7FFFu, query.value(1).toUInt() & 0x3FFu,
                                      query.value(2).toUInt() & 0x7Fu);
            row.name = query.value(3).toString();
            row.fileName = query.value(4).toString();
            row.modelClass = query.value(7).toInt();
            row.modeName = query.value(8).toString();
            if (m_library.hasFixtureModel(row.key)) {
                const auto revision = static_cast<std::uint16_t>(query.value(5).toUInt());
                const auto generator = static_cast<std::uint16_t>(query.value(6).toUInt());
                const FixtureModelSpec local = m_library.getDefinition(row.key);
                row.update = updateAvailable(revision, generator, local.personality, local.generatorVersion);
                row.status = row.update ? tr("Local*") : tr("Local");
            }
            addRow(row, addedModels);
        } while (query.next());
    }
    endResetModel();
}

// Places one index row. The first mode of a model sits directly below its manufacturer; when a
// second arrives, that row becomes a group with both modes below it, and later modes join the
// group. In these rows the RowKind role carries the update flag and the Favourite role the mode
// name.
void OnlineFixtureLibraryModel::addRow(const IndexRow& row,
                                       std::map<std::uint16_t, std::vector<std::uint32_t>>& addedModels)
{
    const auto manufacturerId = static_cast<std::uint16_t>(row.key.getManufacturerId());
    // A reference to the map slot: a new id inserts a null pointer, and the assignment below fills
    // the slot itself.
    ManufacturerTreeModelItem*& manufacturer = m_manufacturers[manufacturerId];
    if (!manufacturer) {
        manufacturer = new ManufacturerTreeModelItem(m_library, manufacturerId, rootItem());
        manufacturer->setData(0, Unchecked, Qt::CheckStateRole);
    }
    std::vector<std::uint32_t>& models = addedModels[manufacturerId];
    TreeModelItem* parent = manufacturer;
    if (!models.empty()) {
        for (int i = 0; i < manufacturer->childCount(); ++i) {
            OnlineLibraryTreeModelItem* sibling = fixtureRow(manufacturer->child(i));
            // Mode ids are left out of the comparison, since rows differing only in mode belong
            // together. A group keeps the key of its first mode, so a third mode still finds it
            // here.
            if (sibling->getKey().getModelId() != row.key.getModelId())
                continue;
            if (sibling->childCount() == 0) {
                // The model's second mode: its first row becomes the group, and
                // what it showed moves into a mode row of its own.
                auto* first = new OnlineLibraryTreeModelItem(sibling);
                first->setItemData(0, sibling->getModeName(), Qt::DisplayRole);
                first->setKeyAndClass(FixtureModelKey(row.key.getManufacturerId(), row.key.getModelId(),
                                                      sibling->getKey().getModeId()),
                                      row.modelClass);
                first->setItemData(1, sibling->storedData(1, Qt::DisplayRole), Qt::DisplayRole);
                first->setItemData(2, sibling->storedData(2, Qt::DisplayRole), Qt::DisplayRole);
                first->setItemData(0, sibling->isUpdateAvailable(), FixtureLibraryRoles::RowKind);
                first->setItemData(0, sibling->getModeName(), FixtureLibraryRoles::Favourite);
                first->setItemData(0, Unchecked, Qt::CheckStateRole);
                // The group is named after the new row without its mode: "Spot 100 Basic" with
                // mode "Basic" leaves "Spot 100" after trimming. The sibling's texts are
                // overwritten only now, after the new mode row has copied them.
                QString groupName = row.name;
                if (!row.modeName.isEmpty())
                    groupName.remove(row.modeName, Qt::CaseSensitive);
                sibling->setItemData(0, groupName.trimmed(), Qt::DisplayRole);
                sibling->setItemData(0, Unchecked, Qt::CheckStateRole);
                sibling->setItemData(1, QString(), Qt::DisplayRole);
                sibling->setItemData(2, QString(), Qt::DisplayRole);
                sibling->setItemData(0, false, FixtureLibraryRoles::RowKind);
            }
            parent = sibling;
            break;
        }
    }
    auto* item = new OnlineLibraryTreeModelItem(parent);
    item->setKeyAndClass(row.key, row.modelClass);
    // Views draw a check box only where this role holds a value, so the unchecked state is stored
    // explicitly.
    item->setItemData(0, Unchecked, Qt::CheckStateRole);
    item->setItemData(0, row.modeName, FixtureLibraryRoles::Favourite);
    item->setItemData(1, row.fileName, Qt::DisplayRole);
    item->setItemData(2, row.status, Qt::DisplayRole);
    item->setItemData(0, row.update, FixtureLibraryRoles::RowKind);
    // Below a group the fixture name is already shown by the parent, so the mode name is enough.
    item->setItemData(0, parent == manufacturer ? row.name : row.modeName, Qt::DisplayRole);
    if (parent == manufacturer)
        models.push_back(row.key.getModelId());
}

int OnlineFixtureLibraryModel::columnCount(const QModelIndex&) const { return 3; }

QVariant OnlineFixtureLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        switch (section) {
        case 0: return tr("Fixtures");
        case 1: return tr("File Name");
        case 2: return tr("Update Available");
        default: break;
        }
    }
    return TreeModel::headerData(section, orientation, role);
}

Qt::ItemFlags OnlineFixtureLibraryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Auto-tristate lets a click toggle between checked and unchecked only; the partial state
    // comes from updateAncestors.
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool OnlineFixtureLibraryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Out-of-range input is forced into the three check states: 7 becomes 2 (checked), and -1
    // becomes 0 (unchecked).
    const int state = std::clamp(static_cast<int>(value.toUInt()), 0, 2);
    setCheckState(index, state);
    // The recount must not start at a row without children: zero checked of zero children compares
    // equal and would turn a row just unchecked into a checked one.
    updateAncestors(rowCount(index) > 0 ? index : index.parent());
    updateAllChecked(state);
    return true;
}

// Pushes a state down to the whole subtree. A row with children announces just its children here;
// its own change is covered by the caller's range in the recursion, or by updateAncestors after
// the outermost call.
void OnlineFixtureLibraryModel::setCheckState(const QModelIndex& index, int state)
{
    TreeModelItem* item = itemFromIndex(index);
    item->setData(0, state, Qt::CheckStateRole);
    if (item->childCount() == 0) {
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return;
    }
    for (int row = 0; row < item->childCount(); ++row) {
        TreeModelItem* child = item->child(row);
        child->setData(0, state, Qt::CheckStateRole);
        if (child->childCount() > 0)
            setCheckState(this->index(row, 0, index), state);
    }
    emit dataChanged(this->index(0, 0, index), this->index(item->childCount() - 1, 0, index), {Qt::CheckStateRole});
}

// Counts direct children only. Checked modes deeper down show through the partial state of their
// group, which must therefore be up to date first.
std::pair<int, int> OnlineFixtureLibraryModel::checkedItemCount(const QModelIndex& row) const
{
    const TreeModelItem* item = itemFromIndex(row);
    int checked = 0;
    int partly = 0;
    for (int i = 0; i < item->childCount(); ++i) {
        const int state = checkState(item->child(i));
        checked += state == Qt::Checked;
        partly += state == Qt::PartiallyChecked;
    }
    return {checked, partly};
}

void OnlineFixtureLibraryModel::updateAncestors(const QModelIndex& start)
{
    for (QModelIndex index = start; index.isValid(); index = index.parent()) {
        TreeModelItem* item = itemFromIndex(index);
        const auto [checked, partly] = checkedItemCount(index);
        // Of three children, three checked give checked, two give partial, and none checked with
        // one partial also gives partial.
        const int state = checked == item->childCount()  ? Qt::Checked
                          : checked > 0 || partly > 0    ? Qt::PartiallyChecked
                                                         : Qt::Unchecked;
        item->setData(0, state, Qt::CheckStateRole);
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
}

// Follows the overall state after one change and signals only when it moves. Leaving either
// extreme needs no scan, as one opposite change is enough; from the mixed state, the manufacturer
// rows must all agree before an extreme is reached.
void OnlineFixtureLibraryModel::updateAllChecked(int state)
{
    if (m_allChecked == AllCheckedState && state == Qt::Unchecked) {
        m_allChecked = SomeChecked;
    } else if (m_allChecked == NoneChecked && state == Qt::Checked) {
        m_allChecked = SomeChecked;
    } else if (m_allChecked == SomeChecked) {
        bool allUnchecked = true;
        bool allChecked = true;
        for (const auto& [id, row] : m_manufacturers) {
            allUnchecked = allUnchecked && checkState(row) == Qt::Unchecked;
            allChecked = allChecked && checkState(row) == Qt::Checked;
        }
        if (allUnchecked)
            m_allChecked = NoneChecked;
        else if (allChecked)
            m_allChecked = AllCheckedState;
        else
            return;
    } else {
        return;
    }
    emit allItemsCheckedStateChanged(m_allChecked);
}

void OnlineFixtureLibraryModel::checkAllFixtures(unsigned state)
{
    // Stored before the loop because each setData call ends in updateAllChecked, which judges the
    // change against this value.
    m_allChecked = state;
    for (const auto& [id, row] : m_manufacturers)
        setData(indexOf(row), state, Qt::CheckStateRole);
}

void OnlineFixtureLibraryModel::updateLocal(TreeModelItem* item, unsigned state)
{
    if (item->childCount() > 0) {
        for (int row = 0; row < item->childCount(); ++row)
            updateLocal(item->child(row), state);
        return;
    }
    const OnlineLibraryTreeModelItem* fixture = fixtureRow(item);
    // The library is asked again here, so a fixture removed from it since the last refresh is left
    // alone. Going through setData keeps groups, manufacturers and the overall state in step.
    if (m_library.hasFixtureModel(fixture->getKey()) && fixture->isUpdateAvailable())
        setData(indexOf(item), state, Qt::CheckStateRole);
}

void OnlineFixtureLibraryModel::updateAllLocalFixtures(unsigned state)
{
    for (const auto& [id, row] : m_manufacturers) {
        for (int i = 0; i < row->childCount(); ++i)
            updateLocal(row->child(i), state);
    }
}

QStringList OnlineFixtureLibraryModel::getFixtureDownloadList() const
{
    QStringList paths;
    // The service folder is derived from the manufacturer's displayed name: "Acme Lights" becomes
    // "acme_lights". DALI fixtures take the folder of manufacturer 0 when the tree has that row,
    // and otherwise their own name.
    const auto folderOf = [this](const ManufacturerTreeModelItem* row) {
        const ManufacturerTreeModelItem* named = row;
        if (row->getManufacturerId() == FixtureLibrary::DaliManufacturerId) {
            const auto standard = m_manufacturers.find(0);
            if (standard != m_manufacturers.end())
                named = standard->second;
        }
        QString folder = named->storedData(0, Qt::DisplayRole).toString().toLower();
        folder.replace(QLatin1Char(' '), QLatin1Char('_'));
        return folder;
    };
    for (const auto& [id, row] : m_manufacturers) {
        // Skipping the whole branch is right only because updateAncestors marks a manufacturer at
        // least partly checked as soon as something below it is checked.
        if (checkState(row) == Qt::Unchecked)
            continue;
        const QString prefix = m_online.getFixtureUrl() + QLatin1Char('/') + folderOf(row) + QLatin1Char('/');
        const auto add = [&](const TreeModelItem* item) {
            if (checkState(item) == Qt::Checked)
                paths.append(prefix + item->storedData(1, Qt::DisplayRole).toString());
        };
        for (int i = 0; i < row->childCount(); ++i) {
            const TreeModelItem* child = row->child(i);
            if (child->childCount() == 0) {
                add(child);
                continue;
            }
            // A group row has an empty file column, so its modes are added in its place, each by
            // its own check state.
            for (int mode = 0; mode < child->childCount(); ++mode)
                add(child->child(mode));
        }
    }
    return paths;
}
