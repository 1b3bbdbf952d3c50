#include "pellin_core/progress_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace ProgressHandlerTestFile {

using Report = std::pair<unsigned long long, unsigned long long>;

struct Recorder
{
    std::vector<Report> progress;
    std::vector<std::pair<QString, QString>> info;

    static void onProgress(unsigned long long done, unsigned long long total, void* user)
    {
        static_cast<Recorder*>(user)->progress.emplace_back(done, total);
    }
    static void onInfo(const QString& text, const QString& detail, void* user)
    {
        static_cast<Recorder*>(user)->info.emplace_back(text, detail);
    }
};

class ProgressHandlerTest : public ::testing::Test
{
protected:
    Recorder recorder;
    ProgressHandler handler{&Recorder::onProgress, &Recorder::onInfo, &recorder};
};

TEST_F(ProgressHandlerTest, OneStageMovesThroughItsSteps)
{
    handler.beginStage(4, 0);
    handler.setProgress(0); // does nothing
    handler.setProgress(1);
    handler.advance(10); // limited to the last step
    handler.advance(5);  // already there: nothing
    handler.endStage();
    const std::vector<Report> expected{{0, 4}, {1, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(recorder.progress, expected);
    EXPECT_EQ(handler.getStageCount(), 0u);
}

struct NestedCase
{
    const char* name;
    std::function<void(ProgressHandler&)> build;
    Report expected;
};

TEST_F(ProgressHandlerTest, NestedStagesSubdivideTheOuterStep)
{
    const std::vector<NestedCase> cases{
        {"outer 2 at 1, inner 4 at 2",
         [](ProgressHandler& h) {
             h.beginStage(2);
             h.setProgress(1);
             h.beginStage(4);
             h.setProgress(2);
         },
         {6, 8}},
        {"weighted 1,3 at 1",
         [](ProgressHandler& h) {
             h.beginWeightedStage({1, 3});
             h.setProgress(1);
         },
         {1, 4}},
        {"weighted 1,3 at 1, inner 2 at 1",
         [](ProgressHandler& h) {
             h.beginWeightedStage({1, 3});
             h.setProgress(1);
             h.beginStage(2);
             h.setProgress(1);
         },
         {5, 8}},
        {"weighted 3,1 at 0, inner 2 at 1",
         [](ProgressHandler& h) {
             h.beginWeightedStage({3, 1});
             h.beginStage(2);
             h.setProgress(1);
         },
         {3, 8}},
    };
    for (const auto& c : cases) {
        Recorder r;
        ProgressHandler h(&Recorder::onProgress, nullptr, &r);
        c.build(h);
        ASSERT_FALSE(r.progress.empty()) << c.name;
        EXPECT_EQ(r.progress.back(), c.expected) << c.name;
    }
}

TEST_F(ProgressHandlerTest, NestedStagesDoNotAnnounceStartOrEnd)
{
    handler.beginStage(2);     // (0,2)
    handler.beginStage(4);     // nested start at 0: silent
    handler.setProgress(2);    // (2,8)
    handler.endStage();        // inner done: (4,8), half of the outer stage
    handler.setProgress(1);    // (1,2)
    handler.beginStage(4);     // opening a nested stage never reports
    handler.endStage();        // the whole is done: silent while nested
    handler.endStage();        // (2,2)
    const std::vector<Report> expected{{0, 2}, {2, 8}, {4, 8}, {1, 2}, {2, 2}};
    EXPECT_EQ(recorder.progress, expected);
}

TEST_F(ProgressHandlerTest, IndeterminateStageCountsItemsAndSwallowsInnerStages)
{
    handler.beginIndeterminateStage(0);
    handler.beginStage(10);
    EXPECT_EQ(handler.getStageCount(), 1u);
    handler.advance(1);
    handler.advance(2);
    handler.endStage(); // only lowers the busy count
    EXPECT_EQ(handler.getStageCount(), 1u);
    handler.endStage();
    EXPECT_EQ(handler.getStageCount(), 0u);
    const std::vector<Report> expected{{0, 0}, {0, 0}, {1, 0}, {3, 0}, {3, 3}};
    EXPECT_EQ(recorder.progress, expected);
}

TEST_F(ProgressHandlerTest, AnIndeterminateStageWithoutItemsEndsDone)
{
    handler.beginIndeterminateStage(0);
    handler.endStage();
    const std::vector<Report> expected{{0, 0}, {1, 1}};
    EXPECT_EQ(recorder.progress, expected);
    // Inside a stage of steps it completes its step.
    recorder.progress.clear();
    handler.beginStage(2);
    handler.beginIndeterminateStage(0);
    handler.endStage();
    EXPECT_EQ(recorder.progress.back(), Report(1, 2));
    handler.endStage();
    EXPECT_EQ(recorder.progress.back(), Report(2, 2));
}

TEST_F(ProgressHandlerTest, WithoutProgressCallbackNothingOpens)
{
    Recorder r;
    ProgressHandler silent(nullptr, &Recorder::onInfo, &r);
    silent.beginStage(3);
    silent.advance(1);
    EXPECT_EQ(silent.getStageCount(), 0u);
    silent.endStage(); // no stage: ignored
    silent.setText("text");
    ASSERT_EQ(r.info.size(), 1u);
}

TEST_F(ProgressHandlerTest, NoStageReportsZeroOfOne)
{
    handler.doProgressCallback();
    handler.endStage();
    handler.advance(3);
    const std::vector<Report> expected{{0, 1}};
    EXPECT_EQ(recorder.progress, expected);
}

TEST_F(ProgressHandlerTest, DestroyingWithOpenStagesReportsCompletion)
{
    Recorder r;
    {
        ProgressHandler h(&Recorder::onProgress, nullptr, &r);
        h.beginStage(5);
        h.setProgress(2);
    }
    ASSERT_FALSE(r.progress.empty());
    EXPECT_EQ(r.progress.back(), Report(1, 1));
}

TEST_F(ProgressHandlerTest, TextsGoToTheInfoCallbackUnlessBlocked)
{
    handler.setText("Saving");
    handler.setDetailText("archive.tarn");
    handler.setInfoBlocked(true);
    handler.setText("Hidden");
    handler.setInfoBlocked(false);
    handler.doInfoCallback();
    const std::vector<std::pair<QString, QString>> expected{
        {"Saving", ""}, {"Saving", "archive.tarn"}, {"Hidden", "archive.tarn"}};
    EXPECT_EQ(recorder.info, expected);
}

class GracePeriodTest : public ProgressHandlerTest
{
protected:
    void SetUp() override
    {
        handler.setClock([this] { return now; });
    }
    void elapse(int ms) { now += std::chrono::milliseconds(ms); }

    ProgressHandler::Clock::time_point now{};
};

TEST_F(GracePeriodTest, ShortOperationStaysSilent)
{
    handler.beginStage(4, 1000);
    handler.setText("Saving");
    handler.setProgress(1);
    elapse(999);
    handler.advance(2);
    handler.endStage();
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_TRUE(recorder.info.empty());
}

TEST_F(GracePeriodTest, HeldBackInfoComesWithTheFirstReportAfterTheGrace)
{
    handler.beginStage(4, 1000);
    handler.setText("Saving");
    EXPECT_TRUE(handler.inGracePeriod());
    elapse(1000);
    EXPECT_FALSE(handler.inGracePeriod());
    handler.setProgress(2);
    const std::vector<Report> expectedProgress{{2, 4}};
    const std::vector<std::pair<QString, QString>> expectedInfo{{"Saving", ""}};
    EXPECT_EQ(recorder.progress, expectedProgress);
    EXPECT_EQ(recorder.info, expectedInfo);
}

TEST_F(GracePeriodTest, ResetRestartsTheGraceOnlyWithOneStage)
{
    handler.beginStage(4, 0);
    ASSERT_EQ(recorder.progress.size(), 1u);
    handler.resetGracePeriod(500);
    EXPECT_TRUE(handler.inGracePeriod());
    handler.setProgress(1); // silent
    EXPECT_EQ(recorder.progress.size(), 1u);
    elapse(500);
    handler.setProgress(2);
    EXPECT_EQ(recorder.progress.back(), Report(2, 4));

    handler.beginStage(2);
    handler.resetGracePeriod(500); // two stages open: nothing
    EXPECT_FALSE(handler.inGracePeriod());
}

TEST_F(ProgressHandlerTest, RunCallsStepsInOrderAsOneStage)
{
    std::vector<int> calls;
    ProgressHandler::run(&handler, {[&] { calls.push_back(1); }, [&] { calls.push_back(2); }, [&] { calls.push_back(3); }});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    const std::vector<Report> expected{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(recorder.progress, expected);

    calls.clear();
    ProgressHandler::run(nullptr, {[&] { calls.push_back(7); }});
    EXPECT_EQ(calls, std::vector<int>{7});
}

TEST_F(ProgressHandlerTest, RunWithAnEmptyStepThrowsAndClosesItsStage)
{
    EXPECT_THROW(ProgressHandler::run(&handler, {[] {}, std::function<void()>()}), std::bad_function_call);
    EXPECT_EQ(handler.getStageCount(), 0u);
}

TEST_F(ProgressHandlerTest, CancelFlagIsSharedAcrossHandlersAndThreads)
{
    Recorder other;
    ProgressHandler worker(&Recorder::onProgress, nullptr, &other);
    worker.setCancelFlag(handler.getCancelFlag());
    EXPECT_FALSE(worker.isCancelled());

    std::thread canceller([this] { handler.cancel(); });
    canceller.join();
    EXPECT_TRUE(worker.isCancelled());

    worker.clearCancel();
    EXPECT_FALSE(handler.isCancelled());

    worker.setCancelFlag(nullptr); // ignored: the shared flag stays
    handler.cancel();
    EXPECT_TRUE(worker.isCancelled());
}

} // namespace ProgressHandlerTestFile
