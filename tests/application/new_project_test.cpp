/*
 * Creates projects along the application's own creation path and checks the result by reading
 * objects back from the archive database. A fixture writes a small fixture library to disk, starts
 * an engine over it and runs createProject with the life cycle's open hooks; the tests fill an
 * initialiser, create, then look objects up through the project's database id. The engine has to
 * exist before a project, since flavour and hooks are taken from it. The current database is set
 * after a successful creation and unset before the project is closed. One test does without engine
 * and project and works on a bare database that it cleans up itself.
 */
#include "appengine/app/runtime_singletons.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/flavours/choose_flavour.h"
#include "application/engine_fixture.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_types.h"
#include "model/core/colour_data_state.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_properties.h"
#include "model/core/schedule_view_state.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "project_file/project_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace NewProjectTestFile {

// Builds the text of one library file. The parameters come as a comma-separated list and each name
// gets a block of its own: "Glimmer,Swirl" gives two parameter blocks, both ltp8bit with the range
// 0 to 255. The mode id is fixed at 0, which is why the tests look these models up with keys such
// as (5, 1, 0).
QByteArray definition(const QByteArray& name, int manufacturer, int model, const QByteArray& parameters)
{
    QByteArray text = "fixture = " + name + "\nmanuid = " + QByteArray::number(manufacturer)
        + "\nmodelid = " + QByteArray::number(model) + "\nmodeid = 0\nclass = led\npatchgroup = fixture\n";
    for (const QByteArray& parameter : parameters.split(','))
        text += "parameter = " + parameter + "\ntype = ltp8bit\nrange = 0, 255, %\n";
    return text;
}

// An engine over a small fixture library of its own: four models of maker 5
// that use two functions no project has yet ("Glimmer", "Swirl"), one that
// uses the built-in "Intensity".
class NewProject : public ::testing::Test
{
protected:
    // The fixture object comes first because write() takes its paths from the fixture's folders,
    // and the library files are written before make() so that they are in place when the engine
    // starts. An empty edition name leaves developer mode off and gives edition 1.
    void makeEngine(const QString& edition = {})
    {
        // Another edition runs only in developer mode.
        fixture = std::make_unique<AppTest::EngineFixture>(!edition.isEmpty(), edition);
        // These numbers are the first part of the fixture model keys: 5 for the models written
        // below, 100 for the custom models that a test adds in memory.
        write("system/fixtures/manufacturers.txt", "Acme = 5\nCustom = 100\n");
        write("system/fixtures/functions.txt", "Intensity = i\nGlimmer = c\nSwirl = c\n");
        write("system/fixtures/acme/a.txt", definition("A", 5, 1, "Glimmer"));
        write("system/fixtures/acme/b.txt", definition("B", 5, 2, "Glimmer"));
        write("system/fixtures/acme/c.txt", definition("C", 5, 3, "Glimmer"));
        // Repeats a function that earlier models already use and adds a new one, so a single model
        // covers both the reuse and the first arrival of a function.
        write("system/fixtures/acme/d.txt", definition("D", 5, 4, "Glimmer,Swirl"));
        write("system/fixtures/acme/e.txt", definition("E", 5, 5, "Intensity"));
        engine = &fixture->make();
    }
    // Creates the missing parent folders first, because opening a QFile for writing does not make
    // them. A failed assertion returns from this function and marks the test as failed, but does
    // not stop the caller.
    void write(const char* relative, const QByteArray& bytes)
    {
        const QString path = fixture->folders.file(QString::fromLatin1(relative));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Creates the project as File > New does, with the application's hooks.
    bool create(const TarnelProjectInitialiser& initialiser, QString& error)
    {
        // Replaces the project of an earlier call, so a test that creates twice closes the first
        // one itself before it calls again.
        project = std::make_unique<VeskoProject>(engine->services().flavour(), false);
        const ProjectOpenHooks hooks = VeskoLifeCycle::openHooks(engine, engine->services().flavour());
        const bool created = createProject(*project, initialiser, error, nullptr, &hooks);
        // A failed creation leaves the current database as it was; the caller gets false and the
        // reason in error.
        if (created)
            Archive::setCurrentDatabase(project->getDatabaseId());
        return created;
    }
    void TearDown() override
    {
        // Covers tests that made no project, whose creation failed, or that closed the project
        // themselves: in the last two cases the id is NO_ID and there is nothing to close.
        if (project && project->getDatabaseId() != Archive::NO_ID) {
            // Unset before closing, so that the current database does not name one that is going
            // away.
            Archive::setCurrentDatabase(Archive::NO_ID);
            closeProject(*project);
        }
        // The preferences are the process's settings: the next test starts
        // from the defaults.
        if (engine)
            engine->services().preferences().resetToDefault(VeskoPreferences::DefaultFadeTime);
    }
    Archive::DatabaseId db() const { return project->getDatabaseId(); }
    // Collects the ids and objects of one type in the iterator's order, which the tests rely on
    // when they index the result. It reads the project's database by id and does not depend on the
    // current one.
    template <class T>
    std::vector<std::pair<Archive::ObjectId, Archive::ConstObjectPtr<T>>> all() const
    {
        std::vector<std::pair<Archive::ObjectId, Archive::ConstObjectPtr<T>>> result;
        // The iterator starts ahead of the first object, so next() has to succeed before an id is
        // read; with no objects the result is empty.
        auto it = Archive::ObjectIterator<T>::begin(db());
        while (it.next())
            result.emplace_back(it.getObjectId(), Archive::findObject<T>(it.getObjectId(), db()));
        return result;
    }

    // Members are destroyed in reverse order, so the project goes before the fixture that provides
    // the engine. The engine pointer is borrowed from that fixture and owns nothing.
    std::unique_ptr<AppTest::EngineFixture> fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<VeskoProject> project;
};

TEST_F(NewProject, StartsWithPaletteFirstSpaceLayoutSceneAndController)
{
    makeEngine();
    ASSERT_EQ(engine->services().flavour().edition(), 1);
    // Set before the creation, because the first scene takes its fade time from the preference at
    // that moment.
    engine->services().preferences().setValue(VeskoPreferences::DefaultFadeTime, 150);
    const std::unique_ptr<VeskoProjectInitialiser> initialiser = VeskoLifeCycle::newProjectInitialiser();
    initialiser->spaceName = QStringLiteral("Foyer");
    initialiser->layoutProperties.size = QSize(3000, 2000);
    initialiser->controllerText = QStringLiteral("LC-0042");
    BackgroundElement plan;
    plan.fileName = QStringLiteral("ground floor.png");
    initialiser->backgroundElements = {plan};
    QString error;
    ASSERT_TRUE(create(*initialiser, error)) << error.toStdString();

    // Archive::get takes the array id, then the object id: array 35 holds the palette at 0 and, in
    // the tag set test, the schedule view state at 12.
    const Archive::ConstObjectPtr<ColourDataState> palette(Archive::get(35, 0, db()));
    ASSERT_TRUE(palette);
    const std::vector<std::uint32_t>& colours = palette->getStoredColours();
    // Stops the test on a wrong size, since the checks below index up to entry 12.
    ASSERT_EQ(colours.size(), 13u);
    EXPECT_EQ(colours[0], 0xFFFF0000u);
    EXPECT_EQ(colours[4], 0xFF00FF00u);
    EXPECT_EQ(colours[8], 0xFF0000FFu);
    EXPECT_EQ(colours[12], 0xFFFFFFFFu);

    const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, db());
    // Compared as a whole number, so an additional flag fails the check just as a missing one
    // does.
    EXPECT_EQ(properties->getProjectFlags(), 38u);
    EXPECT_EQ(properties->getNetworkPrimaryController(), 0u);
    EXPECT_EQ(properties->getPlanUnits(), 0);

    const auto spaces = all<Space>();
    // Searched by name and not by position, so the test does not depend on this being the
    // project's only space.
    const auto first = std::find_if(spaces.begin(), spaces.end(), [](const auto& s) { return s.second->getUserName() == QStringLiteral("Foyer"); });
    ASSERT_NE(first, spaces.end());
    const Space& space = *first->second;
    EXPECT_EQ(space.getUserNumber(), 1u);
    // The size 3000 by 2000 becomes a rectangle from the origin, with four corners and the first
    // one not repeated at the end.
    EXPECT_EQ(space.getOutline(), (std::vector<QPointF>{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
    // The sampler shares its id with a pixel matrix of its own.
    EXPECT_TRUE(Archive::findObject<FixtureSampler>(space.getFixtureSampler(), db()));
    EXPECT_TRUE(Archive::findObject<PixelMatrix>(space.getFixtureSampler(), db()));

    const auto layouts = all<Layout>();
    // The layout is found through its link to the space; the cast brings the object id to the
    // signed type the layout's space id is compared in.
    const auto layout = std::find_if(layouts.begin(), layouts.end(), [&](const auto& l) { return l.second->getSpaceId() == std::int32_t(first->first); });
    ASSERT_NE(layout, layouts.end());
    EXPECT_EQ(layout->second->getGridSpacing(), QPoint(250, 250));
    EXPECT_EQ(layout->second->getBackgroundColour(), 0u);
    EXPECT_EQ(layout->second->getGridColour(), 0u);
    ASSERT_EQ(layout->second->getProperties().backgroundElements.size(), 1u);
    // The layout keeps ids of its background elements, not the elements, so the file name takes a
    // second lookup.
    const auto element = Archive::findObject<BackgroundElement>(layout->second->getProperties().backgroundElements[0], db());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->fileName, QStringLiteral("ground floor.png"));

    const auto scenes = all<Scene>();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].second->getType(), Scene::StaticVariant);
    EXPECT_EQ(scenes[0].second->getLocation().spaceId, first->first);
    // The scene refers to its content by id, and the static variant checked above is what makes
    // StaticScene the right type to look up.
    const auto look = Archive::findObject<StaticScene>(scenes[0].second->getContentId(), db());
    ASSERT_TRUE(look);
    // The preference of 150 arrives as 15, a tenth of the stored number.
    EXPECT_EQ(look->getLook().getFadeTime(), 15);

    const auto controllers = all<Controller>();
    ASSERT_EQ(controllers.size(), 1u);
    const Controller& controller = *controllers[0].second;
    EXPECT_EQ(controller.getModelType(), 7);
    EXPECT_EQ(controller.getUserNumber(), 1u);
    EXPECT_EQ(controller.getPatchCapacity(), 512u);
    EXPECT_EQ(controller.getSerialNumber(0), QStringLiteral("LC-0042"));
    // This edition offers DALI: an interface with its universe, then two DMX ports.
    const auto interfaces = all<DaliInterface>();
    ASSERT_EQ(interfaces.size(), 1u);
    EXPECT_EQ(controller.getDaliInterfaceId(), interfaces[0].first);
    const auto universes = all<Universe>();
    ASSERT_EQ(universes.size(), 3u);
    // The second part of an address depends on the protocol: for DALI it is the object id of the
    // interface, for DMX the port counted from 0.
    EXPECT_EQ(universes[0].second->getAddress(), Universe::Address(OutputProtocol::Dali, interfaces[0].first));
    EXPECT_EQ(universes[1].second->getAddress(), Universe::Address(OutputProtocol::Dmx, 0));
    EXPECT_EQ(universes[2].second->getAddress(), Universe::Address(OutputProtocol::Dmx, 1));
    for (const auto& universe : universes)
        EXPECT_EQ(universe.second->getControllerId(), controllers[0].first);
}

TEST_F(NewProject, AnEditionWithoutDaliGetsNoDaliInterfaceOrUniverse)
{
    makeEngine(QStringLiteral("brisad"));
    ASSERT_EQ(engine->services().flavour().edition(), 3);
    QString error;
    ASSERT_TRUE(create(*VeskoLifeCycle::newProjectInitialiser(), error)) << error.toStdString();
    EXPECT_TRUE(all<DaliInterface>().empty());
    const auto universes = all<Universe>();
    ASSERT_EQ(universes.size(), 2u);
    for (const auto& universe : universes)
        EXPECT_EQ(universe.second->getProtocol(), OutputProtocol::Dmx);
    // The controller is still made; NoId is how it says that it has no interface.
    EXPECT_EQ(all<Controller>()[0].second->getDaliInterfaceId(), Controller::NoId);
}

// Library functions come in once each, numbered from 32; a function the
// project already has by name is taken; custom models without a mode get
// numbers of their own from 0.
TEST_F(NewProject, FixtureModelsBringTheirFunctionsOnceAndCustomModelsAreNumbered)
{
    makeEngine();
    FixtureLibrary& library = engine->services().fixtureLibrary();
    // Shows that the library was read from disk, and guards the loop below, which dereferences the
    // result of such a lookup.
    ASSERT_NE(library.findDefinition(FixtureModelKey(5, 4, 0)), nullptr);
    for (const std::uint32_t model : {7u, 8u}) {
        // Works on a copy, so the library's own model keeps its key while two custom models with
        // the same content are added under maker 100.
        FixtureModel custom = *library.findDefinition(FixtureModelKey(5, 1, 0));
        custom.getSpec().key = FixtureModelKey(100, model, FixtureModelKey::NoMode);
        library.addDefinition(custom, FixtureLibraryTypes::SourceUser, QString());
    }
    VeskoProjectInitialiser initialiser;
    // Eight keys for seven models: (5, 99, 0) names a model the library does not have. Glimmer is
    // met in four of the models and must still come in once.
    initialiser.fixtureModelKeys = {FixtureModelKey(5, 1, 0), FixtureModelKey(5, 2, 0), FixtureModelKey(5, 3, 0),
                                    FixtureModelKey(5, 4, 0), FixtureModelKey(5, 5, 0), FixtureModelKey(5, 99, 0),
                                    FixtureModelKey(100, 7, FixtureModelKey::NoMode),
                                    FixtureModelKey(100, 8, FixtureModelKey::NoMode)};
    QString error;
    ASSERT_TRUE(create(initialiser, error)) << error.toStdString();

    const auto glimmer = Archive::findObject<Function>(32, db());
    const auto swirl = Archive::findObject<Function>(33, db());
    ASSERT_TRUE(glimmer && swirl);
    EXPECT_EQ(glimmer->getName(), QStringLiteral("Glimmer"));
    EXPECT_EQ(swirl->getName(), QStringLiteral("Swirl"));
    // The next free number stays empty, which shows that the repeated uses of Glimmer took no
    // numbers of their own.
    EXPECT_FALSE(Archive::findObject<Function>(34, db()));
    // Counted by name over all functions, because a second Intensity brought in by the fifth model
    // could have any number.
    int intensities = 0;
    for (const auto& function : all<Function>())
        intensities += function.second->getName() == QStringLiteral("Intensity");
    EXPECT_EQ(intensities, 1);

    const auto models = all<FixtureModel>();
    // The unknown key brings nothing.
    ASSERT_EQ(models.size(), 7u);
    std::vector<FixtureModelKey> keys;
    for (const auto& model : models)
        keys.push_back(model.second->getSpec().key);
    // Models are stored in the order of the requested keys and the unknown one leaves no gap, so
    // the custom models stand at 5 and 6. Their numbers 7 and 8 without a mode become 0 and 1 with
    // mode 0.
    EXPECT_EQ(keys[5], FixtureModelKey(100, 0, 0));
    EXPECT_EQ(keys[6], FixtureModelKey(100, 1, 0));
}

TEST_F(NewProject, TagSetsTakeNumbersAndColoursInKindOrderAndShowInTheCalendar)
{
    makeEngine();
    VeskoProjectInitialiser initialiser;
    // Given out of order on purpose: the sets are expected as 0, 2, 6, with user numbers 1, 2, 3.
    initialiser.tagSetKinds = {6, 0, 2};
    QString error;
    ASSERT_TRUE(create(initialiser, error)) << error.toStdString();
    const auto sets = all<TagSet>();
    ASSERT_EQ(sets.size(), 3u);
    const std::uint8_t kinds[] = {0, 2, 6};
    const Archive::ConstObjectPtr<ScheduleViewState> view(Archive::get(35, 12, db()));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TagSet& set = *sets[i].second;
        EXPECT_EQ(set.getType(), kinds[i]);
        EXPECT_EQ(set.getUserNumber(), i + 1);
        // The colour follows the position in the sorted list, not the kind: kind 6 is third and
        // takes TagSetColours[2].
        EXPECT_EQ(set.getColour(), VeskoNewProject::TagSetColours[i]);
        EXPECT_FALSE(set.getTagIds().empty());
        // A set stores tag ids, so each one is looked up to show that the tag objects were added
        // as well.
        for (const std::uint32_t tag : set.getTagIds())
            EXPECT_TRUE(Archive::findObject<Tag>(tag, db()));
        if (view) {
            EXPECT_TRUE(view->isTagSetVisible(sets[i].first));
        }
    }
}

TEST_F(NewProject, TheCloudSiteIsCopiedAndAnotherInitialiserFailsTheCreation)
{
    makeEngine();
    VeskoProjectInitialiser initialiser;
    initialiser.cloudConnection = std::make_shared<CloudConnection>();
    initialiser.cloudConnection->setSite(QStringLiteral("site-7"), QStringLiteral("Atrium"));
    QString error;
    ASSERT_TRUE(create(initialiser, error)) << error.toStdString();
    EXPECT_EQ(Archive::findObject<ProjectProperties>(0, db())->getCloudSite(), QStringLiteral("site-7"));
    const auto held = Archive::findObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId, db());
    ASSERT_TRUE(held && held->connection());
    // Different pointers with the same site id show that the project holds a copy, not the
    // initialiser's own connection object.
    EXPECT_NE(held->connection().get(), initialiser.cloudConnection.get());
    EXPECT_EQ(held->connection()->siteId(), QStringLiteral("site-7"));
    // Closed by hand in the same order as in TearDown, because the next create() replaces the
    // project object.
    Archive::setCurrentDatabase(Archive::NO_ID);
    closeProject(*project);

    // The editor layer's initialiser alone is not what this application makes.
    TarnelProjectInitialiser plain;
    EXPECT_FALSE(create(plain, error));
    EXPECT_FALSE(error.isEmpty());
    // With no database left behind by the failed creation, TearDown has nothing to close.
    EXPECT_EQ(project->getDatabaseId(), Archive::NO_ID);
}

// Opened or created, a project without GUI feature switches gains the
// running edition's; switches it has stay as they are.
TEST(EditionFeatures, OnlyAProjectWithoutSwitchesGainsTheEditionsDefaults)
{
    const auto brisad = chooseFlavour(true, QStringLiteral("brisad"));
    // A bare database without a project around it, so the test removes it itself at the end.
    const Archive::DatabaseId db = createProjectDatabase();
    {
        // The change is made inside an edit context and committed, and the block ends the context
        // before anything is read back.
        Archive::EditContext edit(db);
        ensureEditionFeatures(db, *brisad);
        edit.commit();
    }
    const Archive::ConstObjectPtr<GuiFeatures> made(Archive::get(0, 2, db));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getState(5), GuiFeatures::Disabled);
    EXPECT_EQ(made->getState(44), GuiFeatures::Enabled);
    {
        Archive::EditContext edit(db);
        // Set to the opposite of the default just seen, so a second run that wrote defaults again
        // would show.
        Archive::editObject<GuiFeatures>(2, db)->setState(5, GuiFeatures::Enabled);
        edit.commit();
    }
    // Holding the old object keeps its address from being reused, so the pointer comparison below
    // can be equal only if the stored object was not replaced.
    const Archive::PointerBase before = Archive::get(0, 2, db);
    const auto lumeri = chooseFlavour(false, QString());
    {
        Archive::EditContext edit(db);
        ensureEditionFeatures(db, *lumeri);
        edit.commit();
    }
    EXPECT_EQ(Archive::get(0, 2, db).shared(), before.shared());
    EXPECT_EQ(Archive::ConstObjectPtr<GuiFeatures>(Archive::get(0, 2, db))->getState(5), GuiFeatures::Enabled);
    Archive::cleanupDatabase(db);
}

// An older project goes through the conversions when it opens: a space of
// an archive that kept outlines open has its outline closed; a project of
// this version is left alone.
TEST_F(NewProject, TheOpenHooksConvertAnOlderProject)
{
    makeEngine();
    VeskoProjectInitialiser initialiser;
    QString error;
    ASSERT_TRUE(create(initialiser, error)) << error.toStdString();
    // Filled in by addObject below; the later lookups use the id it gives.
    Archive::ObjectId spaceId = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(db());
        auto space = std::make_shared<Space>();
        // An open outline: the last point (5, 5) differs from the first (0, 0).
        space->setOutline({{0, 0}, {5, 0}, {5, 5}});
        Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(space), db());
        edit.commit();
    }
    const ProjectOpenHooks hooks = VeskoLifeCycle::openHooks(engine, engine->services().flavour());
    ASSERT_TRUE(hooks.upgrade);
    {
        Archive::EditContext edit(db());
        // The newer version has to run first. After the older one the outline is closed, and a
        // conversion wrongly applied here could no longer be told from none.
        EXPECT_EQ(hooks.upgrade(*project, 800), 0);
        edit.commit();
    }
    EXPECT_EQ(Archive::findObject<Space>(spaceId, db())->getOutline().size(), 3u);
    {
        Archive::EditContext edit(db());
        EXPECT_EQ(hooks.upgrade(*project, 430), 0);
        edit.commit();
    }
    const std::vector<QPointF> closed = Archive::findObject<Space>(spaceId, db())->getOutline();
    ASSERT_EQ(closed.size(), 4u);
    // The first point is appended at the end: (0, 0), (5, 0), (5, 5) becomes four points ending in
    // (0, 0).
    EXPECT_EQ(closed.back(), QPointF(0, 0));
}

} // namespace NewProjectTestFile
