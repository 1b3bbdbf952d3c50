#pragma once

// A timeline scene open in the running program's editor, for the benchmarks
// that time what the user does there: a project with one colour-mixing LED
// model, spaces of fixtures made by the program's own operations (each with
// its pixel grid over them, or its fixtures in the fixture order), a timeline
// scene of the project space 60 s long opened in the scene editor, and the
// pointer events sent straight to the editor's widgets, so that no pointer
// history of the platform takes part.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/scene_operations.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "pellin_core/progress_handler.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "programming/timeline_builder.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPolygonF>
#include <QSplitter>
#include <QStackedWidget>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace BenchSupport {

constexpr Archive::ObjectId LedModelId = 1;
constexpr std::int32_t SceneLength = 60000;

// The project file's content: the model every space's fixtures are made of
// (intensity, cyan, magenta, yellow; colour mixing).
inline void addLedModel(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    addEightBitModel(LedModelId, 4, FixtureModelSpec::ClassLed, FixtureModelElement::CmyMixing);
    edit.commit();
}

// One edit of the open project as the program makes one: committed, then its
// rebuilds queued and waited for.
inline void editProject(const std::function<void(TimelineBuilder::Operations&)>& work)
{
    TimelineBuilder::Operations operations;
    {
        Archive::EditContext transaction;
        work(operations);
        transaction.commit();
    }
    TimelineBuilder::queueOperations(operations);
    TimelineBuilder::waitUntilIdle(nullptr);
}

struct FixtureSpace
{
    std::uint32_t space = 0;
    std::vector<std::uint32_t> fixtures;
    // The plan's instance of each fixture, in the same order.
    std::vector<std::int32_t> instances;
    std::vector<std::uint32_t> elements;
};

// A space of the project space at `at` and of `size`, with one fixture at
// each position (inside the space), numbered on in the fixture order; with a
// grid, the space's pixel grid lies over `gridRect` with that many rows and
// columns.
inline FixtureSpace addFixtureSpace(const QPointF& at, const QSizeF& size, const std::vector<QPoint>& positions,
                                    std::uint32_t instanceSize, const QRectF& gridRect = {},
                                    FixtureSampler::Grid grid = {})
{
    FixtureSpace made;
    editProject([&](TimelineBuilder::Operations& operations) {
        made.space = TarnelOperations::createSpace(at, QPolygonF(QRectF(QPointF(0, 0), size)), Space::TopLevelSpaceId);
        TarnelOperations::FixtureSettings settings;
        settings.modelId = LedModelId;
        settings.userNumber = UsageTracker::peekUserNumber(Fixture::_getArrayId());
        settings.orderIndex = 1;
        TarnelOperations::FixtureInstanceSettings place;
        place.spaceId = made.space;
        place.width = instanceSize;
        place.height = instanceSize;
        const auto created = TarnelOperations::createFixtures(positions, settings, place, {}, operations);
        for (const auto& entry : created.fixtures) {
            made.fixtures.push_back(entry.fixtureId);
            made.instances.push_back(entry.instanceId);
        }
        if (grid.rows != 0) {
            const std::uint32_t sampler = Archive::editObject<Space>(made.space)->getFixtureSampler();
            auto editable = Archive::editObject<FixtureSampler>(sampler);
            editable->setGeometry(FixtureSamplerGeometry{gridRect.center(), gridRect.size(), 0});
            editable->setGrid(grid);
        }
        FixtureSamplers::refreshForSpace(made.space, operations);
    });
    for (const std::uint32_t fixture : made.fixtures)
        if (const auto object = Archive::findObject<Fixture>(fixture))
            for (const std::uint32_t element : object->getElementIds())
                made.elements.push_back(element);
    return made;
}

// The timeline scene of the project space; its timeline's id.
inline std::uint32_t addTimelineScene(std::uint32_t& sceneId)
{
    std::uint32_t timelineId = 0;
    editProject([&](TimelineBuilder::Operations&) {
        sceneId = VeskoOperations::createTimelineScene(SpaceLocation{Space::TopLevelSpaceId, QPointF(40, 40)});
        timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
        Archive::editObject<Timeline>(timelineId)->setLength(SceneLength);
    });
    return timelineId;
}

// A colour element placed on the row through the engine's undo framework,
// as the editor's commands place one; false when it was not.
inline bool placeColourElement(VeskoAppEngine& engine, std::uint32_t timelineId, std::uint64_t row, std::int32_t start,
                               std::int32_t end)
{
    CreateTimelineElementsCommand::Element element;
    element.element.setType(TimelineElColour);
    element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(row));
    element.start = start;
    element.end = end;
    auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
    command->setCallback(&engine.sceneEditor()->timelineRowModel());
    return engine.services().undoFramework().push(command);
}

inline void settle(VeskoAppEngine& engine)
{
    flushStateMachineEvents(&engine.services().stateMachine());
    QApplication::processEvents();
}

// The scene open in the main window's scene editor, the context area given
// room as by dragging its splitter; null when the editor did not show.
inline TimelineContextWidget* openTimelineEditor(VeskoAppEngine& engine, std::uint32_t sceneId)
{
    if (!engine.sceneEditor()->activate(sceneId))
        return nullptr;
    settle(engine);
    SceneEditorContextWidget* context = engine.gui().sceneEditorContext();
    if (!context || context->pages()->currentIndex() != SceneEditorContextWidget::TimelinePage)
        return nullptr;
    for (QWidget* up = context->parentWidget(); up; up = up->parentWidget())
        if (auto* splitter = qobject_cast<QSplitter*>(up); splitter && splitter->orientation() == Qt::Vertical) {
            const int total = splitter->height();
            splitter->setSizes({total / 2, total - total / 2});
            break;
        }
    settle(engine);
    return dynamic_cast<TimelineContextWidget*>(
        context->timelinePage()->findChild<QWidget*>(QStringLiteral("timelineEditor")));
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Whether the plan's feedback of the element shows light.
inline bool feedbackLit(PlanFeedback& feedback, std::uint32_t element)
{
    PlanFeedbackRecord record;
    return feedback.fillRecord(element, record) && record.displayColour != QColor(Qt::black);
}

// A run of benchmarks in the program with the benchmark project open: the
// project written and opened, `prepare` given the program and the project's
// path (false: the run ends with 1, the benchmarks not run), the benchmarks
// run, then the user's edits discarded as the scene and the project close.
inline int runInOpenProject(int argc, char** argv, const QString& fileName,
                            const std::function<bool(VeskoApp&, const QString&)>& prepare)
{
    BenchRunningProgram running;
    VeskoApp& program = running.application();
    const QString path = running.filePath(fileName);
    if (!writeProgramProject(*program.engine(), path, addLedModel))
        return 1;
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program.openProject(path, nullptr, progress))
        return 1;
    QApplication::processEvents();
    // A set-up that failed ends the run as one that ran does: the scene's
    // question answered, so that no dialog holds the closing program.
    const int result = prepare(program, path) ? BenchRunningProgram::runBenchmarks(argc, argv) : 1;
    // The figures are out before the project closes.
    std::fflush(stdout);
    program.engine()->sceneEditor()->setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
    program.engine()->sceneEditor()->clearCurrentScene();
    settle(*program.engine());
    program.setProjectModified(false);
    program.closeProject();
    return result;
}

} // namespace BenchSupport
