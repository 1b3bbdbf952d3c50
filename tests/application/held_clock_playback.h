#pragma once

// The real engine played on a held clock, as the plan tests read it: the
// timeline builder's work taken up by the engine's next passes, the clock
// moved on by the test to a timeline's time with one whole pass played
// there (no wall time is waited for), and the plan's feedback record of an
// element as the plan's renderers fill it.

#include "appengine/engine/vesko_app_engine.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>

namespace AppTest {

// What the program does after each commit: the engine takes the builder's
// work up in its next passes.
inline void takeUpBuilderWork(VeskoAppEngine& engine)
{
    const bool never = false;
    TimelineBuilder::waitUntilIdle(&never);
    QCoreApplication::processEvents();
    engine.onArchiveEdit();
    PlaybackAPI::waitForCommands(PlaybackEngine::get());
    PlaybackAPI::waitForCommands(PlaybackEngine::get());
}

// The engine's clock, held, moved on to the timeline's time; then one whole
// pass played there. False when the engine refused the move or a pass.
inline bool playTimelineAt(std::uint32_t timelineId, std::int32_t milliseconds)
{
    PlaybackEngine& playback = PlaybackEngine::get();
    const std::int32_t position = PlaybackAPI::getTimelinePosition(playback, timelineId);
    if (!PlaybackAPI::shiftClock(playback, -1, (milliseconds - position) / 10))
        return false;
    // Two passes asked of the engine, not waited for on its held clock: the
    // first plays the frame at the new time, the second sends what it played.
    return PlaybackAPI::waitForPass(playback) && PlaybackAPI::waitForPass(playback);
}

inline PlanFeedbackRecord planRecord(VeskoAppEngine& engine, std::uint32_t element)
{
    PlanFeedbackRecord record;
    EXPECT_TRUE(engine.planFeedback().fillRecord(element, record)) << "element " << element;
    return record;
}

} // namespace AppTest
