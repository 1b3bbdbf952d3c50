/*
 * Exercises the logging chain from the formatting functions through the installed callbacks to a
 * debug sink, a log file or a message handler, and also the checks that print and may end the
 * process. The fixture installs a callback and a print sink that append to two static lists, and
 * its tests read those lists afterwards. Lists and installations are process-wide, so the fixture
 * clears the lists before each of its tests and undoes the installations after it.
 */
#include "pellin_core/diagnostics.h"
#include "pellin_core/log_file.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "pellin_core/message_handler.h"

#include "support/temp_dir.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LoggingTestFile {

struct Line
{
    std::uint32_t code;
    std::string text;
};

std::vector<Line>& captured()
{
    // A callback is a plain function pointer and can't capture a test object, so the lines collect
    // in a static list.
    static std::vector<Line> lines;
    return lines;
}

void capture(std::uint32_t code, std::int64_t, const char* text, void*)
{
    // The text is copied into a std::string, so the entry doesn't depend on the pointer after the
    // call.
    captured().push_back({code, text});
}

std::vector<std::string>& printed()
{
    static std::vector<std::string> entries;
    return entries;
}

void printSink(const char* text)
{
    printed().push_back(text);
}

class LoggingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        captured().clear();
        printed().clear();
        Logging::installLogCallback(&capture, nullptr);
        m_previousSink = Pellin::setDebugPrintSink(&printSink);
    }
    void TearDown() override
    {
        Logging::removeLogCallback(&capture, nullptr);
        // Removed although one test alone installs it; removing an absent pair does nothing.
        Logging::removeLogCallback(&Logging::debugCallbackFunc, nullptr);
        Pellin::setDebugPrintSink(m_previousSink);
    }

    Pellin::DebugPrintSink m_previousSink = nullptr;
};

TEST_F(LoggingTest, LineFeedIsAddedOnlyWhereTheLineHasRoom)
{
    // A line holds at most 511 characters: 510 plus the line feed just fits, 511 leaves no room
    // for it, and 511 + 8 is cut back to 511, again without one. A text already ending in a line
    // feed gets no second one.
    const std::string of510(510, 'a');
    const std::string of511(511, 'b');
    Logging::_gLog(114, "%s", of510.c_str());
    Logging::_gLog(114, "%s", of511.c_str());
    Logging::_gLog(114, "%s", (of511 + "overflow").c_str());
    Logging::_gLog(114, "ends\n");
    Logging::_gLogNoLf(114, "bare");

    ASSERT_EQ(captured().size(), 5u);
    EXPECT_EQ(captured()[0].text, of510 + "\n");
    EXPECT_EQ(captured()[1].text, of511);
    EXPECT_EQ(captured()[2].text, of511) << "a longer line is cut at 511 characters";
    EXPECT_EQ(captured()[3].text, "ends\n");
    EXPECT_EQ(captured()[4].text, "bare");
}

TEST_F(LoggingTest, EmptyLinesAreDroppedAndQStringsAreNeverFormats)
{
    Logging::_gLog(114, "%s", "");
    EXPECT_TRUE(captured().empty());

    // A QString is taken as text, not as a format; read as one, its %s and %d would look for
    // arguments that aren't there.
    Logging::_gLog(114, QStringLiteral("100%s done %d"));
    ASSERT_EQ(captured().size(), 1u);
    EXPECT_EQ(captured()[0].text, "100%s done %d\n");
}

TEST_F(LoggingTest, CallbackInstalledTwiceIsCalledOnceAndRemovedOnce)
{
    // SetUp has installed this pair already; function and user pointer together identify a
    // callback.
    Logging::installLogCallback(&capture, nullptr);
    Logging::_gLog(110, "once");
    EXPECT_EQ(captured().size(), 1u);

    int other = 0;
    Logging::installLogCallback(&capture, &other); // another user pointer is another callback
    Logging::_gLog(110, "twice");
    EXPECT_EQ(captured().size(), 3u);
    // TearDown removes the pair with the null pointer but not this one, which would stay
    // registered with the address of a dead local variable.
    Logging::removeLogCallback(&capture, &other);

    Logging::removeLogCallback(&capture, nullptr);
    Logging::_gLog(110, "none");
    EXPECT_EQ(captured().size(), 3u);
    Logging::removeLogCallback(&capture, nullptr); // removing an absent pair is no error
}

TEST_F(LoggingTest, DebugCallbackFormatsTracesAndLogLines)
{
    Logging::installLogCallback(&Logging::debugCallbackFunc, nullptr);
    _gDebugTrace(0, "engine %d", 7);
    Logging::_gLog(114, "Error autosaving database\n");
    Logging::_gLog(107, "x");

    ASSERT_GE(captured().size(), 1u);
    EXPECT_EQ(captured()[0].code, 104u);
    // The severity is the code's low three bits: 114 = 14 * 8 + 2 is critical and gets the prefix,
    // 107 = 13 * 8 + 3 gets none. The trace arrives with the code 104 and without an added line
    // feed.
    const std::vector<std::string> expected = {"TRACE engine 7", "Log[critical] Error autosaving database\n",
                                               "x\n"};
    EXPECT_EQ(printed(), expected);
}

TEST_F(LoggingTest, SeverityNamesFollowTheLowThreeBits)
{
    EXPECT_STREQ(Logging::severityName(0), "emergency");
    EXPECT_STREQ(Logging::severityName(114), "critical");
    EXPECT_STREQ(Logging::severityName(111), "debug");
}

TEST_F(LoggingTest, LoggingMessageHandlerLogsTextsLiterallyAndCaptionsInBrackets)
{
    LoggingMessageHandler handler(116);
    handler.handleStringMessage(QStringLiteral("50% %s"));
    handler.handleCaptionedMessage(QStringLiteral("Save"), QStringLiteral("failed"));
    MessageHandler& base = handler;
    base.handleStringMessage(QStringLiteral("plain"));

    ASSERT_EQ(captured().size(), 3u);
    EXPECT_EQ(captured()[0].text, "50% %s\n");
    EXPECT_EQ(captured()[0].code, 116u);
    EXPECT_EQ(captured()[1].text, "[Save] failed\n");
    EXPECT_EQ(captured()[2].text, "plain\n");
}

TEST_F(LoggingTest, LogFileWritesStampedLinesWhileOpen)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("program.log");
    {
        LogFile log(path, false);
        ASSERT_TRUE(log.isOpen());
        Logging::_gLog(110, "first");
    }
    Logging::_gLog(110, "after close");
    {
        LogFile log(path, true);
        Logging::_gLog(110, "appended");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last line ends in a line feed, which would leave an empty final piece. Two lines in all
    // mean that nothing was written between the lifetimes of the two LogFile objects, and that
    // passing true kept the first line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" - first"));
    EXPECT_TRUE(lines[1].endsWith(" - appended"));
}

TEST_F(LoggingTest, LogFileInAMissingFolderStaysInert)
{
    TestSupport::TempDir dir;
    LogFile log(dir.file("missing/folder/program.log"), false);
    EXPECT_FALSE(log.isOpen());
    Logging::_gLog(110, "goes nowhere");
    EXPECT_FALSE(QFile::exists(dir.file("missing/folder/program.log")));
}

void stderrSink(const char* text)
{
    // EXPECT_DEATH matches its pattern against the child's stderr, so the sink must write there.
    fputs(text, stderr);
}

TEST(DiagnosticsDeathTest, AssertionPrintsTheCheckAndEndsTheProcess)
{
    // In this style the child runs the program anew up to the death statement instead of going on
    // from a fork, which is more reliable when threads are running. The sink is set inside the
    // statement, so that change stays in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Pellin::setDebugPrintSink(&stderrSink);
            const bool isStopped = false;
            PELLIN_ASSERT(isStopped);
        },
        "Error Assert: 'isStopped' is FALSE at line [0-9]+ in file .*logging_test.cpp");
    EXPECT_DEATH(
        {
            Pellin::setDebugPrintSink(&stderrSink);
            const bool isRunning = true;
            PELLIN_TRAP(isRunning);
        },
        "Error Trap: 'isRunning' is TRUE at line");
}

TEST_F(LoggingTest, ReportErrorPrintsAndReturns)
{
    const bool isUsed = true;
    PELLIN_LOGIC_ERROR_IF(isUsed);
    ASSERT_EQ(printed().size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves out the line number and path that
    // follow.
    EXPECT_EQ(printed()[0].rfind("Error Logic error: 'isUsed' is TRUE at line ", 0), 0u);
}

TEST_F(LoggingTest, EngineLinesCarryCategoryAndLevelInTheirCode)
{
    struct Case
    {
        LogCategory category;
        LogLevel level;
        std::uint32_t code;
    };
    // The category fills the bits above the low three: 130 = 16 * 8 + 2, 172 = 21 * 8 + 4, 191 =
    // 23 * 8 + 7.
    const Case cases[] = {
        {LogCategory::System, LogLevel::Critical, 130},
        {LogCategory::Trigger, LogLevel::Normal, 172},
        {LogCategory::Dali, LogLevel::Debug, 191},
    };
    for (const Case& c : cases) {
        captured().clear();
        logMessage(c.category, c.level, "Started %s in %s", "Scene 50%", "Lobby");
        ASSERT_EQ(captured().size(), 1u);
        EXPECT_EQ(captured()[0].code, c.code);
        EXPECT_EQ(captured()[0].text, "Started Scene 50% in Lobby\n");
    }
    captured().clear();
    logMessage(LogCategory::IO, LogLevel::Normal, "%s", "");
    EXPECT_TRUE(captured().empty());

    // A composed text goes in as an argument: its own "%s" stays literal.
    logMessage(LogCategory::Trigger, LogLevel::Normal, "%s", "script error near '%s'");
    ASSERT_EQ(captured().size(), 1u);
    EXPECT_EQ(captured()[0].text, "script error near '%s'\n");
    const std::string long600(600, 'x');
    logMessage(LogCategory::Trigger, LogLevel::Normal, "%s", long600.c_str());
    ASSERT_EQ(captured().size(), 2u);
    EXPECT_EQ(captured()[1].text, std::string(511, 'x'));
}

} // namespace LoggingTestFile
