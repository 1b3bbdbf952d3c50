/*
 * Keeps a sorted map of fixture types with flag bits and shows the entries whose Removed bit is
 * clear as rows. Loading from the project or from settings replaces the whole map; selecting and
 * deselecting then edit single entries, and saving writes the visible ones back. Because hidden
 * entries stay in the map, a row number is not a map position and has to be translated on each
 * access. The project's own type names are kept beside the map and are cleared with it.
 */
#include "models/fixture_model_helper_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_library.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/settings/versioned_settings.h"

#include <algorithm>

namespace {

constexpr std::uint32_t NoObject = 0xFFFFFFFFu;

} // namespace

// The library and the settings store are held by reference, so both must outlive the model.
FixtureModelHelperModel::FixtureModelHelperModel(const FixtureLibrary& library, VersionedSettings& settings,
                                                 QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
    , m_settings(settings)
{
    qRegisterMetaType<GlobalFixtureModelKey>("GlobalFixtureModelKey");
}

VersionedSettings& FixtureModelHelperModel::settings() const
{
    return m_settings;
}

const QList<FixtureModelKey>& FixtureModelHelperModel::defaultKeys()
{
    static const QList<FixtureModelKey> keys{{0, 5, 0},   {0, 11, 64}, {0, 12, 64}, {0, 17, 64}, {0, 26, 0},
                                             {0, 92, 0},  {0, 13, 0},  {0, 139, 0}, {0, 141, 0}};
    return keys;
}

int FixtureModelHelperModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    int rows = 0;
    for (const auto& [key, flags] : m_entries)
        rows += (flags & Removed) ? 0 : 1;
    return rows;
}

// Translates a row to its map entry by counting down over the visible ones. With entries A, B
// (removed) and C, row 1 skips B and returns C; row 2 runs off the end and gives null. The pointer
// refers into the map and must not be kept across a change that erases the entry.
const std::pair<const GlobalFixtureModelKey, int>* FixtureModelHelperModel::entryAt(int row) const
{
    if (row < 0)
        return nullptr;
    for (const auto& entry : m_entries) {
        if (entry.second & Removed)
            continue;
        if (row-- == 0)
            return &entry;
    }
    return nullptr;
}

QVariant FixtureModelHelperModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto* entry = entryAt(index.row());
    if (!entry)
        return {};
    const GlobalFixtureModelKey& key = entry->first;
    switch (role) {
    case Qt::DisplayRole: {
        const FixtureModel* definition =
            key.isKey() ? m_library.findDefinition(key.key()) : m_library.getFixtureModel(key.uuid());
        if (definition)
            return definition->getSpec().name;
        // A type the project holds and this computer's library lacks keeps
        // the name it has in the project: a card without one is read as
        // nothing at all.
        const auto named = m_projectNames.find(key);
        return named != m_projectNames.end() ? QVariant(named->second) : QVariant();
    }
    case KeyRole: return QVariant::fromValue(key);
    case UsedInProjectRole: return (entry->second & UsedInProject) != 0;
    case DefinitionFromProjectRole: {
        const FixtureLibrary::Entry* found =
            key.isKey() ? m_library.getFixture(key.key()) : m_library.getFixture(key.uuid());
        // The emptiness test is needed because all_of is true for an empty range, which would
        // report a type without definitions as coming from the project.
        return found && !found->definitions.empty()
               && std::all_of(found->definitions.begin(), found->definitions.end(), [](const auto& definition) {
                      return definition.first == FixtureLibraryTypes::SourceProject;
                  });
    }
    default: return {};
    }
}

void FixtureModelHelperModel::loadFromProject()
{
    beginResetModel();
    m_entries.clear();
    m_projectNames.clear();
    auto models = Archive::ObjectIterator<FixtureModel>::begin(0);
    while (models.next()) {
        const FixtureModelKey key = models.get()->getSpec().key;
        m_projectNames[GlobalFixtureModelKey(key)] = models.get()->getSpec().name;
        // emplace leaves an existing entry alone and returns it, so a key met twice keeps one row
        // and any flag it already has. Flags of 0 mean the type is in the project but not marked
        // as used.
        int& flags = m_entries.emplace(GlobalFixtureModelKey(key), 0).first->second;
        const std::uint32_t id = UsageTracker::getFixtureModelId(key.getWord());
        if (id != NoObject && UsageTracker::isUsed(ProjectArrays::FixtureModel, id))
            flags |= UsedInProject;
    }
    endResetModel();
}

// Strips every trailing slash, so "group//" becomes "group". Saving appends its own slash before
// the number, and loading and saving must arrive at the same group name.
QString FixtureModelHelperModel::trimmedGroup(QString group)
{
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

void FixtureModelHelperModel::loadFromSettings(const QString& group)
{
    beginResetModel();
    m_entries.clear();
    m_projectNames.clear();
    VersionedSettings& store = settings();
    const QStringList keys = store.childKeys(trimmedGroup(group), VersionedSettings::Fallback);
    for (const QString& path : keys) {
        const QString text = store.value(path, QString()).toString();
        // A leading brace marks a UUID, other text is parsed as a fixture model key. Either kind
        // is dropped unless the library knows the type, so a selection can come back shorter than
        // it was saved.
        if (text.startsWith(QLatin1Char('{'))) {
            const QUuid uuid(text);
            if (!uuid.isNull() && m_library.getFixtureModel(uuid))
                m_entries.emplace(GlobalFixtureModelKey(uuid), Added);
            continue;
        }
        FixtureModelKey key;
        if (key.fromString(text) && m_library.findDefinition(key))
            m_entries.emplace(GlobalFixtureModelKey(key), Added);
    }
    // Tests the stored keys, not the loaded entries: a group whose values were all dropped stays
    // an empty selection, and only a group without keys gets the defaults.
    if (keys.isEmpty())
        addDefaultKeys();
    endResetModel();
}

void FixtureModelHelperModel::addDefaultKeys()
{
    for (const FixtureModelKey& key : defaultKeys()) {
        if (m_library.findDefinition(key))
            m_entries.emplace(GlobalFixtureModelKey(key), Added);
    }
}

void FixtureModelHelperModel::saveToSettings(const QString& group)
{
    const QString name = trimmedGroup(group);
    VersionedSettings& store = settings();
    // The old group goes first; otherwise a shorter selection would leave higher-numbered values
    // of the previous one behind.
    store.removeGroup(name, false);
    // An empty map still writes one value, so that the next load finds a key and does not fall
    // back to the defaults.
    if (m_entries.empty()) {
        store.setValue(name + QStringLiteral("/0"), QStringLiteral("None"));
        return;
    }
    int i = 0;
    for (const auto& [key, flags] : m_entries) {
        if (!(flags & Removed))
            store.setValue(name + QLatin1Char('/') + QString::number(i), key.toString());
        // The number advances for hidden entries too: with the second of three removed, "/0" and
        // "/2" are written. Loading goes by the values and needs no unbroken numbering.
        ++i;
    }
}

void FixtureModelHelperModel::clear()
{
    if (m_entries.empty())
        return;
    beginResetModel();
    m_entries.clear();
    m_projectNames.clear();
    endResetModel();
}

void FixtureModelHelperModel::setSelected(const GlobalFixtureModelKey& key, bool selected)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        if (!selected)
            return;
        beginResetModel();
        m_entries.emplace(key, Added);
        endResetModel();
        return;
    }
    if (selected) {
        beginResetModel();
        // Clears only the Removed bit, so an entry that came from the project keeps its other
        // flags.
        found->second &= ~Removed;
        endResetModel();
        return;
    }
    // A type in use cannot be deselected.
    if (found->second & UsedInProject)
        return;
    beginResetModel();
    // An entry added in this run is forgotten altogether. One loaded from the project is only
    // hidden, so keysWithFlags(Removed) can still report it and selecting it again restores it.
    if (found->second & Added)
        m_entries.erase(found);
    else
        found->second |= Removed;
    endResetModel();
}

void FixtureModelHelperModel::addKeys(const QList<FixtureModelKey>& keys)
{
    beginResetModel();
    for (const FixtureModelKey& key : keys) {
        // A key already in the map is not overwritten with Added; it only becomes visible again,
        // and a UsedInProject mark survives.
        const auto [entry, inserted] = m_entries.emplace(GlobalFixtureModelKey(key), Added);
        if (!inserted)
            entry->second &= ~Removed;
    }
    endResetModel();
}

bool FixtureModelHelperModel::isSelected(const GlobalFixtureModelKey& key) const
{
    const auto found = m_entries.find(key);
    return found != m_entries.end() && !(found->second & Removed);
}

bool FixtureModelHelperModel::isUsedInProject(const GlobalFixtureModelKey& key) const
{
    const auto found = m_entries.find(key);
    return found != m_entries.end() && (found->second & UsedInProject);
}

// An entry qualifies when it has at least one bit of the mask, so Added | Removed (6) collects
// both kinds. Hidden entries are included; entries with flags 0 never match.
QList<GlobalFixtureModelKey> FixtureModelHelperModel::keysWithFlags(int mask) const
{
    QList<GlobalFixtureModelKey> keys;
    for (const auto& [key, flags] : m_entries) {
        if (flags & mask)
            keys.append(key);
    }
    return keys;
}
