// The controller log as the viewer reads and shows it: records found from
// their fourth byte on, short and malformed records, a zone field of 0, the
// order of messages, a record split over two messages, a batch that only
// adds its own text to the document, the bound on the document and on what
// waits to be rendered, and the key filter.

#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/controller_log_viewer/controller_log_stream.h"
#include "helpers/controller_log_viewer/controller_log_viewer_helper_model.h"
#include "node_network/node_controller.h"
#include "scheduling/scoped_default_locale.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

namespace ControllerLogViewerTestFile {

// One record: zone offset in minutes, seconds since 1970, the text.
QByteArray record(int zoneMinutes, qint64 seconds, const QByteArray& text, QByteArray middle = "..")
{
    QByteArray bytes(1, '\x07');
    bytes += middle;
    bytes += QByteArray::number(zoneMinutes + 1440, 16).rightJustified(3, '0');
    bytes += QByteArray::number(seconds, 16).rightJustified(9, '0');
    bytes += text;
    return bytes;
}

// The date and time as the British formats the tests set write them.
QString headOf(int zoneMinutes, qint64 seconds)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone(zoneMinutes * 60));
    return time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss "));
}

QString lineOf(int zoneMinutes, qint64 seconds, const QString& text)
{
    return headOf(zoneMinutes, seconds) + text;
}

TEST(ControllerLogStream, RecordsAreFoundFromTheirFourthByteAndBadFieldsAreHarmless)
{
    const ScopedDefaultLocale british{ScopedDefaultLocale::mondayFirst()};
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"two records", record(60, 1000, "one\n") + record(60, 2000, "two\n"),
         lineOf(60, 1000, "one\n") + lineOf(60, 2000, "two\n")},
        {"0x07 in bytes 1 and 2", record(0, 5, "kept\n", "\x07\x07"), lineOf(0, 5, "kept\n")},
        {"white space before the first record", "\r\n" + record(0, 5, "a\n"), lineOf(0, 5, "a\n")},
        {"only a short record, which may go on",
         QByteArray("\x07"
                    "ab",
                    3),
         QString()},
        {"a zone field of 0", QByteArray("\x07..000") + QByteArray::number(77, 16).rightJustified(9, '0') + "z\n",
         lineOf(0, 77, "z\n")},
        {"fields that are not hexadecimal", QByteArray("\x07..xyzqqqqqqqqqbad\n"), lineOf(0, 0, "bad\n")},
        {"a zone beyond 14 hours", record(15 * 60, 9, "far\n"), lineOf(0, 9, "far\n")},
        {"CR LF is one break", record(0, 3, "crlf\r\n"), lineOf(0, 3, "crlf\n")},
        {"afternoon and midnight", record(-90, 13 * 3600 + 5, "pm\n") + record(0, 86400 * 3, "midnight\n"),
         lineOf(-90, 13 * 3600 + 5, "pm\n") + lineOf(0, 86400 * 3, "midnight\n")},
        {"before 1970 in its zone", record(-60, 30, "early\n"), lineOf(-60, 30, "early\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerLogStream stream;
        const ControllerLogStream::Update update = stream.take(c.bytes);
        EXPECT_FALSE(update.continued);
        EXPECT_EQ(update.newText, c.shown);
    }
}

// What cannot be read is said in its place, one line each, and what comes
// after it is read on: text before a first record (shown as received), a
// record cut short before the next one, or before the next message's.
TEST(ControllerLogStream, DamagedRecordsAndTextOutsideRecordsAreSaidOnce)
{
    const ScopedDefaultLocale british{ScopedDefaultLocale::mondayFirst()};
    const QString outside = QStringLiteral("Text outside a log record: %1\n");
    const QString cutShort =
        QStringLiteral("Unreadable log data: a record cut short (%1 of the 15 bytes of its head).\n");
    struct Case
    {
        const char* name;
        std::vector<QByteArray> messages;
        QString shown; // the messages' texts in order, each continued text in place
    };
    const Case cases[] = {
        {"plain text, no record at all", {"KVQ FAKE-0001: log followed\n"}, outside.arg("KVQ FAKE-0001: log followed")},
        {"text before the first record", {"noise" + record(0, 5, "a\n")}, outside.arg("noise") + lineOf(0, 5, "a\n")},
        {"two plain messages, each said", {"one\n", "two\n"}, outside.arg("one") + outside.arg("two")},
        {"a record under 15 bytes between two",
         {record(0, 5, "a\n")
          + QByteArray("\x07"
                       "12345",
                       6)
          + record(0, 6, "b\n")},
         lineOf(0, 5, "a\n") + cutShort.arg(6) + lineOf(0, 6, "b\n")},
        {"a short record ended by the next message's record",
         {record(0, 5, "a\n")
              + QByteArray("\x07"
                           "12345",
                           6),
          record(0, 6, "b\n")},
         lineOf(0, 5, "a\n") + cutShort.arg(6) + lineOf(0, 6, "b\n")},
        {"a head of 0x07 bytes only",
         {QByteArray(3, '\x07') + record(0, 7, "c\n")},
         cutShort.arg(3) + lineOf(0, 7, "c\n")},
        {"text after a record continues it", {record(0, 5, "a"), " and more\n"}, lineOf(0, 5, "a and more\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerLogStream stream;
        QString shown;
        for (const QByteArray& message : c.messages) {
            const ControllerLogStream::Update update = stream.take(message);
            // The continued record's text replaces what it showed before
            // (here always the end of the text so far).
            if (update.continued) {
                const qsizetype last = shown.lastIndexOf(QLatin1Char('\n'), shown.size() - 2) + 1;
                shown = shown.left(update.continuedText.startsWith(QStringLiteral("Unreadable")) ? shown.size() : last)
                        + update.continuedText;
            }
            shown += update.newText;
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// A LOG message the desktop cannot read is said by its fault; a text, and
// the echo of the desktop's own requests, are not faults.
TEST(ControllerLogMessages, AnUnreadableLogMessageIsToldByItsFault)
{
    auto log = [](std::uint8_t kind, const QByteArray& text, int lengthFieldExtra) {
        NetMessage message;
        NetMessageWriter writer(message, MessageType::LOG);
        writer.u8(kind);
        writer.block(text.constData(), std::size_t(text.size()));
        writer.finish();
        QByteArray bytes = message.toByteArray();
        if (lengthFieldExtra != 0) {
            // The length field at 6, big-endian: past the bytes sent.
            const int length = int(bytes.size()) + lengthFieldExtra;
            bytes[6] = char(length >> 8);
            bytes[7] = char(length & 0xFF);
        }
        return bytes;
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
        LogFault fault;
        bool readable;
    };
    const Case cases[] = {
        {"a text", log(16, "abc", 0), LogFault::None, true},
        {"an unknown kind", log(99, "abc", 0), LogFault::UnknownKind, false},
        {"the echo of a start", log(5, {}, 0), LogFault::None, false},
        {"a length past the end", log(16, "abc", 40), LogFault::LengthPastEnd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NetMessageView view(c.bytes);
        ASSERT_TRUE(view.is(MessageType::LOG));
        EXPECT_EQ(logFaultOf(view), c.fault);
        QByteArray text;
        EXPECT_EQ(readLogText(view, text), c.readable);
    }
    EXPECT_EQ(ControllerLogViewerHelperModel::unreadableText(LogFault::UnknownKind, 99, 16),
              QStringLiteral("Unreadable log data: a message of an unknown kind (99)."));
    EXPECT_EQ(
        ControllerLogViewerHelperModel::unreadableText(LogFault::LengthPastEnd, 56, 16),
        QStringLiteral("Unreadable log data: a message whose length (56 bytes) runs past the 16 bytes received."));
}

TEST(ControllerLogStream, ARecordSplitOverTwoMessagesIsJoined)
{
    const ScopedDefaultLocale british{ScopedDefaultLocale::mondayFirst()};
    const QByteArray whole = record(120, 4000, "split entry\n");
    for (qsizetype cut : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(10), qsizetype(16), whole.size() - 1}) {
        SCOPED_TRACE(cut);
        ControllerLogStream stream;
        const auto first = stream.take(whole.left(cut));
        const auto second = stream.take(whole.mid(cut) + record(120, 4001, "next\n"));
        ASSERT_TRUE(second.continued);
        EXPECT_EQ(second.continuedText, lineOf(120, 4000, "split entry\n"));
        EXPECT_EQ(second.newText, lineOf(120, 4001, "next\n"));
        EXPECT_EQ(first.newText.isEmpty(), cut < ControllerLogStream::HeadBytes);
    }
}

TEST(ControllerLogStream, AnUnfinishedRecordIsBounded)
{
    const ScopedDefaultLocale british{ScopedDefaultLocale::mondayFirst()};
    ControllerLogStream stream;
    stream.take(record(0, 1, "start"));
    const QByteArray flood(ControllerLogStream::MaxRecordBytes, 'x');
    const auto update = stream.take(flood);
    ASSERT_TRUE(update.continued);
    // The kept bytes are bounded; the text adds only the date and time.
    EXPECT_LE(update.continuedText.size(), ControllerLogStream::MaxRecordBytes + 64);
    EXPECT_EQ(stream.take(flood).continuedText.size(), update.continuedText.size());
}

// Each record's date and time are written as the program's one locale
// writes them (the year whole), never as the machine's system locale does.
TEST(ControllerLogStream, TheDateAndTimeAreWrittenInTheProgramsLocale)
{
    struct Case
    {
        const char* locale;
        const char* shown; // 3 January 2027, 23:10:05 at UTC+1
    };
    const Case cases[] = {
        {"en_GB", "03/01/2027 23:10:05 entry\n"},
        {"en_US", "1/3/2027 11:10:05 PM entry\n"},
        {"de_DE", "03.01.2027 23:10:05 entry\n"},
        {"fr_FR", "03/01/2027 23:10:05 entry\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedDefaultLocale formats{QLocale(QString::fromLatin1(c.locale))};
        ControllerLogStream stream;
        EXPECT_EQ(stream.take(record(60, 1799014205, "entry\n")).newText.toStdString(), c.shown);
    }
}

class ControllerLogViewerModel : public ::testing::Test
{
protected:
    // Before the model's stream is made: it keeps the formats it was made in.
    ScopedDefaultLocale british{ScopedDefaultLocale::mondayFirst()};
    NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K77")};
    NodeController nodes;
    ControllerLogViewerHelperModel model{nodes, QStringLiteral("K77")};
};

TEST_F(ControllerLogViewerModel, ALaterMessageShowsAboveAnEarlierOneAndOnlyTheWatchedControllerCounts)
{
    const QByteArray b = record(0, 20, "B1\n") + record(0, 21, "B2\n");
    const QByteArray a = record(0, 30, "A1\n");
    model.onLogMessage(key, b);
    model.onLogMessage(key, a);
    model.onLogMessage(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K78")),
                       record(0, 40, "other\n"));
    EXPECT_TRUE(model.renderTimer()->isActive());
    EXPECT_EQ(model.renderTimer()->interval(), 100);
    model.render();
    // The newest entry on top, within a message too.
    EXPECT_EQ(model.document()->toPlainText(),
              lineOf(0, 30, "A1\n") + lineOf(0, 21, "B2\n") + lineOf(0, 20, "B1\n"));
    EXPECT_EQ(model.state(), ControllerLogViewerHelperModel::Shown);
}

TEST_F(ControllerLogViewerModel, ABatchAddsItsTextWithoutRenderingTheLogAgain)
{
    QByteArray log;
    for (int i = 0; i < 2000; ++i)
        log += record(60, 1000 + i, "entry " + QByteArray::number(i) + "\n");
    model.onLogMessage(key, log);
    model.render();
    const int before = model.document()->characterCount();
    // A record cut by the controller, completed by the next message.
    const QByteArray next = record(60, 5000, "late entry\n");
    int removed = 0;
    int added = 0;
    QObject::connect(model.document(), &QTextDocument::contentsChange, [&](int, int charsRemoved, int charsAdded) {
        removed += charsRemoved;
        added += charsAdded;
    });
    model.onLogMessage(key, next.left(8));
    model.onLogMessage(key, next.mid(8) + record(60, 5001, "newest\n"));
    model.render();
    const QString late = lineOf(60, 5000, "late entry\n");
    const QString newest = lineOf(60, 5001, "newest\n");
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(added, late.size() + newest.size());
    EXPECT_EQ(model.document()->characterCount(), before + added);
    EXPECT_TRUE(model.document()->toPlainText().startsWith(newest + late + lineOf(60, 2999, "entry 1999\n")));
}

// A message that could not be read is a line of the log in its place
// among the messages (the newest on top), and the log reads on after it.
TEST_F(ControllerLogViewerModel, AnUnreadableMessageIsALineInItsPlace)
{
    model.onLogMessage(key, record(0, 1, "before\n"));
    emit nodes.nodeLogUnreadable(key, LogFault::UnknownKind, 99, 16);
    emit nodes.nodeLogUnreadable(
        NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K78")), LogFault::NoKind,
        0, 12);
    model.onLogMessage(key, record(0, 2, "after\n"));
    model.render();
    EXPECT_EQ(model.document()->toPlainText(),
              lineOf(0, 2, "after\n") + QStringLiteral("Unreadable log data: a message of an unknown kind (99).\n")
                  + lineOf(0, 1, "before\n"));
}

// The time of the gap's ends, 10:02:11 and 10:02:31 in the records' zone
// (UTC+1).
constexpr qint64 LostAt = 1798966931;
constexpr qint64 ResumedAt = LostAt + 20;
constexpr int Zone = 60;

// A stop (the connection lost, the page left) keeps what is shown and what
// arrived before it; a stream that comes back without the lines logged
// meanwhile has the gap marked with its start and end, between the lines
// before and after; Clear still empties the view.
TEST_F(ControllerLogViewerModel, AStoppedStreamKeepsItsLinesAndMarksTheGapItCouldNotFill)
{
    qint64 now = LostAt;
    model.secondsNow = [&now] { return now; };
    model.start(true);
    model.onLogMessage(key, record(Zone, 1, "old\n"));
    model.render();
    model.onLogMessage(key, record(Zone, 2, "just before the cut\n"));
    model.start(false);
    EXPECT_EQ(model.state(), ControllerLogViewerHelperModel::Stopped);
    EXPECT_EQ(model.document()->toPlainText(), lineOf(Zone, 2, "just before the cut\n") + lineOf(Zone, 1, "old\n"));
    now = ResumedAt;
    model.start(true);
    model.onLogMessage(key, record(Zone, 3, "again\n"));
    model.render();
    EXPECT_EQ(model.document()->toPlainText(),
              lineOf(Zone, 3, "again\n") + QStringLiteral("Lines between 10:02:11 and 10:02:31 were not received.\n")
                  + lineOf(Zone, 2, "just before the cut\n") + lineOf(Zone, 1, "old\n"));
    model.clear();
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.state(), ControllerLogViewerHelperModel::Shown);
}

// The gap's ends are written as the records' times are, in the program's
// locale and the zone of the last record read, with the dates when the gap
// runs past midnight.
TEST(ControllerLogGap, ItsEndsAreWrittenInTheProgramsLocale)
{
    struct Case
    {
        const char* locale;
        qint64 lostAt;
        qint64 resumedAt;
        const char* shown; // empty: the locale's own digits, none of ASCII
    };
    const qint64 midnight = LostAt + 13 * 3600 + 57 * 60 + 49; // 00:00:00 on 4 January at UTC+1
    const Case cases[] = {
        {"en_GB", LostAt, ResumedAt, "Lines between 10:02:11 and 10:02:31 were not received."},
        {"en_US", LostAt, ResumedAt, "Lines between 10:02:11 AM and 10:02:31 AM were not received."},
        {"de_DE", LostAt, ResumedAt, "Lines between 10:02:11 and 10:02:31 were not received."},
        {"fr_FR", LostAt, ResumedAt, "Lines between 10:02:11 and 10:02:31 were not received."},
        {"en_GB", midnight - 10, midnight + 10,
         "Lines between 03/01/2027 23:59:50 and 04/01/2027 00:00:10 were not received."},
        {"ar_EG", LostAt, ResumedAt, ""},
    };
    const NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K77")};
    NodeController nodes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedDefaultLocale formats{QLocale(QString::fromLatin1(c.locale))};
        ControllerLogViewerHelperModel model{nodes, QStringLiteral("K77")};
        // The zone is the records': UTC+1.
        model.onLogMessage(key, record(Zone, 1, "entry\n"));
        model.render();
        const QString gap = model.gapText(c.lostAt, c.resumedAt);
        if (*c.shown != '\0') {
            EXPECT_EQ(gap.toStdString(), c.shown);
            continue;
        }
        EXPECT_TRUE(gap.startsWith(QStringLiteral("Lines between "))) << gap.toStdString();
        EXPECT_FALSE(gap.contains(QRegularExpression(QStringLiteral("[0-9]")))) << gap.toStdString();
        EXPECT_TRUE(gap.contains(QLocale(QString::fromLatin1(c.locale)).zeroDigit())) << gap.toStdString();
    }
}

// A viewer shows the messages `shown`, is stopped, followed again 20 s
// later and sent `pieces`: what it shows then. A line logged after them
// comes on top of that.
QString shownAfterSentAgain(NodeController& nodes, const NodeKey& key, const std::vector<QByteArray>& shown,
                            const std::vector<QByteArray>& pieces)
{
    ControllerLogViewerHelperModel viewer{nodes, QStringLiteral("K77")};
    qint64 now = LostAt;
    viewer.secondsNow = [&now] { return now; };
    viewer.start(true);
    for (const QByteArray& message : shown)
        viewer.onLogMessage(key, message);
    viewer.render();
    viewer.start(false);
    now = ResumedAt;
    viewer.start(true);
    for (const QByteArray& piece : pieces) {
        if (piece.isEmpty())
            continue;
        viewer.onLogMessage(key, piece);
        viewer.render();
    }
    const QString text = viewer.document()->toPlainText();
    viewer.onLogMessage(key, record(Zone, 40, "later\n"));
    viewer.render();
    EXPECT_EQ(viewer.document()->toPlainText().toStdString(), (lineOf(Zone, 40, "later\n") + text).toStdString());
    return text;
}

// A controller sends the log it kept when it is followed again, in pieces
// cut anywhere: what was shown is not shown twice, the lines it logged
// meanwhile fill the gap, and nothing marks a gap. A log that is not the
// one shown (cleared or restarted on site) from its start, or that differs
// part way, is shown from where it differs, after the gap's mark.
TEST_F(ControllerLogViewerModel, ALogSentAgainFillsTheGapWithoutShowingALineTwice)
{
    const QByteArray r1 = record(Zone, 10, "session opened\n");
    const QByteArray r2 = record(Zone, 11, "logged in as admin\n");
    const QByteArray r3 = record(Zone, 12, "log followed\n");
    const QByteArray r4 = record(Zone, 20, "made during the cut\n");
    const QByteArray r5 = record(Zone, 30, "log followed\n");
    const QByteArray other = record(Zone, 25, "started afresh\n");
    const QString before = lineOf(Zone, 12, "log followed\n") + lineOf(Zone, 11, "logged in as admin\n")
                           + lineOf(Zone, 10, "session opened\n");
    const QString gap = QStringLiteral("Lines between 10:02:11 and 10:02:31 were not received.\n");
    const QByteArray sentAgain = r1 + r2 + r3 + r4 + r5;
    const qsizetype intoR4 = (r1 + r2 + r3).size() + 5;
    struct Case
    {
        const char* name;
        std::vector<QByteArray> pieces;
        QString shown;
    };
    const Case cases[] = {
        {"whole, in one message",
         {sentAgain},
         lineOf(Zone, 30, "log followed\n") + lineOf(Zone, 20, "made during the cut\n") + before},
        {"cut inside records",
         {sentAgain.left(7), sentAgain.mid(7, intoR4 - 7), sentAgain.mid(intoR4)},
         lineOf(Zone, 30, "log followed\n") + lineOf(Zone, 20, "made during the cut\n") + before},
        {"only the lines logged since its log was cleared",
         {other},
         lineOf(Zone, 25, "started afresh\n") + gap + before},
        {"differing part way", {r1 + r2 + other}, lineOf(Zone, 25, "started afresh\n") + gap + before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Further lines are new.
        EXPECT_EQ(shownAfterSentAgain(nodes, key, {r1 + r2, r3}, c.pieces).toStdString(), c.shown.toStdString());
    }
}

// A log sent again is recognised record by record, whatever its length
// and repeats: the lines shown are never shown twice, and a gap is marked
// only where a line is missing. Every case is also sent cut into two pieces
// at every byte.
TEST_F(ControllerLogViewerModel, ALogSentAgainIsRecognisedByItsRecordsWhateverItsLengthOrRepeats)
{
    const QByteArray a = record(Zone, 10, "session opened\n");
    const QByteArray b = record(Zone, 11, "logged in\n");
    const QByteArray c = record(Zone, 12, "scene started\n");
    const QByteArray d = record(Zone, 20, "made during the cut\n");
    const QByteArray t = record(Zone, 13, "tick\n");
    const QByteArray u = record(Zone, 13, "tock\n");
    const QByteArray z = record(Zone, 25, "started afresh\n");
    const QString gap = QStringLiteral("Lines between 10:02:11 and 10:02:31 were not received.\n");
    const auto line = [](const QByteArray& r) {
        return lineOf(Zone, ControllerLogStream::hexValue(r.constData() + 6, 9), QString::fromUtf8(r.mid(15)));
    };
    // The lines as the document shows them, the newest first.
    const auto lines = [&](std::initializer_list<QByteArray> newestFirst, bool gapAfterFirst = false) {
        QString text;
        bool first = true;
        for (const QByteArray& r : newestFirst) {
            text += line(r);
            if (first && gapAfterFirst)
                text += gap;
            first = false;
        }
        return text;
    };
    struct Case
    {
        const char* name;
        std::vector<QByteArray> shown; // messages before the stop
        QByteArray sentAgain;
        QString expected;
    };
    const Case cases[] = {
        {"one line shorter than any probe, then a new one", {a}, a + d, lines({d, a})},
        {"one line alone", {a}, a, lines({a})},
        {"the whole log and a new line", {a, b + c}, a + b + c + d, lines({d, c, b, a})},
        {"from a later record (the oldest let go)", {a + b + c}, b + c + d, lines({d, c, b, a})},
        {"from its last record", {a + b + c}, c + d, lines({d, c, b, a})},
        {"a line repeated within a second, whole", {a + t + t + u}, a + t + t + u + d, lines({d, u, t, t, a})},
        {"a line repeated within a second, from the repeat", {a + t + t + u}, t + u + d, lines({d, u, t, t, a})},
        {"a pair repeated, whole", {t + u + t + u}, t + u + t + u + d, lines({d, u, t, u, t})},
        {"a pair repeated, from the repeat", {t + u + t + u}, t + u + d, lines({d, u, t, u, t})},
        {"the last record shown was cut short", {a + b, c.left(20)}, a + b + c + d, lines({d, c, b, a})},
        {"another log (cleared on site)", {a + b}, z, lines({z, b, a}, true)},
        {"differing part way", {a + b + c}, a + b + z, lines({z, c, b, a}, true)},
    };
    for (const Case& c : cases) {
        for (qsizetype cut = 0; cut <= c.sentAgain.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << c.name << ", cut at " << cut);
            ASSERT_EQ(shownAfterSentAgain(nodes, key, c.shown, {c.sentAgain.left(cut), c.sentAgain.mid(cut)})
                          .toStdString(),
                      c.expected.toStdString());
        }
    }
}

// The stream stopped again while the log was being sent again: the lines
// it had sent were shown already, and the next follow compares afresh; the
// gap, if any, is still dated from the first stop.
TEST_F(ControllerLogViewerModel, AResendCutAgainIsComparedAfreshAtTheNextFollow)
{
    const QByteArray a = record(Zone, 10, "session opened\n");
    const QByteArray b = record(Zone, 11, "logged in\n");
    const QByteArray c = record(Zone, 12, "scene started\n");
    const QByteArray d = record(Zone, 20, "made during the cut\n");
    qint64 now = LostAt;
    model.secondsNow = [&now] { return now; };
    model.start(true);
    model.onLogMessage(key, a + b + c);
    model.render();
    model.start(false);
    now = LostAt + 5;
    model.start(true);
    model.onLogMessage(key, a + b.left(9));
    model.render();
    model.start(false);
    now = ResumedAt;
    model.start(true);
    model.onLogMessage(key, a + b + c + d);
    model.render();
    EXPECT_EQ(model.document()->toPlainText().toStdString(),
              (lineOf(Zone, 20, "made during the cut\n") + lineOf(Zone, 12, "scene started\n")
               + lineOf(Zone, 11, "logged in\n") + lineOf(Zone, 10, "session opened\n"))
                  .toStdString());
    // Cut again, and what comes back is another log: the gap runs from the
    // first stop on.
    model.start(false);
    model.start(true);
    model.onLogMessage(key, a.left(17));
    model.start(false);
    now = ResumedAt + 100;
    model.start(true);
    model.onLogMessage(key, record(Zone, 99, "afresh\n") + record(Zone, 100, "next\n"));
    model.render();
    EXPECT_TRUE(model.document()->toPlainText().startsWith(lineOf(Zone, 100, "next\n") + lineOf(Zone, 99, "afresh\n")
                                                           + QStringLiteral("Lines between ")));
}

TEST_F(ControllerLogViewerModel, TheDocumentKeepsTheNewestEntriesWithinItsBound)
{
    const QByteArray entry = record(0, 1, QByteArray(1000, 'e') + "\n");
    QByteArray chunk;
    while (chunk.size() < 1024 * 1024)
        chunk += entry;
    const int chunks = int(ControllerLogViewerHelperModel::MaxDocumentCharacters / chunk.size()) + 3;
    for (int i = 0; i < chunks; ++i) {
        model.onLogMessage(key, chunk);
        model.render();
    }
    model.onLogMessage(key, record(0, 99, "last\n"));
    model.render();
    EXPECT_LE(model.document()->characterCount(), ControllerLogViewerHelperModel::MaxDocumentCharacters + 1);
    EXPECT_TRUE(model.document()->toPlainText().startsWith(lineOf(0, 99, "last\n")));
    // Whole entries only: the log ends with a whole entry.
    EXPECT_TRUE(model.document()->toPlainText().endsWith(QStringLiteral("\n") + lineOf(0, 1, QString(1000, 'e') + "\n")));
}

} // namespace ControllerLogViewerTestFile
