// The live parameter editor in the running program: a project opened through
// the shell activates the real application engine, whose editor follows the
// project's fixtures through the change handlers; a static scene is edited
// through a stand-in for the scene editor, fixtures are selected through the
// selection manager, a function set through the editor reaches live-edit
// layer 1 of the running playback engine and reads back through
// PlaybackAPI (what the element's parameters play, waited for under the
// engine's pass); clearing lets go of the layer.

#include "appengine/app/change_handler_bindings.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "editor/editor.h"
#include "editor/look_provider.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/function_value.h"
#include "model/programming/static_scene.h"
#include "appengine/services/vesko_selection_manager.h"
#include "pellin_widgets/shell_test_app.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr Archive::ObjectId SceneId = 3;

// Stands in for the scene editor: hands the editor the committed look of one
// static scene, kept alive by the reference.
class StaticSceneProvider : public LookProvider
{
public:
    explicit StaticSceneProvider(Archive::ObjectId sceneId) : m_sceneId(sceneId) {}
    LookReference getLook() const override
    {
        const auto scene = Archive::findObject<StaticScene>(m_sceneId);
        if (!scene)
            return LookReference();
        auto owner = std::make_shared<Archive::ConstObjectPtr<StaticScene>>(scene);
        return LookReference(owner, &(*owner)->getLook());
    }
    int getSpaceId() const override { return -1; }

private:
    Archive::ObjectId m_sceneId;
};

class LiveParameterEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        VeskoAppEngine* e = engine;
        shell.product.archiveEdited = [e] { e->onArchiveEdit(); };
        shell.bindings = makeChangeHandlerBindings([e] { return e; });
        ASSERT_TRUE(shell.newProject());
        ASSERT_TRUE(engine->isProjectActive());
    }
    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.bindings.clear();
        shell.script();
    }

    template <class Edit>
    static void edit(Edit&& change)
    {
        Archive::EditContext transaction;
        change();
        transaction.commit();
    }
    static Archive::ObjectId put(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object,
                                 Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
        return id;
    }
    // One element with an 8-bit intensity on the first of its two channels
    // and an 8-bit iris on the second.
    static std::shared_ptr<FixtureModel> model()
    {
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.elementIndex = 0;
        element.patchPoints = {{0, 2}};
        for (const auto& [function, offset] : {std::pair{FunctionIntensity, 0}, std::pair{FunctionIris, 1}}) {
            Parameter p;
            p.type = Parameter::Ltp8Bit;
            p.patchOffset = static_cast<std::uint16_t>(offset);
            p.ranges = {{0, 255, "", ParamRange::Proportional}};
            element.parameters[function] = p;
        }
        model->addElement(element);
        return model;
    }
    static Archive::ObjectId firstController()
    {
        for (auto it = Archive::getIterator(Controller::_getArrayId()); it.next();)
            return it.getObjectId();
        return Archive::INVALID_OBJECT;
    }
    // A bounded number of engine passes, each waited for.
    template <class Check>
    static bool passUntil(Check&& check)
    {
        for (int pass = 0; pass < 200; ++pass) {
            if (check())
                return true;
            QCoreApplication::processEvents();
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        }
        return false;
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    Archive::ObjectId universeId = Archive::INVALID_OBJECT;
};

TEST_F(LiveParameterEditor, AFunctionSetOnTheSelectedFixtureReachesLiveEditLayerOne)
{
    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::resumeTicks(playback);
    PlaybackAPI::setClockPaused(playback, false);
    Editor& editor = engine->editor();
    ASSERT_EQ(&editor, Editor::instance());
    EXPECT_TRUE(editor.valueCache().elements().empty());

    std::uint32_t element = 0;
    edit([&] {
        for (const auto& [id, name, kind] : {std::tuple{FunctionIntensity, "Intensity", 1},
                                             std::tuple{FunctionIris, "Iris", 1 << 4}})
            if (!Archive::findCommittedObject<Function>(id))
                put(Function::_getArrayId(), std::make_shared<Function>(QString::fromUtf8(name), kind), id);
        auto universe = std::make_shared<Universe>(static_cast<std::uint32_t>(firstController()),
                                                   Universe::Address(OutputProtocol::ArtNet, 7));
        const Archive::ObjectId modelId = put(FixtureModel::_getArrayId(), model());
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(62);
        ASSERT_TRUE(fixture->initialiseFromModel(modelId));
        put(Fixture::_getArrayId(), fixture, 62);
        element = fixture->getElementIds().at(0);
        PatchRecord record;
        record.objectId = element;
        record.value = 0; // the model element's first patch point
        record.startChannel = 10;
        record.channelCount = 2;
        universe->addPatchRecord(record);
        universeId = put(Universe::_getArrayId(), universe);
        auto scene = std::make_shared<StaticScene>();
        Lkel iris;
        iris.setElementId(static_cast<std::uint16_t>(element));
        iris.setParameterId(static_cast<std::uint8_t>(FunctionIris));
        iris.setValue(40);
        scene->getLook().addElement(iris);
        put(StaticScene::_getArrayId(), scene, SceneId);
    });
    QCoreApplication::processEvents();
    // The new fixture reached the editor through the engine's change handlers.
    ASSERT_NE(editor.valueCache().find(element), nullptr);

    editor.setLookProvider(std::make_shared<StaticSceneProvider>(SceneId));
    EXPECT_EQ(editor.valueCache().find(element)->values.at(FunctionIris).value, 40);
    engine->services().selectionManager().selectFixtureElement(element, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(editor.dmxSelection().test(element));

    ValueSpec full;
    full.rangeIndex = 0;
    full.fraction = 0x10000;
    EXPECT_EQ(editor.setValue(FunctionIntensity, full) & ~Editor::ValueInitialised, 0);
    const auto reads = [&](std::uint32_t function, std::uint16_t level) {
        FunctionValue value;
        PlaybackAPI::getLiveParameterValue(playback, element, function, value);
        return value.isSet() && value.value == level;
    };
    EXPECT_TRUE(passUntil([&] { return reads(FunctionIntensity, 255); }));
    EXPECT_TRUE(passUntil([&] { return reads(FunctionIris, 40); }))
        << "the scene's own look shows on the layer too";

    // Clearing, as closing the project does, lets go of the layer.
    editor.clear();
    EXPECT_FALSE(editor.hasLookProvider());
    EXPECT_TRUE(passUntil([&] { return reads(FunctionIntensity, 0); }));
}

} // namespace
