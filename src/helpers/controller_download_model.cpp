#include "helpers/controller_download_model.h"

#include "node_network/node_controller.h"
#include "node_network/node_info.h"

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
    switch (m_errorKind) {
    case NoError:
        return {};
    case NotStarted:
        return tr("The download didn't start. Check that %1 is online.").arg(name);
    case TimedOut:
        return tr("%1 took too long to respond.").arg(name);
    case WriteError:
        return writeErrorText();
    case ConnectionError:
        return tr("The connection to %1 encountered an error.").arg(name);
    case RemoteError:
        return tr("An unknown error occurred at %1.").arg(name);
    default:
        return tr("An unknown error occurred.");
    }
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
        finish(RemoteError);
        return;
    }
    if (const int refusal = prepare(); refusal != NoError) {
        finish(refusal);
        return;
    }
    m_running = true;
    // A refused start may already have reported its end; it counts once.
    if (!startTransfer() && m_running)
        finish(NotStarted);
}

void ControllerDownloadModel::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    m_nodes.cancelDownload(m_watcher.nodeKey());
    m_errorKind = settle(Cancelled);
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
        finish(OtherError);
        return;
    }
    emit progress(bytes);
}

void ControllerDownloadModel::onResult(const NodeKey& key, int code)
{
    if (!m_running || !isWatched(key))
        return;
    finish(errorKindOfResult(code));
}

void ControllerDownloadModel::finish(int errorKind)
{
    m_running = false;
    m_errorKind = settle(errorKind);
    m_resultPresent = true;
    emit finished();
}
