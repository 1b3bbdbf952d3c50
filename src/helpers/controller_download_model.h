#pragma once

// The shared part of the helpers that download from a controller over the
// local network (its project, its override database): the controller they
// watch, one attempt at a time run without waiting in an event loop, its
// outcome as an error kind with the failed page's text, and the filter that
// takes only the watched controller's reports. An attempt that grows past
// the subclass's byte bound is aborted; cancelling aborts the transfer on
// the controller. The subclass gives the device and what happens once the
// transfer ended.

#include "model/output/node_key.h"
#include "node_network/node_watcher.h"

#include <QObject>
#include <QString>

#include <cstdint>

class NodeController;
class QFileDevice;

class ControllerDownloadModel : public QObject
{
    Q_OBJECT

public:
    enum ErrorKind : int {
        NoError = 0,
        NotStarted = 1,
        Cancelled = 2,
        TimedOut = 3,
        WriteError = 4,
        ConnectionError = 5,
        RemoteError = 6,
        OtherError = 7,
    };
    static constexpr std::uint8_t ControllerType = 7;

    explicit ControllerDownloadModel(NodeController& nodes, QObject* parent = nullptr);
    ~ControllerDownloadModel() override;

    // Starts an attempt; finished follows, at once when it cannot start.
    void download();
    void cancel();
    bool isRunning() const { return m_running; }
    bool hasResult() const { return m_resultPresent; }
    bool isSucceeded() const { return m_resultPresent && m_errorKind == NoError; }
    int errorKind() const { return m_errorKind; }
    // Empty while no attempt has ended. The kind's text, then why the attempt
    // failed in words with what to do, when that is known.
    QString errorText() const;

    NodeWatcher& watcher() { return m_watcher; }
    const NodeWatcher& watcher() const { return m_watcher; }
    NodeController& nodes() const { return m_nodes; }
    // The error kind of the result codes every download shares (success,
    // time-out, connection, remote error); any other code is OtherError.
    static int sharedErrorKind(int resultCode);

signals:
    void progress(qint64 bytes);
    void finished();

protected:
    // Readies the attempt's device: NoError, or the error kind that ends it.
    virtual int prepare() = 0;
    // Asks the node table for the transfer into the device.
    virtual bool startTransfer() = 0;
    // The transfer ended with the kind (cancelled included); answers the
    // attempt's kind (a file that cannot be kept is a write error).
    virtual int settle(int errorKind) { return errorKind; }
    virtual int errorKindOfResult(int resultCode) const = 0;
    virtual QString writeErrorText() const = 0;
    // Why the device could not be written, in words; empty when unknown.
    virtual QString writeErrorCause() const { return {}; }
    // 0: no bound.
    virtual qint64 maxBytes() const { return 0; }
    // Why a file could not be opened, written or kept, called right after the
    // call that failed: the system's reason, else the file's error kind.
    static QString fileFailureCause(const QFileDevice& file);

private:
    bool isWatched(const NodeKey& key) const;
    void onProgress(const NodeKey& key, int bytes);
    void onResult(const NodeKey& key, int code);
    void finish(int errorKind, const QString& cause);
    QString causeText() const;

    NodeController& m_nodes;
    NodeWatcher m_watcher;
    int m_errorKind = NoError;
    // Why the attempt ended as it did: the transfer's text, or the watcher's
    // own reason for an attempt that never reached the node table.
    QString m_cause;
    bool m_resultPresent = false;
    bool m_running = false;
};
