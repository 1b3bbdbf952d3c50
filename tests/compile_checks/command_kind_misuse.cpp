// Each case a poster or a handler could write against the kind table, one
// compiled at a time (COMMAND_KIND_CASE): the first is the right use and
// compiles; each other is a misuse the table refuses at compile time. The
// tests that build them (tests/CMakeLists.txt) expect the first to build
// and each other to fail with the table's own words.

#include "playback/command_kind_table.h"

#include <memory>

using namespace PlaybackAPI;

void commandKindCase()
{
#if COMMAND_KIND_CASE == 0
    // The right uses: a kind's own payload, its own heap record, reading
    // kinds of one payload together.
    Command timed = makeCommand<StartTimeline>(TimedPayload{.time = 0, .id = 1, .fade = 0});
    Command held = makeCommand<OverrideGroup>(std::make_unique<GroupOverrideRecord>());
    Command stop = makeCommand<Stop>(NoPayload{});
    (void)payload<HoldTimeline, ContinueTimeline>(timed);
    (void)record<OverrideGroup>(held);
    (void)stop;
#elif COMMAND_KIND_CASE == 1
    // A heap kind posted with another kind's record.
    Command held = makeCommand<OverrideGroup>(std::make_unique<FixtureOverrideRecord>());
#elif COMMAND_KIND_CASE == 2
    // A kind the table has no row for (18 is no kind).
    Command none = makeCommand<CommandKind(18)>(NoPayload{});
#elif COMMAND_KIND_CASE == 3
    // A kind posted with another kind's payload.
    Command rate = makeCommand<SetTimelineRate>(TimedPayload{});
#elif COMMAND_KIND_CASE == 4
    // A heap kind posted without its record.
    Command held = makeCommand<OverrideFixture>(NoPayload{});
#elif COMMAND_KIND_CASE == 5
    // Kinds of different payloads read as one.
    Command timed = makeCommand<StartTimeline>(TimedPayload{});
    (void)payload<StartTimeline, SetTimelineRate>(timed);
#elif COMMAND_KIND_CASE == 6
    // The heap record of a kind that owns none.
    Command timed = makeCommand<StartTimeline>(TimedPayload{});
    (void)record<StartTimeline>(timed);
#endif
}
