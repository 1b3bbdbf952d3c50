/*
 * Drives a TimeCursor by hand and checks which source's time it shows and which signals it sends.
 * A Heard connected to the cursor turns both signals into one ordered list of strings, so a single
 * comparison covers values, order and silence. Each test builds its own cursor, and every take()
 * starts a fresh stretch of listening.
 */
#include "plan/time_cursor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace TimeCursorTestFile {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

// What the observers heard, in order: "type:N" or "type:-", "time:N" or "time:-".
class Heard
{
public:
    explicit Heard(TimeCursor& cursor)
    {
        // The lambdas capture this and the connections name no context object, so they last as
        // long as the cursor: a Heard must stay in place, and the cursor must not signal once it
        // is gone.
        QObject::connect(&cursor, &TimeCursor::timeTypeChanged, [this](std::optional<TimeCursor::TimeType> type) {
            log.push_back(type ? "type:" + std::to_string(int(*type)) : std::string("type:-"));
        });
        QObject::connect(&cursor, &TimeCursor::timeChanged, [this](std::optional<Ms> time) {
            log.push_back(time ? "time:" + std::to_string(time->count()) : std::string("time:-"));
        });
    }
    // Empties the log while returning it, so the next check sees only later signals.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(TimeCursor, AnEmptyCursorHasNoTimeAndClearingItTellsNobody)
{
    TimeCursor cursor;
    Heard heard(cursor);
    EXPECT_FALSE(cursor.time());
    EXPECT_FALSE(cursor.timeType());
    cursor.clear();
    cursor.clearTime(TimeCursor::Simulation);
    EXPECT_TRUE(heard.take().empty());
}

TEST(TimeCursor, TheLowestSourceWinsAndObserversHearTheSourceBeforeTheTime)
{
    TimeCursor cursor;
    Heard heard(cursor);
    cursor.setTime(5000ms, TimeCursor::Playhead);
    EXPECT_EQ(heard.take(), (Log{"type:2", "time:5000"}));
    cursor.setTime(1200ms, TimeCursor::Pointer);
    EXPECT_EQ(heard.take(), (Log{"type:0", "time:1200"}));
    // The playhead moves behind the pointer: nothing shown changes.
    cursor.setTime(7000ms, TimeCursor::Playhead);
    EXPECT_TRUE(heard.take().empty());
    // The pointer set twice to one time: heard once.
    cursor.setTime(1300ms, TimeCursor::Pointer);
    cursor.setTime(1300ms, TimeCursor::Pointer);
    // Only the step from 1200 to 1300 is heard, with no type entry because the pointer was already
    // the source shown.
    EXPECT_EQ(heard.take(), Log{"time:1300"});
    EXPECT_EQ(cursor.time(), Ms(1300));
    EXPECT_EQ(cursor.timeType(), TimeCursor::Pointer);
}

TEST(TimeCursor, ClearingTheWinnerShowsTheNextSourceAndClearingOthersTellsNobody)
{
    TimeCursor cursor;
    cursor.setTime(7000ms, TimeCursor::Playhead);
    cursor.setTime(1300ms, TimeCursor::Pointer);
    // Connected after the setup calls, so their signals are not in the log.
    Heard heard(cursor);
    cursor.clearTime(TimeCursor::Simulation); // no entry
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(heard.take(), (Log{"type:2", "time:7000"}));
    cursor.setTime(1300ms, TimeCursor::Pointer);
    // Drops the signals of the pointer's return.
    heard.take();
    cursor.clearTime(TimeCursor::Playhead);
    EXPECT_TRUE(heard.take().empty());
    // The playhead's entry went while hidden, so no source is left to fall back on.
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(heard.take(), (Log{"type:-", "time:-"}));
}

TEST(TimeCursor, ClearRemovesEverySourceAndTellsTwoEmptyValues)
{
    TimeCursor cursor;
    cursor.setTime(300ms, TimeCursor::Simulation);
    cursor.setTime(900ms, TimeCursor::Playhead);
    cursor.setTime(100ms, TimeCursor::Pointer);
    Heard heard(cursor);
    cursor.clear();
    // Three entries go, yet one pair is heard, with no fallback source shown in between.
    EXPECT_EQ(heard.take(), (Log{"type:-", "time:-"}));
    EXPECT_FALSE(cursor.time());
    cursor.clearTime(TimeCursor::Simulation);
    EXPECT_TRUE(heard.take().empty());
}

} // namespace TimeCursorTestFile
