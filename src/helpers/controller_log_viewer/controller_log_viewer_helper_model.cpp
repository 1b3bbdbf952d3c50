#include "helpers/controller_log_viewer/controller_log_viewer_helper_model.h"

#include "node_network/node_controller.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QDateTime>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

ControllerLogViewerHelperModel::ControllerLogViewerHelperModel(NodeController& nodes, const QString& serialNumber,
                                                               QObject* parent)
    : QObject(parent)
    , secondsNow([] { return QDateTime::currentSecsSinceEpoch(); })
    , m_nodes(nodes)
    , m_watcher(nodes)
    , m_document(new QTextDocument(this))
    , m_renderTimer(new QTimer(this))
    , m_clearAction(new QAction(this))
{
    m_watcher.setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), serialNumber));
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
    m_document->setUndoRedoEnabled(false);
    m_renderTimer->setSingleShot(true);
    m_renderTimer->setInterval(RenderDelayMs);
    connect(m_renderTimer, &QTimer::timeout, this, &ControllerLogViewerHelperModel::render);
    m_clearAction->setObjectName(QStringLiteral("clearLogAction"));
    connect(&m_nodes, &NodeController::nodeLogMessage, this, &ControllerLogViewerHelperModel::onLogMessage);
    connect(&m_nodes, &NodeController::nodeLogUnreadable, this, &ControllerLogViewerHelperModel::onUnreadableLog);
    retranslate();
    updateIcons();
}

ControllerLogViewerHelperModel::~ControllerLogViewerHelperModel()
{
    if (m_state == Idle || m_state == Stopped)
        return;
    // Nothing keeps streaming once the viewer is gone.
    if (m_nodes.followedLogNode() == m_watcher.nodeKey())
        m_nodes.followLog(m_watcher.nodeKey(), false);
}

void ControllerLogViewerHelperModel::retranslate()
{
    setActionText(m_clearAction, tr("Clear log..."), tr("Permanently delete log history"));
}

void ControllerLogViewerHelperModel::updateIcons()
{
    m_clearAction->setIcon(Icons::loadIcon(QStringLiteral("delete")));
}

bool ControllerLogViewerHelperModel::isEmpty() const
{
    return m_document->isEmpty();
}

void ControllerLogViewerHelperModel::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

bool ControllerLogViewerHelperModel::isWatched(const NodeKey& key) const
{
    const NodeKey& watched = m_watcher.nodeKey();
    return key == watched && key.getSerialNumber() == watched.getSerialNumber();
}

void ControllerLogViewerHelperModel::onLogMessage(const NodeKey& key, const QByteArray& bytes)
{
    if (!isWatched(key) || bytes.isEmpty())
        return;
    queue(bytes, QString());
}

void ControllerLogViewerHelperModel::onUnreadableLog(const NodeKey& key, LogFault fault, int value, int received)
{
    if (!isWatched(key))
        return;
    queue(QByteArray(), unreadableText(fault, value, received));
}

QString ControllerLogViewerHelperModel::unreadableText(LogFault fault, int value, int received)
{
    switch (fault) {
    case LogFault::NoKind:
        return tr("Unreadable log data: a message without its kind.");
    case LogFault::UnknownKind:
        return tr("Unreadable log data: a message of an unknown kind (%1).").arg(value);
    case LogFault::LengthPastEnd:
        return tr("Unreadable log data: a message whose length (%1 bytes) runs past the %2 bytes received.")
            .arg(value)
            .arg(received);
    case LogFault::None:
        break;
    }
    return {};
}

void ControllerLogViewerHelperModel::queue(QByteArray bytes, QString notice)
{
    m_queuedBytes += bytes.size() + notice.size();
    m_queued.push_back({std::move(bytes), std::move(notice)});
    // A flood is cut from its oldest end, which would be cut from the
    // document first anyway.
    std::size_t dropped = 0;
    while (m_queuedBytes > MaxQueuedBytes && dropped + 1 < m_queued.size()) {
        m_queuedBytes -= m_queued[dropped].bytes.size() + m_queued[dropped].notice.size();
        ++dropped;
    }
    if (dropped != 0) {
        m_queued.erase(m_queued.begin(), m_queued.begin() + std::ptrdiff_t(dropped));
        m_stream.clear();
    }
    if (!m_renderTimer->isActive())
        m_renderTimer->start();
}

void ControllerLogViewerHelperModel::start(bool on)
{
    const NodeKey key = m_watcher.nodeKey();
    if (!on) {
        // What arrived before the stop is shown, not dropped.
        if (!m_queued.empty())
            render();
        // A stream stopped again before it showed whether it continued the
        // one shown is compared anew at the next follow: the lines missing
        // since the first stop are still missing.
        const bool stillResuming = m_history.resuming();
        const ControllerLogHistory::Outcome held = m_history.settle();
        if (held.decided) {
            renderResumed(held);
        } else if (stillResuming) {
            m_resume.stopped = true;
        }
        if (m_state != Idle && m_state != Stopped && !m_resume.stopped) {
            m_resume.stopped = true;
            m_resume.lostAt = secondsNow();
        }
        setState(Stopped);
        m_nodes.followLog(key, false);
        m_renderTimer->stop();
        return;
    }
    if (m_resume.stopped) {
        // Followed again: what comes is first compared with what was shown.
        m_resume.stopped = false;
        m_history.beginResume();
        m_resume.resumedAt = secondsNow();
    }
    setState(m_state == Idle ? Receiving : Shown);
    m_nodes.followLog(key, true);
    QTimer::singleShot(EmptyAfterMs, this, [this] { setState(Shown); });
}

void ControllerLogViewerHelperModel::clear()
{
    m_nodes.clearLog(m_watcher.nodeKey());
    m_queued.clear();
    m_queuedBytes = 0;
    m_stream.clear();
    m_history.clear();
    m_resume = Resume();
    m_replaceOnRender = true;
    render();
}

void ControllerLogViewerHelperModel::render()
{
    m_renderTimer->stop();
    if (m_replaceOnRender) {
        m_replaceOnRender = false;
        m_document->clear();
        m_lastRecordLength = 0;
    }
    std::vector<Queued> messages;
    messages.swap(m_queued);
    m_queuedBytes = 0;
    // One edit for the whole batch: outside an edit every insertion lays out
    // the block under the cursor at once to place it, which cost most of the
    // first render of a long log; inside, layout waits for the view to draw.
    QTextCursor batch(m_document);
    batch.beginEditBlock();
    for (const Queued& message : messages) {
        if (message.notice.isEmpty())
            renderTaken(message.bytes);
        else
            renderNotice(message.notice);
    }
    trimDocument();
    batch.endEditBlock();
    setState(Shown);
}

namespace {

// Entries go into the document in blocks of EntriesPerBlock lines, their
// other line breaks breaks within a block: a log of many thousand entries
// then has a few thousand blocks, each quick to lay out. A final break
// always ends a block.
constexpr int EntriesPerBlock = 16;

// A message's lines, the last written first: each line ends with a break,
// so that lines never run into one another as their order turns.
QString newestFirst(const ControllerLogStream::Update& update, qsizetype& newestLength)
{
    const QString& text = update.newText;
    const std::vector<qsizetype>& starts = update.lineStarts;
    newestLength = update.lastRecordLength;
    if (starts.size() <= 1) {
        if (text.isEmpty() || text.endsWith(QLatin1Char('\n')))
            return text;
        if (newestLength == text.size())
            ++newestLength;
        return text + QLatin1Char('\n');
    }
    QString turned;
    turned.reserve(text.size() + qsizetype(starts.size()));
    for (std::size_t i = starts.size(); i-- > 0;) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        const QStringView line = QStringView(text).mid(starts[i], end - starts[i]);
        if (line.isEmpty())
            continue;
        turned += line;
        const bool newest = i + 1 == starts.size();
        if (!line.endsWith(QLatin1Char('\n'))) {
            turned += QLatin1Char('\n');
            if (newest && newestLength == line.size())
                ++newestLength;
        }
    }
    return turned;
}

QString asBlocks(QString text)
{
    const qsizetype last = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    QChar* characters = text.data();
    int lines = 0;
    for (qsizetype i = 0; i < last; ++i)
        if (characters[i] == QLatin1Char('\n') && ++lines % EntriesPerBlock != 0)
            characters[i] = QChar::LineSeparator;
    return text;
}

} // namespace

void ControllerLogViewerHelperModel::renderMessage(const QByteArray& message)
{
    const ControllerLogStream::Update update = m_stream.take(message);
    QTextCursor cursor(m_document);
    if (update.continued) {
        // The record continued is the newest shown, on top.
        const int end = std::min(m_lastRecordLength, m_document->characterCount() - 1);
        cursor.setPosition(0);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QString text = update.continuedText;
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        cursor.insertText(asBlocks(text));
        m_lastRecordLength = cursor.position();
    }
    if (!update.began)
        return;
    // The message's records are the newest, even when none can be shown yet.
    qsizetype newestLength = 0;
    const QString text = newestFirst(update, newestLength);
    cursor.setPosition(0);
    cursor.insertText(asBlocks(text));
    m_lastRecordLength = int(std::min<qsizetype>(newestLength, cursor.position()));
}

void ControllerLogViewerHelperModel::renderTaken(const QByteArray& bytes)
{
    if (m_history.resuming()) {
        renderResumed(m_history.take(bytes));
        return;
    }
    renderMessage(bytes);
    m_history.keep(bytes);
}

void ControllerLogViewerHelperModel::renderResumed(const ControllerLogHistory::Outcome& outcome)
{
    if (!outcome.decided)
        return;
    if (!outcome.filled)
        renderNotice(gapText(m_resume.lostAt, m_resume.resumedAt));
    if (outcome.rest.isEmpty())
        return;
    renderMessage(outcome.rest);
    m_history.keep(outcome.rest);
}

QString ControllerLogViewerHelperModel::gapText(std::int64_t lostAt, std::int64_t resumedAt)
{
    const std::int64_t offset = m_stream.lastOffsetSeconds();
    const bool sameDay = ControllerLogStream::dayOf(lostAt + offset) == ControllerLogStream::dayOf(resumedAt + offset);
    return tr("Lines between %1 and %2 were not received.")
        .arg(m_stream.timeText(lostAt, offset, !sameDay), m_stream.timeText(resumedAt, offset, !sameDay));
}

void ControllerLogViewerHelperModel::renderNotice(const QString& notice)
{
    // The newest line, as a message's records are. A record the controller
    // began before it cannot be continued across it: what follows is read
    // as the start of the stream.
    m_stream.clear();
    QTextCursor cursor(m_document);
    cursor.setPosition(0);
    cursor.insertText(notice + QLatin1Char('\n'));
    m_lastRecordLength = 0;
}

void ControllerLogViewerHelperModel::trimDocument()
{
    if (m_document->characterCount() <= MaxDocumentCharacters)
        return;
    // Whole blocks of entries go, from the oldest, at the bottom.
    const QTextBlock block = m_document->findBlock(int(MaxDocumentCharacters));
    QTextCursor cursor(m_document);
    cursor.setPosition(std::max(m_lastRecordLength, block.position()));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
