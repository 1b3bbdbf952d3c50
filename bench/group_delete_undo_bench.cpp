// A hundred groups deleted and brought back as the user does it, in the
// running program's main window with the browser, the plan and the property
// panel behind: the hundred selected, Delete pressed in the window, then
// Ctrl+Z, each through its undo command, the commit, the deferred half of its
// delivery and the posted events (the views' updates and paints) handled. The
// project: 2,000 fixtures placed on the plan, groups 10 to 109 holding one
// fixture each, all of them inside group 6, and 500 timelines of 100 elements,
// every tenth playing a group (half of those one of the hundred), the rest
// fixtures. Between rounds (untimed) the timeline builds the edits started
// are waited for and the hundred selected again.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_group_timelines.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "bench_workspace.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/timeline.h"
#include "pellin_core/progress_handler.h"
#include "programming/timeline_builder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr Archive::ObjectId FixtureCount = 2000;
constexpr Archive::ObjectId Timelines = 500;
constexpr std::uint32_t ElementsPerTimeline = 100;
constexpr Archive::ObjectId Parent = 6;
constexpr Archive::ObjectId FirstDeleted = 10;
constexpr Archive::ObjectId DeletedCount = 100;
constexpr Archive::ObjectId ModelId = 1;
constexpr int Columns = 50;
constexpr double Spacing = 100; // millimetres, within the new project's canvas
constexpr double TargetMs = 50;
constexpr qint64 WaitLimitNs = 5'000'000'000;

VeskoApp* program = nullptr;
QString projectPath;

FixOrGroupKey groupKey(Archive::ObjectId id)
{
    return FixOrGroupKey::makeGroup(static_cast<std::uint16_t>(id));
}

template <class T>
void put(Archive::ObjectId id, std::shared_ptr<T> object, Archive::DatabaseId db)
{
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)), db);
}

std::shared_ptr<Group> makeGroup(const std::vector<FixOrGroupKey>& members, std::uint32_t number)
{
    auto group = std::make_shared<Group>();
    for (const FixOrGroupKey& key : members)
        group->insertKey(key);
    group->setUserNumber(number);
    // The user's groups are groups of a space: the one the project draws.
    group->setSpaceGroup(std::int32_t(Space::TopLevelSpaceId));
    return group;
}

void addFixtures(Archive::DatabaseId db)
{
    for (Archive::ObjectId id = 0; id < FixtureCount; ++id) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserNumber(id + 1);
        put(id, fixture, db);
        Archive::editObject<Fixture>(id, db)->initialiseFromModel(ModelId);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{Space::TopLevelSpaceId, QPointF(500 + double(id % Columns) * Spacing,
                                                                            500 + double(id / Columns) * Spacing)});
        instance->setWidth(80);
        instance->setHeight(80);
        put(id, instance, db);
    }
}

void addTimelines(Archive::DatabaseId db)
{
    for (Archive::ObjectId id = 0; id < Timelines; ++id) {
        const auto row = [id](std::uint32_t n) {
            const std::uint32_t pick = id * ElementsPerTimeline + n;
            if (n % 20 == 0)
                return groupKey(Parent);
            if (n % 10 == 0)
                return groupKey(FirstDeleted + (pick / 10) % DeletedCount);
            return FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(pick % FixtureCount));
        };
        put(id, BenchSupport::timelineOfRows(ElementsPerTimeline, row), db);
    }
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    addEightBitModel(ModelId, 3, FixtureModelSpec::ClassSpot);
    addFixtures(db);
    std::vector<FixOrGroupKey> deleted;
    for (Archive::ObjectId id = FirstDeleted; id < FirstDeleted + DeletedCount; ++id) {
        put(id, makeGroup({FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(id))}, id), db);
        deleted.push_back(groupKey(id));
    }
    put(Parent, makeGroup(deleted, Parent), db);
    addTimelines(db);
    edit.commit();
}

VeskoAppEngine& engine()
{
    return *program->engine();
}

VeskoGui& window()
{
    return engine().gui();
}

bool processUntil(const std::function<bool()>& done)
{
    return BenchRunningProgram::processUntil(done, WaitLimitNs);
}

bool openProject()
{
    return BenchSupport::openInWorkspace(*program, projectPath);
}

int groupsLeft()
{
    int left = 0;
    for (Archive::ObjectId id = FirstDeleted; id < FirstDeleted + DeletedCount; ++id)
        left += Archive::findObject<Group>(id) ? 1 : 0;
    return left;
}

// The builds the last edit started, finished; the hundred selected.
void prepareRound()
{
    const bool never = false;
    TimelineBuilder::waitUntilIdle(&never);
    BenchRunningProgram::settle();
    Pellin::Bitvector hundred(FirstDeleted + DeletedCount);
    for (Archive::ObjectId id = FirstDeleted; id < FirstDeleted + DeletedCount; ++id)
        hundred.set(id);
    engine().services().selectionManager().selectGroups(hundred, SelectionManager::ClearAndSelect);
    window().activateWindow();
    QTest::qWaitForWindowActive(&window());
    BenchRunningProgram::settle();
}

// One press's figures: the key's own handling (the undo command, its commit
// and the synchronous delivery to every change handler), then the deferred
// half of the delivery and the events the edit posted (the views' updates and
// paints) until the program has nothing left to do.
struct PressShares
{
    double key = 0;
    double events = 0;
    double total() const { return key + events; }
};

// The key in the window, then its edit's delivery and the events it posted,
// until the hundred are as wanted; false when they never were.
bool pressAndWait(Qt::Key key, Qt::KeyboardModifiers modifiers, int wantedLeft, PressShares& shares)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&window(), key, modifiers);
    shares.key = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    if (!processUntil([wantedLeft] { return groupsLeft() == wantedLeft; }))
        return false;
    BenchRunningProgram::settle();
    shares.events = double(timer.nsecsElapsed()) / 1e6;
    return true;
}

void HundredGroupsDeletedAndRestoredWithDeleteAndUndo(benchmark::State& state)
{
    if (!openProject()) {
        state.SkipWithError("the project did not open");
        return;
    }
    if (groupsLeft() != int(DeletedCount)) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    PressShares deleted;
    PressShares restored;
    double deleteKey = 0;
    double deleteEvents = 0;
    double undoKey = 0;
    double undoEvents = 0;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareRound();
        state.ResumeTiming();
        if (!pressAndWait(Qt::Key_Delete, Qt::NoModifier, 0, deleted)) {
            state.SkipWithError("Delete did not take the hundred groups away");
            break;
        }
        if (!pressAndWait(Qt::Key_Z, Qt::ControlModifier, int(DeletedCount), restored)) {
            state.SkipWithError("Ctrl+Z did not bring the hundred groups back");
            break;
        }
        deleteKey += deleted.key;
        deleteEvents += deleted.events;
        undoKey += restored.key;
        undoEvents += restored.events;
        longest = std::max(longest, deleted.total() + restored.total());
    }
    const auto average = [&state](const char* name, double ms) {
        state.counters[name] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    };
    average("delete_ms", deleteKey + deleteEvents);
    average("delete_key_ms", deleteKey);
    average("delete_events_ms", deleteEvents);
    average("undo_ms", undoKey + undoEvents);
    average("undo_key_ms", undoKey);
    average("undo_events_ms", undoEvents);
    state.counters["longest_ms"] = longest;
    state.counters["target_ms"] = TargetMs;
}
BENCHMARK(HundredGroupsDeletedAndRestoredWithDeleteAndUndo)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("groups.kvproj"), fillProject, program,
                                                   projectPath);
}
