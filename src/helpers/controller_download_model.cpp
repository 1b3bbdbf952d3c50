#include "helpers/controller_download_model.h"

#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "node_network/node_info.h"
#include "os/file_system.h"

#include <QFileDevice>

#include <cerrno>

ControllerDownloadModel::ControllerDownloadModel(NodeController& nodes, QObject* parent)
    : QObject(parent), m_nodes(nodes), m_watcher(nodes)
{
    connect(&m_nodes, &NodeController::nodeDownloadProgress, this,
            [this](const NodeKey& key, int bytes, int) { onProgress(key, bytes); });
    connect(&m_nodes, &NodeController::nodeDownloadResult, this, &ControllerDownloadModel::onResult);
}

ControllerDownloadModel::~ControllerDownloadModel()
{
    // Nothing keeps sending into a device that is gone.
    if (m_running) {
        m_running = false;
        m_nodes.cancelDownload(m_watcher.nodeKey());
    }
}

int ControllerDownloadModel::sharedErrorKind(int resultCode)
{
    switch (resultCode) {
    case 0:
        return NoError;
    case 1:
        return TimedOut;
    case 2:
        return ConnectionError;
    case 3:
        return RemoteError;
    default:
        return OtherError;
    }
}

QString ControllerDownloadModel::errorText() const
{
    if (!m_resultPresent)
        return {};
    const QString name = m_watcher.displayName();
    QString text;
    switch (m_errorKind) {
    case NoError:
        return {};
    case NotStarted:
        return tr("The download didn't start. Check that %1 is online.").arg(name);
    case TimedOut:
        text = tr("%1 took too long to respond.").arg(name);
        break;
    case WriteError:
        text = writeErrorText();
        break;
    case ConnectionError:
        text = tr("The connection to %1 encountered an error.").arg(name);
        break;
    case RemoteError:
        text = tr("An unknown error occurred at %1.").arg(name);
        break;
    default:
        text = tr("An unknown error occurred.");
        break;
    }
    const QString cause = causeText();
    return cause.isEmpty() ? text : text + QLatin1Char(' ') + cause;
}

QString ControllerDownloadModel::causeText() const
{
    // The file is the device's cause even when the transfer reported it.
    return m_errorKind == WriteError ? writeErrorCause() : m_cause;
}

QString ControllerDownloadModel::fileFailureCause(const QFileDevice& file)
{
    const int error = errno;
    return error != 0 ? Pellin::getSystemErrorString(error) : Pellin::getFileErrorString(file.error());
}

bool ControllerDownloadModel::isWatched(const NodeKey& key) const
{
    const NodeKey& watched = m_watcher.nodeKey();
    return key == watched && key.getSerialNumber() == watched.getSerialNumber();
}

void ControllerDownloadModel::download()
{
    if (m_running)
        return;
    m_resultPresent = false;
    if (m_nodes.nodeInfo(m_watcher.nodeKey()).flags & Busy) {
        finish(RemoteError, tr("%1 is busy with another transfer. Wait until it has finished, then try again.")
                                .arg(m_watcher.displayName()));
        return;
    }
    if (const int refusal = prepare(); refusal != NoError) {
        finish(refusal, QString());
        return;
    }
    m_running = true;
    // A refused start may already have reported its end; it counts once.
    if (!startTransfer() && m_running)
        finish(NotStarted, QString());
}

void ControllerDownloadModel::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    m_nodes.cancelDownload(m_watcher.nodeKey());
    m_errorKind = settle(Cancelled);
    m_cause = NodeEntry::transferResultText(NodeEntry::TransferCancelled);
    m_resultPresent = true;
}

void ControllerDownloadModel::onProgress(const NodeKey& key, int bytes)
{
    if (!m_running || !isWatched(key))
        return;
    if (maxBytes() != 0 && bytes > maxBytes()) {
        // Far more than such a file holds: nothing more is taken.
        m_running = false;
        m_nodes.cancelDownload(key);
        finish(OtherError, tr("%1 sent more data than such a file holds, so the download was stopped. Restart %1, "
                              "then try again.")
                               .arg(m_watcher.displayName()));
        return;
    }
    emit progress(bytes);
}

void ControllerDownloadModel::onResult(const NodeKey& key, int code)
{
    if (!m_running || !isWatched(key))
        return;
    finish(errorKindOfResult(code), m_watcher.transferFailureText(code));
}

void ControllerDownloadModel::finish(int errorKind, const QString& cause)
{
    m_running = false;
    m_errorKind = settle(errorKind);
    m_cause = cause;
    m_resultPresent = true;
    emit finished();
}
