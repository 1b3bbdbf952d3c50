#include "helpers/download_project/download_project_helper_model.h"

#include "appengine/services/application_identity.h"
#include "helpers/download_project/headered_project_device.h"
#include "node_network/node_controller.h"
#include "pellin_core/io/save_file_commit.h"
#include "pellin_widgets/app/file_opened_event.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

DownloadProjectHelperModel::DownloadProjectHelperModel(NodeController& nodes, QObject* parent)
    : ControllerDownloadModel(nodes, parent)
{
}

DownloadProjectHelperModel::~DownloadProjectHelperModel()
{
    cancel();
}

void DownloadProjectHelperModel::chooseController(const NodeKey& key)
{
    watcher().setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), key.getSerialNumber()));
}

QString DownloadProjectHelperModel::withProjectSuffix(const QString& path)
{
    if (QFileInfo(path).suffix() == VeskoIdentity::projectFileExtension)
        return path;
    return path + QLatin1Char('.') + VeskoIdentity::projectFileExtension;
}

int DownloadProjectHelperModel::projectErrorKind(int resultCode)
{
    return sharedErrorKind(resultCode);
}

QString DownloadProjectHelperModel::writeErrorText() const
{
    return tr("There was an error writing the project to disk.");
}

int DownloadProjectHelperModel::prepare()
{
    m_writeCause.clear();
    if (m_savePath.isEmpty()) {
        m_writeCause = tr("No file was chosen to save the project in. Choose one, then try again.");
        return WriteError;
    }
    // A new save file each attempt: nothing of an earlier one is kept.
    m_file = std::make_shared<QSaveFile>(m_savePath);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_writeCause = fileFailureCause(*m_file);
        m_file.reset();
        return WriteError;
    }
    return NoError;
}

bool DownloadProjectHelperModel::startTransfer()
{
    if (!m_headerMaker)
        return nodes().downloadProject(watcher().nodeKey(), AllResources, m_file);
    m_headed = std::make_shared<HeaderedProjectDevice>(m_file, m_headerMaker(watcher().nodeInfo().status.projectUuid));
    return nodes().downloadProject(watcher().nodeKey(), AllResources, m_headed);
}

int DownloadProjectHelperModel::settle(int errorKind)
{
    if (m_headed)
        m_headed->finish();
    m_headed.reset();
    if (m_file && m_file->error() != QFileDevice::NoError && errorKind != Cancelled) {
        // The transfer could not write what came (a full disk, say): the
        // computer's fault, not the controller's.
        m_writeCause = fileFailureCause(*m_file);
        errorKind = WriteError;
    } else if (errorKind == NoError) {
        QString reason;
        if (!m_file || !SaveFileCommit::commit(*m_file, &reason)) {
            m_writeCause = reason;
            errorKind = WriteError;
        }
    }
    // Uncommitted, the save file leaves the path as it was.
    m_file.reset();
    return errorKind;
}

bool DownloadProjectHelperModel::openDownloadedProject()
{
    if (!isSucceeded() || !QFileInfo::exists(m_savePath) || !QCoreApplication::instance())
        return false;
    QCoreApplication::postEvent(QCoreApplication::instance(), new FileOpenedEvent(m_savePath), Qt::NormalEventPriority);
    return true;
}

void DownloadProjectHelperModel::lookAt(const QString& address)
{
    if (m_soughtAddresses.contains(address))
        return;
    m_soughtAddresses.append(address);
    nodes().setDirectConnectAddresses(m_soughtAddresses);
}
