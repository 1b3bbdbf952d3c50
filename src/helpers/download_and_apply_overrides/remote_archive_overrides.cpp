#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"

#include "node_network/node_controller.h"

#include <QFile>

#include <cerrno>

RemoteArchiveOverrides::RemoteArchiveOverrides(NodeController& nodes, UndoFramework& undo,
                                               const CommandServices& commands, const QString& serialNumber,
                                               QObject* parent)
    : ControllerDownloadModel(nodes, parent), m_storage(std::make_unique<VrodOverrideDatabaseStorage>(undo, commands))
{
    watcher().setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), serialNumber));
}

RemoteArchiveOverrides::~RemoteArchiveOverrides()
{
    cancel();
}

int RemoteArchiveOverrides::overridesErrorKind(int resultCode)
{
    // A cancelled transfer reads as an unknown error here.
    return resultCode == 5 ? Cancelled : sharedErrorKind(resultCode);
}

QString RemoteArchiveOverrides::writeErrorText() const
{
    return tr("There was an error writing the file to disk.");
}

int RemoteArchiveOverrides::prepare()
{
    m_writeCause.clear();
    errno = 0;
    if (m_storage->restartDownload())
        return NoError;
    m_writeCause = fileFailureCause(*m_storage->downloadFile());
    return WriteError;
}

int RemoteArchiveOverrides::settle(int errorKind)
{
    // The transfer could not write what came (a full disk, say): the
    // computer's fault, not the controller's.
    if (m_storage->downloadFile()->error() != QFileDevice::NoError && errorKind != Cancelled) {
        m_writeCause = fileFailureCause(*m_storage->downloadFile());
        return WriteError;
    }
    return errorKind;
}

bool RemoteArchiveOverrides::startTransfer()
{
    return nodes().downloadOverrideDatabase(watcher().nodeKey(), m_storage->downloadFile());
}

bool RemoteArchiveOverrides::apply()
{
    if (!isSucceeded())
        return false;
    const bool applied = m_storage->load();
    // The downloaded database is read once: it is not kept open beside the
    // project's, where it could be taken for the project's own overrides.
    m_storage->closeDatabase();
    if (!applied)
        return false;
    nodes().markOverridesApplied(watcher().nodeKey());
    return true;
}

bool RemoteArchiveOverrides::list()
{
    if (!isSucceeded())
        return false;
    m_storage->setListOnly(true);
    const bool read = m_storage->load();
    m_storage->setListOnly(false);
    m_storage->closeDatabase();
    return read;
}

bool RemoteArchiveOverrides::holdsNone()
{
    return isSucceeded() && m_storage->downloadedBytes() == 0;
}

QString RemoteArchiveOverrides::applyFailureText() const
{
    const QString name = watcher().displayName();
    using Failure = OverrideDatabaseStorage::LoadFailure;
    switch (m_storage->lastFailure()) {
    case Failure::None:
        return {};
    case Failure::NothingSent:
        return tr("%1 holds no overrides for this project: the override database it sent is empty.").arg(name);
    case Failure::NotAnArchive:
        return tr("What %1 sent is not an override database that can be unpacked.").arg(name);
    case Failure::NoDatabase:
        return tr("The download from %1 holds no override database (archive.tarn is missing).").arg(name);
    case Failure::Unreadable:
        return tr("The override database from %1 cannot be read: it is damaged or of another version.").arg(name);
    case Failure::NoFolder:
        return tr("No temporary folder could be made on this computer to read the overrides in.");
    }
    return {};
}
