#pragma once

// What the log viewer shows of one controller: the log it streams while the
// log page is shown, as a plain-text document with the local date and time
// in front of each entry, and the action that deletes the log on the
// controller. Messages of the watched controller are collected and, 100 ms
// after the first of a burst, rendered together, the newest entry on top:
// a later message's records above an earlier one's, and within a message
// (a log sent again comes as one) the last written first, so the log reads
// in one order of time whatever the messages held. Rendering only adds the
// new text (and mends the record a message continued); entries are grouped
// into blocks of the
// document a few lines long, so that layout takes a few blocks at a time;
// the document never grows past MaxDocumentCharacters, the oldest entries
// going first. What cannot be read (a message of an unknown kind or whose
// length runs past its bytes, a record cut short, text outside a record)
// is said in the log, one line each.
//
// The log is kept whole across a stop (the connection lost or cut, the log
// page left): what was shown stays, and what arrived before the stop is
// shown first. A controller sends the log it kept when the log is followed
// again; its records are compared with the records shown before
// (`ControllerLogHistory`), and what was shown already is not shown twice,
// so the lines it logged meanwhile fill the gap. Where the stream that comes
// back does not continue the one shown
// (a controller that sends only new lines, or whose log was cleared or
// restarted on site), a line marks the gap with its start and end:
// "Lines between 10:02:11 and 10:02:31 were not received."

#include "controller_messages/transfer_messages.h"
#include "helpers/controller_log_viewer/controller_log_history.h"
#include "helpers/controller_log_viewer/controller_log_stream.h"
#include "model/output/node_key.h"
#include "node_network/node_watcher.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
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
    QString gapText(std::int64_t lostAt, std::int64_t resumedAt);

    // The clock of the gap's times, in seconds since 1970 (the computer's;
    // tests set their own).
    std::function<std::int64_t()> secondsNow;

signals:
    void stateChanged();

private:
    void setState(int state);
    void renderMessage(const QByteArray& message);
    void renderNotice(const QString& notice);
    bool isWatched(const NodeKey& key) const;
    void queue(QByteArray bytes, QString notice);
    void trimDocument();
    // A message's bytes as the log takes them: past what a stream that came
    // back sends again, and kept.
    void renderTaken(const QByteArray& bytes);
    // What a stream that came back showed to be new; the gap is marked when
    // it does not continue the one shown.
    void renderResumed(const ControllerLogHistory::Outcome& outcome);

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
    // The length of the newest record's text, at the top of the document,
    // which the next message may continue.
    int m_lastRecordLength = 0;
    // The log cleared: the next render starts the document afresh.
    bool m_replaceOnRender = false;
    // The log shown, in stream order (bounded), which a stream that came
    // back is compared with.
    ControllerLogHistory m_history;
    // A stream that stopped (since `lostAt`) and was followed again.
    struct Resume
    {
        bool stopped = false;
        std::int64_t lostAt = 0;
        std::int64_t resumedAt = 0;
    };
    Resume m_resume;
    QTextDocument* m_document;
    QTimer* m_renderTimer;
    QAction* m_clearAction;
};
