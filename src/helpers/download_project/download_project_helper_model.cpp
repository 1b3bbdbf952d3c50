#include "helpers/download_project/download_project_helper_model.h"

#include "appengine/services/application_identity.h"
#include "node_network/node_controller.h"
#include "pellin_widgets/app/file_opened_event.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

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
    // A new save file each attempt: nothing of an earlier one is kept.
    m_file = std::make_shared<QSaveFile>(m_savePath);
    if (m_savePath.isEmpty() || !m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        return WriteError;
    }
    return NoError;
}

bool DownloadProjectHelperModel::startTransfer()
{
    return nodes().downloadProject(watcher().nodeKey(), AllResources, m_file);
}

int DownloadProjectHelperModel::settle(int errorKind)
{
    if (errorKind == NoError && (!m_file || !m_file->commit()))
        errorKind = WriteError;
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
