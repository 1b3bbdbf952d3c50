/*
 * Brings the catalogue in line with the user folder after files there were added, edited or
 * deleted. It sets the definitions held from that folder against the files found there now, and a
 * file's size and time decide whether it is read again. The folder's tables are loaded before its
 * definitions, so new makers are known when the fixtures are read. The tree model is refreshed at
 * most once, at the end.
 */
#include "fixture_library/fixture_library.h"

#include "fixture_library/fixture_library_model.h"

#include <QDateTime>

#include <set>

FixtureLibrary::FileStamp FixtureLibrary::stampOf(const QFileInfo& file)
{
    return {file.size(), file.lastModified().toMSecsSinceEpoch()};
}

UserFolderChanges FixtureLibrary::rereadUserFolder(AnnotatedMessageHandler* handler)
{
    constexpr int User = FixtureLibraryTypes::SourceUser;
    // The user's definitions in the catalogue now, by their files.
    std::map<QString, FixtureModelSpec> held;
    for (const Entry& entry : m_entries) {
        const auto user = entry.definitions.find(User);
        // A definition with an empty path cannot be matched to a file, so it takes no part in the
        // comparison.
        if (user != entry.definitions.end() && !user->second.path.isEmpty())
            held.emplace(user->second.path, user->second.model.getSpec());
    }
    // A maker the user named in the folder's own table names its fixtures.
    const auto makersBefore = m_manufacturers;
    loadTables(m_userFolder);
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second range as the first one has.
    const bool makersChanged = makersBefore.size() != m_manufacturers.size()
                               || !std::equal(makersBefore.begin(), makersBefore.end(), m_manufacturers.begin(),
                                              [](const auto& a, const auto& b) {
                                                  return a.first == b.first && a.second.name == b.second.name;
                                              });
    UserFolderChanges changes;
    std::set<QString> present;
    for (const QFileInfo& file : definitionFiles(m_userFolder, User)) {
        const QString path = file.absoluteFilePath();
        present.insert(path);
        const FileStamp stamp = stampOf(file);
        const auto known = held.find(path);
        const auto stamped = m_userFileStamps.find(path);
        // Read at start (no stamp yet): unchanged while its time is the one read then.
        const bool unchanged =
            stamped != m_userFileStamps.end()
                ? stamped->second == stamp
                : known != held.end() && known->second.fileTime == quint64(file.lastModified().toSecsSinceEpoch());
        // Stored before the file is read, so the stamp is kept even when the file gives no
        // definition.
        m_userFileStamps[path] = stamp;
        // A file that read as no definition is reported once, not again
        // until it changes.
        if (unchanged)
            continue;
        std::optional<FixtureModel> model = loadFixtureFile(file, User, handler, m_projectActive);
        // An edited file that no longer reads leaves its earlier definition in place: its path is
        // already in present, so the removal loop passes over it.
        if (!model)
            continue;
        // Removed by the old spec, since the edited file may carry another key and adding it would
        // not replace the old entry.
        if (known != held.end())
            removeDefinition(known->second, User);
        addOrUpdateDefinition(*model, User, path);
        (known != held.end() ? changes.changed : changes.added) << model->getSpec().name;
    }
    for (const auto& [path, spec] : held) {
        if (!present.count(path) && removeDefinition(spec, User))
            changes.removed << spec.name;
    }
    // A file that comes back later with the same size and time has no stamp then, and so is read
    // again.
    std::erase_if(m_userFileStamps, [&present](const auto& stamp) { return !present.count(stamp.first); });
    if (changes.any())
        m_model->setLastUserFolderChanges(changes);
    if (changes.any() || makersChanged)
        m_model->refresh();
    return changes;
}
