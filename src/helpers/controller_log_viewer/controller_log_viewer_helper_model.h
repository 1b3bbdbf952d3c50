#pragma once

// What the log viewer shows of one controller: the log it streams while the
// log page is shown, as a plain-text document with the local date and time
// in front of each entry, and the action that deletes the log on the
// controller. Messages of the watched controller are collected and, 100 ms
// after the first of a burst, rendered together: the records of a later
// message above those of an earlier one, each message's records in the
// order they were written. Rendering only adds the new text (and mends the
// record a message continued); entries are grouped into blocks of the
// document a few lines long, so that layout takes a few blocks at a time;
// the document never grows past MaxDocumentCharacters, the oldest entries
// going first. What cannot be read (a message of an unknown kind or whose
// length runs past its bytes, a record cut short, text outside a record)
// is said in the log, one line each.

#include "controller_messages/transfer_messages.h"
#include "helpers/controller_log_viewer/controller_log_stream.h"
#include "model/output/node_key.h"
#include "node_network/node_watcher.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class NodeController;
class QAction;
class QTextDocument;
class QTimer;

class ControllerLogViewerHelperModel : public QObject
{
    Q_OBJECT

public:
    enum State : int { Idle = 0, Receiving = 1, Shown = 2, Stopped = 3 };
    static constexpr int RenderDelayMs = 100;
    static constexpr int EmptyAfterMs = 1000;
    static constexpr qsizetype MaxDocumentCharacters = 16 * 1024 * 1024;
    // Unrendered bytes beyond this drop the oldest waiting messages.
    static constexpr qsizetype MaxQueuedBytes = 16 * 1024 * 1024;
    static constexpr std::uint8_t ControllerType = 7;

    ControllerLogViewerHelperModel(NodeController& nodes, const QString& serialNumber, QObject* parent = nullptr);
    ~ControllerLogViewerHelperModel() override;

    void start(bool on);
    void clear();
    bool isEmpty() const;
    // Renders what arrived since the last render.
    void render();

    int state() const { return m_state; }
    QTextDocument* document() const { return m_document; }
    QAction* clearAction() const { return m_clearAction; }
    NodeWatcher& watcher() { return m_watcher; }
    const NodeWatcher& watcher() const { return m_watcher; }
    QTimer* renderTimer() const { return m_renderTimer; }
    void retranslate();
    void updateIcons();

    void onLogMessage(const NodeKey& key, const QByteArray& bytes);
    // A message of the watched controller that held no readable log text:
    // said in the log, in its place among the messages.
    void onUnreadableLog(const NodeKey& key, LogFault fault, int value, int received);
    static QString unreadableText(LogFault fault, int value, int received);

signals:
    void stateChanged();

private:
    void setState(int state);
    void renderMessage(const QByteArray& message);
    void renderNotice(const QString& notice);
    bool isWatched(const NodeKey& key) const;
    void queue(QByteArray bytes, QString notice);
    void trimDocument();

    NodeController& m_nodes;
    NodeWatcher m_watcher;
    int m_state = Idle;
    // What arrived: a message's bytes, or a notice of one that held no
    // readable text.
    struct Queued
    {
        QByteArray bytes;
        QString notice;
    };
    std::vector<Queued> m_queued;
    qsizetype m_queuedBytes = 0;
    ControllerLogStream m_stream;
    // The text of the newest message's records at the top of the document,
    // and within it the length of its last record, which the next message
    // may continue.
    int m_newestLength = 0;
    int m_lastRecordLength = 0;
    // A stream restarted after a stop replaces what is shown at its first render.
    bool m_replaceOnRender = false;
    QTextDocument* m_document;
    QTimer* m_renderTimer;
    QAction* m_clearAction;
};
