// The fixture library's intake of definitions downloaded from the online
// library: everything the service sent is checked before it joins the catalogue.

#include "fixture_library/fixture_library.h"

#include "fixture_library/fixture_library_model.h"
#include "model/programming/fixture_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(downloadsLog, "kivorra.fixture_library.downloads")

} // namespace

// The checks run from the cheapest to the costliest, and the first that fails ends the call
// through refuse. On failure the reason goes to *error, which may be null.
bool FixtureLibrary::addDownloadedFixture(const QString& path, QString* error)
{
    const QFileInfo file(path);
    // cleanPath folds ".." before the prefix test below, so a path such as "<root>/../other.bin"
    // is judged by where it leads.
    const QString resolved = QDir::cleanPath(file.absoluteFilePath());
    // The downloads' fixture folder (the downloads root's "fixtures").
    const QString root = QDir::cleanPath(QFileInfo(m_downloadsFolder).absoluteFilePath()) + QLatin1Char('/');
    // The slash at the end of root matters: without it a sibling folder such as "fixtures_old"
    // would pass as "fixtures".
    const bool inside = !path.isEmpty() && resolved.startsWith(root);
    // A file outside the downloads folder is refused but never deleted, because the removal
    // depends on inside.
    const auto refuse = [&](const QString& reason) {
        qCWarning(downloadsLog).noquote() << "Refused the downloaded definition " + path + ": " + reason;
        // Left in the downloads folder it would be loaded at the next start.
        if (inside && file.isFile())
            QFile::remove(resolved);
        if (error)
            *error = reason;
        return false;
    };
    if (!inside)
        return refuse(tr("The file is not in the downloads folder."));
    // A missing path or a directory also ends here, with the same message as an empty file.
    if (!file.isFile() || file.size() == 0)
        return refuse(tr("The downloaded file is empty."));
    if (file.size() > MaxDownloadedDefinitionBytes)
        return refuse(tr("The downloaded file is too large."));
    std::optional<FixtureModel> model = loadFixtureFile(QFileInfo(resolved), FixtureLibraryTypes::SourceDownloads,
                                                        nullptr, false);
    if (!model || model->getElements().empty())
        return refuse(tr("The downloaded file is not a fixture definition."));
    const FixtureModelSpec& spec = model->getSpec();
    // A download must have a null uuid, a mode key and a manufacturer other than the custom one.
    if (!spec.uuid.isNull() || !spec.key.isModeKey()
        || spec.key.getManufacturerId() == FixtureModelKey::CustomManufacturerId)
        return refuse(tr("The downloaded file is not a fixture library definition."));
    // Only these two sources block the key; one held by an earlier download goes on to
    // addOrUpdateDefinition.
    if (hasDefinitionFrom(spec.key, FixtureLibraryTypes::SourceSystem)
        || hasDefinitionFrom(spec.key, FixtureLibraryTypes::SourceLibraryData))
        return refuse(tr("A built-in fixture type has the same identity."));
    if (!addOrUpdateDefinition(*model, FixtureLibraryTypes::SourceDownloads, resolved))
        return refuse(tr("The downloaded file is not a fixture definition."));
    m_model->refresh();
    return true;
}
