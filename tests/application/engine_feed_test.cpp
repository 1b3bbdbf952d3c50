// Edits of the open project reach the running playback engine through the
// application's change handlers and the edit flush, as in the program.

#include "appengine/app/change_handler_bindings.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/transponders.h"
#include "model/programming/fixture.h"
#include "model/programming/static_scene.h"
#include "pellin_core/progress_handler.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QTest>

#include <gtest/gtest.h>

namespace EngineFeedTestFile {

using AppTest::OpenProject;

// A static scene numbered 45 is committed under id 7, and the engine's lookup of 45 must go from
// -1 to 7 while playback runs.
TEST(EngineFeed, ANewStaticSceneIsPlayableAfterTheEdit)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.gui().createLayout();
    OpenProject open(engine.services().flavour());
    ASSERT_TRUE(open.created);
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine.activateProject(&open.project, open.project.folderPath(), progress);
    }
    // The relays the shell makes at activation.
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> arrays;
    // Locals are destroyed in reverse order, so when an ASSERT returns early these relays still go
    // before the project and the engine whose handlers they call.
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> objects;
    for (const PellinApp::TransponderBinding& binding : makeChangeHandlerBindings([&engine] { return &engine; })) {
        // An objectId of -1 means the binding covers the whole array. It has to be sorted out
        // before the cast below, which would turn -1 into a huge object id.
        if (binding.objectId == -1) {
            arrays.push_back(std::make_unique<Archive::ArrayTransponder>(binding.arrayId, open.db()));
            arrays.back()->callback = binding.arrayHandler;
        } else {
            objects.push_back(
                std::make_unique<Archive::ObjectTransponder>(binding.arrayId, unsigned(binding.objectId), open.db()));
            objects.back()->callback = binding.objectHandler;
        }
    }
    PlaybackEngine& playback = PlaybackEngine::get();
    ASSERT_TRUE(playback.isRunning());
    EXPECT_EQ(PlaybackAPI::getSceneIdFromNumber(playback, 45), -1);

    {
        Archive::EditContext edit(0);
        auto scene = std::make_shared<StaticScene>();
        scene->setUserNumber(45);
        // The id differs from the user number 45, so a lookup that merely echoed the number could
        // not pass.
        Archive::ObjectId id = 7;
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(scene));
        edit.commit();
    }
    // The running engine hears of the commit after every other recipient.
    ASSERT_FALSE(engine.lastDispatch().isEmpty());
    EXPECT_EQ(engine.lastDispatch().back(), QStringLiteral("PlaybackAPI"));
    {
        Archive::EditContext edit(0);
        Archive::ObjectId id = 12;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(std::make_shared<Fixture>()));
        edit.commit();
    }
    const QStringList fixtureRow = engine.lastDispatch();
    EXPECT_EQ(fixtureRow.size(), 7);
    // The size check above does not stop the test, and back() on an empty list is undefined.
    ASSERT_FALSE(fixtureRow.isEmpty());
    EXPECT_EQ(fixtureRow.back(), QStringLiteral("PlaybackAPI"));
    engine.onArchiveEdit();
    // The lookup is polled for up to 5000 ms, with events processed meanwhile, so the engine need
    // not have taken the edit by the time onArchiveEdit() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return PlaybackAPI::getSceneIdFromNumber(playback, 45) == 7; }, 5000));

    // The relays go first, while the project's database is still open, so nothing that
    // deactivation changes can reach the handlers through them.
    arrays.clear();
    objects.clear();
    ProgressHandler progress(nullptr, nullptr, nullptr);
    engine.deactivateProject(progress);
}

} // namespace EngineFeedTestFile
