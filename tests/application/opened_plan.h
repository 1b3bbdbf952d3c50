#pragma once

// The main window on a project saved to a file and opened from it again, as
// a user opens a project: space 0 (red) holding space 1 holding space 2; a
// spot model and two fixtures of it, placed by instance 1 in space 0 and
// another in space 2; a static and a dynamic scene; a touch station. Shared
// by the tests that drive the plan of the running program.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/edit_undo_command.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/vesko_plan_scene.h"
#include "support/temp_dir.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>

namespace AppTest::OpenedPlanFile {

inline constexpr std::uint32_t MovedInstance = 1;
inline const QPointF Before(2000, 3000);
inline const QPointF After(6000, 3000);

inline Archive::ObjectId put(Archive::ArrayId array, const Archive::PointerBase& object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(array, id, object);
    return id;
}

// Space 0 (red) holding space 1 holding space 2; a spot model and two
// fixtures of it, placed by instance 1 in space 0 and another in space 2; a
// static and a dynamic scene; a touch station.
inline void addObjects()
{
    Archive::EditContext edit(0);
    Archive::editObject<Space>(0)->setColour(0xFFFF0000u);
    std::uint32_t parent = 0;
    for (int level = 0; level < 2; ++level) {
        auto space = std::make_shared<Space>();
        space->setLocation(SpaceLocation{parent, QPointF(500, 500)});
        space->setOutline({QPointF(0, 0), QPointF(2000, 0), QPointF(2000, 2000), QPointF(0, 2000)});
        parent = put(45, Archive::PointerBase(space));
    }
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().modelClass = FixtureModelSpec::ClassSpot;
    model->getSpec().shape = 0;
    const Archive::ObjectId modelId = put(34, Archive::PointerBase(model));
    for (const auto& [space, at] : {std::pair{0u, Before}, std::pair{parent, QPointF(300, 300)}}) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(modelId);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(put(2, Archive::PointerBase(fixture)));
        instance->setLocation(SpaceLocation{space, at});
        instance->setWidth(800);
        instance->setHeight(800);
        Archive::ObjectId id = space == 0 ? MovedInstance : Archive::INVALID_OBJECT;
        Archive::addObject(4, id, Archive::PointerBase(instance));
    }
    for (std::uint8_t type : {Scene::Static, Scene::Dynamic}) {
        auto scene = std::make_shared<Scene>();
        scene->setType(type);
        scene->setLocation(SpaceLocation{parent, QPointF(100, 100)});
        put(48, Archive::PointerBase(scene));
    }
    auto station = std::make_shared<TouchStation>();
    station->setSpaceLocation(SpaceLocation{1, QPointF(200, 200)});
    put(50, Archive::PointerBase(station));
    edit.commit();
}

template <class T>
int countOf(const std::function<bool(const T&)>& counted = {})
{
    int count = 0;
    auto objects = Archive::ObjectIterator<T>::begin(0);
    while (objects.next())
        count += !counted || counted(*objects.get()) ? 1 : 0;
    return count;
}

inline int itemsOfType(const VeskoPlanScene& plan, int type)
{
    int count = 0;
    for (const QGraphicsItem* item : plan.items())
        count += item->type() == type ? 1 : 0;
    return count;
}

// The main window on a project saved to a file and opened from it.
struct OpenedPlan
{
    OpenedPlan() : engine(fixture.make()), gui(engine.gui()), shell(ShellTest::app()), dialogs(shell.script())
    {
        gui.createLayout();
        AppTest::hookShellToEngine(shell, engine);
        if (!shell.newProject())
            return;
        handlers.attach(&engine, Archive::getCurrentDatabase());
        addObjects();
        dialogs.paths = {file};
        const bool saved = shell.saveProject();
        handlers.clear();
        dialogs.answers = {QMessageBox::Discard};
        if (!saved || !shell.closeProject())
            return;
        opened = shell.openFile(file);
        if (!opened)
            return;
        handlers.attach(&engine, Archive::getCurrentDatabase());
        gui.showWorkspace();
        gui.resize(1200, 760);
        gui.show();
        QApplication::setActiveWindow(&gui);
        exposed = QTest::qWaitForWindowExposed(&gui);
        gui.planView()->zoomToFit();
    }
    ~OpenedPlan()
    {
        gui.hide();
        dialogs.answers = {QMessageBox::Discard};
        handlers.clear();
        shell.closeProject();
        shell.script();
    }

    // The instance moved by one undoable step, as a tool of the plan records it.
    bool moveFixture()
    {
        Archive::startRecordingEdits();
        {
            Archive::EditContext edit(0);
            Archive::editObject<FixtureInstance>(MovedInstance)->setLocation(SpaceLocation{0, After});
            edit.commit();
        }
        auto command = std::make_unique<EditUndoCommand>(Archive::stopRecordingEdits());
        command->setText(QStringLiteral("Move Fixture"));
        return engine.services().undoFramework().push(command);
    }

    TestSupport::TempDir folder;
    QString file = folder.file(QStringLiteral("Plan.kvproj"));
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine;
    VeskoGui& gui;
    ShellTest::TestApp& shell;
    ShellTest::ScriptedDialogs& dialogs;
    AppTest::ChangeHandlerHookup handlers;
    bool opened = false;
    bool exposed = false;
};

} // namespace AppTest::OpenedPlanFile

namespace AppTest {
using OpenedPlanFile::OpenedPlan;
} // namespace AppTest
