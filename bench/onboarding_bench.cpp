// What guidance costs the rest of the program: the walkthrough executor sees
// every event of the application before delivery, idle and with a step
// running; the "Add a scene" suggestion keeps its count of scenes up on every
// commit of the scene array, in a project of 500 scenes.

#include "appengine/guidance/program_suggestions.h"
#include "appengine/guidance/suggestion.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_target_step.h"
#include "archive/access.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "model/programming/scene.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

class OneStep : public WalkthroughSequence
{
public:
    explicit OneStep(QWidget* target)
        : WalkthroughSequence(1, false)
        , m_target(target)
    {
    }
    QString title() const override { return QStringLiteral("Bench"); }
    std::unique_ptr<WalkthroughStep> createStep(std::size_t) override
    {
        auto step = WalkthroughTargetStep::create({"Bench", "Look here.", nullptr, 1, 513}, m_target);
        // A hook like the steps' own: a type test on every event.
        step->setHook([](QObject*, QEvent* event) { return event->type() == QEvent::Drop; });
        return step;
    }

private:
    QWidget* m_target;
};

void filterEvents(benchmark::State& state, bool running)
{
    QWidget target;
    WalkthroughExecutor executor;
    if (running)
        executor.start(std::make_unique<OneStep>(&target));
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), QPointF(3, 4), QPointF(3, 4), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QEvent paint(QEvent::UpdateRequest);
    for (auto _ : state) {
        benchmark::DoNotOptimize(executor.filterEvent(&target, &move));
        benchmark::DoNotOptimize(executor.filterEvent(&target, &paint));
    }
    state.SetItemsProcessed(state.iterations() * 2);
    executor.stop();
}

void BM_WalkthroughFilterIdle(benchmark::State& state)
{
    filterEvents(state, false);
}

void BM_WalkthroughFilterRunning(benchmark::State& state)
{
    filterEvents(state, true);
}

// The program's arrays with room for the 500 scenes and the one added.
std::vector<Archive::ArrayInitialiser> roomForScenes()
{
    std::vector<Archive::ArrayInitialiser> table;
    for (const Archive::ArrayInitialiser* entry = Tarnel::projectArrayDefinitions(); entry->arrayId != Archive::NO_ID;
         ++entry) {
        table.push_back(*entry);
        if (entry->arrayId == Scene::_getArrayId())
            table.back().capacity = std::max<Archive::ObjectId>(entry->capacity, 1000);
    }
    table.push_back(Archive::ArrayInitialiser{});
    return table;
}

// Without the suggestion the same commits give what the archive alone costs.
void commitScenes(benchmark::State& state, bool watched)
{
    const std::vector<Archive::ArrayInitialiser> arrays = roomForScenes();
    BenchProjectDatabase project(arrays.data());
    {
        Archive::EditContext edit;
        for (int i = 0; i < 500; ++i) {
            auto scene = std::make_shared<Scene>();
            scene->setType(Scene::Static);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(48, id, Archive::PointerBase(scene));
        }
        edit.commit();
    }
    std::unique_ptr<Suggestion> suggestion = watched ? ProgramSuggestions::makeAddScene() : nullptr;
    for (auto _ : state) {
        // One scene added and taken away again: two commits the suggestion follows.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        {
            Archive::EditContext edit;
            auto scene = std::make_shared<Scene>();
            scene->setType(Scene::Dynamic);
            Archive::addObject(48, id, Archive::PointerBase(scene));
            edit.commit();
        }
        {
            Archive::EditContext edit;
            Archive::removeObject(48, Archive::get(48, id));
            edit.commit();
        }
        if (suggestion)
            benchmark::DoNotOptimize(suggestion->isComplete());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_SceneCommitWith500Scenes(benchmark::State& state)
{
    commitScenes(state, false);
}

void BM_SceneSuggestionCommitWith500Scenes(benchmark::State& state)
{
    commitScenes(state, true);
}

BENCHMARK(BM_WalkthroughFilterIdle)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WalkthroughFilterRunning)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SceneCommitWith500Scenes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneSuggestionCommitWith500Scenes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
