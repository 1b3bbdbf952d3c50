// The plan's feedback while a playback thread reports changes through the
// engine's hook at a high rate and the GUI thread commits fixture-element
// edits and activates and deactivates the feedback: every report finds a
// live element or none, never one being freed (run under the thread
// sanitizer with the other live-output tests).

#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/programming/fixture_element.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "playback/parameter_change_hook.h"
#include "playback/playback_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace LiveOutputPlanFeedbackTestFile {

TEST(LiveOutputPlanFeedback, ReportsFromAnotherThreadMeetCommitsAndDeactivation)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    AppTest::OpenProject open(engine.services().flavour());
    ASSERT_TRUE(open.created);
    const auto edit = [&](const std::function<void()>& work) {
        Archive::EditContext context(open.db());
        work();
        context.commit();
    };
    edit([&] {
        for (Archive::ObjectId id = 0; id < 40; ++id) {
            Archive::ObjectId at = id;
            Archive::addObject(3, at, Archive::PointerBase(std::make_shared<FixtureElement>()), open.db());
        }
    });
    PlanFeedbackImageSet images;
    PlanFeedback feedback(images, PlaybackEngine::get());
    Archive::ArrayTransponder follow(3, open.db());
    follow.callback = [&](const Archive::ArrayChangeSignal& signal) { feedback.onFixtureElementArrayChanged(signal); };
    feedback.activate();

    ParameterChangeHook& hook = PlaybackEngine::get().getParameterChangeHook();
    std::atomic<bool> stop{false};
    std::atomic<long> reports{0};
    std::thread playback([&] {
        std::uint32_t n = 0;
        while (!stop.load()) {
            ParameterChangeHook::Pass pass(hook);
            for (int i = 0; i < 64; ++i, ++n)
                if (hook.isInstalled()) {
                    hook.report(std::int32_t(n % 48), n % 8);
                    reports.fetch_add(1, std::memory_order_relaxed);
                }
        }
    });
    // An explicit hand-over, not the machine's mood: every round waits until
    // the reporting thread has reported since the last one, so reports meet
    // each round's commits however busy the machine is (a loaded machine ran
    // all thirty rounds before the thread's first pass).
    const auto reportsSince = [&](long before) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (reports.load() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return reports.load() != before;
    };
    bool reported = true;
    for (int round = 0; round < 30 && reported; ++round) {
        reported = reportsSince(reports.load());
        EXPECT_TRUE(reported) << "no report before round " << round;
        const Archive::ObjectId id = Archive::ObjectId(round % 40);
        edit([&] { Archive::removeObject(3, Archive::get(3, id, open.db()), open.db()); });
        edit([&] {
            Archive::ObjectId again = id;
            Archive::addObject(3, again, Archive::PointerBase(std::make_shared<FixtureElement>()), open.db());
        });
        edit([&] { Archive::editObject<FixtureElement>(id, open.db())->setRangeNameMap({{{0, 0}, QStringLiteral("x")}}); });
        feedback.refresh();
        if (round % 10 == 9) {
            feedback.deactivate();
            feedback.activate();
        }
    }
    feedback.deactivate();
    const long afterDeactivation = reports.load();
    stop.store(true);
    playback.join();
    EXPECT_GT(afterDeactivation, 0);
    EXPECT_EQ(reports.load(), afterDeactivation) << "nothing reported once the hook was withdrawn";
    EXPECT_EQ(feedback.elementCount(), 0u);
}

} // namespace LiveOutputPlanFeedbackTestFile
