/*
 * Checks the display names that TextUtils gives to project objects, looked up by id in a real
 * project database. The fixture creates a project for each test and makes it current; tests then
 * add objects inside a committed edit and read their names back. One large table test holds many
 * kinds of object to a common rule for own names, defaults, number prefixes and missing ids, and
 * smaller tests cover what single kinds do differently. A further test needs no project and checks
 * digits under several locales.
 */
#include "text_utils/text_utils.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/adjustment.h"
#include "model/core/composition.h"
#include "model/core/corvane_output_tag_set.h"
#include "model/core/custom_tag_set.h"
#include "model/core/group.h"
#include "model/core/hardware.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/core/trigger.h"
#include "model/core/trigger_script.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/media_playback/wyx_playlist.h"
#include "model/media_playback/wyx_project.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/custom_preset.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/font_data.h"
#include "model/programming/pixture.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"
#include "project_file/test_project.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DisplayNamesTestFile {

// All bits set, the id that stands for no object. It is also the starting value of the ids below,
// so an object that was not added shows up as None.
constexpr std::uint32_t None = 0xFFFFFFFFu;
// Unnamed objects get this number and named ones NamedNumber. They differ so that a text built
// from the wrong object cannot pass.
constexpr std::uint32_t Number = 7;
constexpr std::uint32_t NamedNumber = 12;

// A stored name the texts must hand back exactly: a line feed, markup and
// 10,000 characters (escaping is the caller's business).
QString oddName()
{
    return QStringLiteral("Line one\nline <b>two</b> & <i>three</i> ") + QString(10000, QLatin1Char('x'));
}

// The name is assigned after construction, so it does not pass through the constructor and is
// stored as given.
UserObjectId userId(std::uint32_t number, const QString& name)
{
    UserObjectId id(number, QString());
    id.userName = name; // as a loaded file may hold it, line feeds included
    return id;
}

// Runs the work in one committed edit transaction.
void edit(const std::function<void()>& work, Archive::DatabaseId databaseId = 0)
{
    // The context has to be open before the work runs and be committed after it. A failing ASSERT
    // inside the work returns from the lambda alone, so the commit still follows and the test goes
    // on.
    Archive::EditContext context(databaseId);
    work();
    context.commit();
}

// Opens no transaction of its own, so call it within edit() for the same database. The returned id
// is the one the archive picked.
std::uint32_t addAt(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object,
                    Archive::DatabaseId databaseId = 0)
{
    // Passing the invalid id asks for a new one, which addObject writes back. SetUp presets the id
    // instead, to claim a certain place.
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(array, id, Archive::PointerBase(std::move(object)), databaseId);
    return id;
}

// An id whose slot was used and is empty again.
std::uint32_t freedId(Archive::ArrayId array, Archive::DatabaseId databaseId = 0)
{
    // The class does not matter, because the object is gone again before anything reads it.
    const std::uint32_t id = addAt(array, std::make_shared<Layout>(), databaseId);
    // The object exists just in the open transaction so far, so it is fetched through the context
    // and not from committed data.
    Archive::removeObject(array, Archive::getFromContext(array, id, databaseId), databaseId);
    return id;
}

// One kind of the table: its array, the call (id, with number, flag) and the
// objects made for it.
struct Kind
{
    // Shown in the failure trace, since the same checks run for each row.
    std::string name;
    Archive::ArrayId array = 0;
    Archive::DatabaseId databaseId = 0;
    // Adapts functions with different signatures to one shape. A lambda ignores the number option
    // or the flag where its function has none.
    std::function<QString(std::uint32_t, bool, bool*)> call;
    // False where the function does not report through a bool pointer. The checks of the written
    // value are then skipped.
    bool hasFlag = true;
    // False where the function has no option to put the number in front.
    bool hasNumber = true;
    std::uint32_t named = None; // own name oddName(), number NamedNumber
    // The text expected for the named object. A row replaces it where the model changes the name
    // while storing it.
    QString ownName = oddName();
    std::uint32_t unnamed = None; // no own name, number Number
    // The text expected for the unnamed object; it may be empty for kinds without a default.
    QString defaultText;
    // An id whose slot is empty.
    std::uint32_t absent = None;
    // An id in the right array that holds an object of an unrelated class.
    std::uint32_t otherClass = None;
    // An id past the end of the array.
    std::uint32_t beyond = None;
};

// Googletest builds a new fixture for each test, so ids and names from one test do not reach the
// next through the project.
class DisplayNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // A fatal failure in SetUp keeps the test body from running without a project.
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        // Has to come before the first edit, which names no database and so works on the current
        // one.
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([] {
            UsageTracker::activateProject();
            // The project space, so that no space made here takes its id.
            if (!Archive::findCommittedObject<Space>(Space::TopLevelSpaceId)) {
                // The preset id makes the new space take the top-level place. Without it, the
                // first space a test adds could land there and be named as the project space.
                Archive::ObjectId id = Space::TopLevelSpaceId;
                Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(std::make_shared<Space>()));
            }
        });
    }

    // The media database is not part of the project object, so it would stay open for the next
    // test. The check is needed because most tests do not open it and one closes it itself.
    void TearDown() override
    {
        if (Archive::isDatabaseOpen(Wyx::MediaDatabaseId))
            Archive::cleanupDatabase(Wyx::MediaDatabaseId);
    }

    // The media database beside the project; the project stays current.
    static void openMediaDatabase()
    {
        // Run this before adding playlists, which live in a database with its own id.
        Archive::initialiseDatabase(Archive::DatabaseInitialiser(), Wyx::mediaArrayDefinitions(), Wyx::MediaDatabaseId);
    }

    // Adds the named and the unnamed object, a freed slot and an object of
    // another class to the kind's array.
    template <class T>
    void fill(Kind& kind, const std::function<void(T&, std::uint32_t number, const QString& name)>& setUp)
    {
        // For classes with a default constructor: wraps the set-up call in a maker and leaves the
        // rest to make(). Classes that need constructor arguments call make() directly.
        make<T>(kind, [&](std::uint32_t number, const QString& name) {
            auto object = std::make_shared<T>();
            setUp(*object, number, name);
            return object;
        });
    }

    // Fills in the ids of a row: named, unnamed, absent, otherClass and beyond. The row's array
    // and database must be set beforehand.
    template <class T>
    void make(Kind& kind, const std::function<std::shared_ptr<T>(std::uint32_t number, const QString& name)>& maker)
    {
        edit(
            [&] {
                // The maker runs twice and must return a separate object each time, as both are
                // stored.
                kind.named = addAt(kind.array, maker(NamedNumber, oddName()), kind.databaseId);
                kind.unnamed = addAt(kind.array, maker(Number, QString()), kind.databaseId);
                kind.absent = freedId(kind.array, kind.databaseId);
                // A Layout serves as the stranger, except in the array of layouts, where it would
                // be a valid object; a Group takes its place there. The lookup has to check the
                // class and not just that the slot is filled.
                std::shared_ptr<Archive::ObjectBase> stranger;
                if (kind.array == Layout::_getArrayId())
                    stranger = std::make_shared<Group>();
                else
                    stranger = std::make_shared<Layout>();
                kind.otherClass = addAt(kind.array, stranger, kind.databaseId);
            },
            kind.databaseId);
        // Read after the commit, so the capacity already counts the objects added above and the id
        // lies past them.
        kind.beyond = Archive::getArrayCapacity(kind.array, kind.databaseId) + 5;
    }

    // The usual set-up for classes that have setUserId. Classes that store number and name in
    // another way pass their own lambda.
    template <class T>
    static std::function<void(T&, std::uint32_t, const QString&)> identified()
    {
        return [](T& object, std::uint32_t number, const QString& name) { object.setUserId(userId(number, name)); };
    }

    // TearDown runs before this member is destroyed, so the media database is closed first.
    ProjectFileTest::TestProject project;
};

// A remote device's default name writes its type's name and its number in
// the locale's digits: "Kivorra Touch ۵ number ۲" under Persian formats.
TEST(RemoteDeviceKeyTexts, TheTypesNameAndNumberAreInTheLocalesDigits)
{
    // A default-constructed QLocale copies the current default. That default is shared by the
    // whole process, so it is put back at the end.
    const QLocale before;
    // The European locales use the digits 0 to 9, while fa_IR has its own set, which reveals a
    // number formatted without the locale.
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // Device number 2 ends the text, and the type's name contains a 5, so both sources of
        // digits are covered.
        const QString text = TextUtils::remoteDeviceKeyText(RDKey(111, 2), false, false);
        EXPECT_TRUE(text.contains(QLocale().toString(5))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLocale().toString(2))) << text.toStdString();
        // The ten digits of a locale follow each other in Unicode, so the zero gives the whole
        // range. The Persian zero is U+06F0; a plain "5" is U+0035, falls below it and fails.
        const QString zero = QLocale().zeroDigit();
        for (const QChar c : text)
            if (c.isDigit())
                EXPECT_TRUE(c.unicode() >= zero.front().unicode() && c.unicode() <= zero.front().unicode() + 9)
                    << text.toStdString();
    }
    QLocale::setDefault(before);
}

// The common rule: an own name comes back as stored with the flag false, and an unnamed object
// gives its default with the flag true. The number option puts "12: " in front, and an id without
// a fitting object gives the empty text and leaves the flag alone. The first part of the test
// builds one row per kind, and the loop near the end checks them all.
TEST_F(DisplayNames, EveryKindFollowsTheCommonRule)
{
    // Needed before the playlist row, whose objects go into this database.
    openMediaDatabase();
    std::vector<Kind> kinds;
    // Adds a row and returns a reference to the copy in the vector. The next call may reallocate
    // the vector and leave that reference dangling, so finish each row before starting another.
    auto kind = [&](std::string name, Archive::ArrayId array, std::function<QString(std::uint32_t, bool, bool*)> call,
                    QString defaultText) -> Kind& {
        Kind row;
        row.name = std::move(name);
        row.array = array;
        row.call = std::move(call);
        row.defaultText = std::move(defaultText);
        kinds.push_back(row);
        return kinds.back();
    };
    using namespace TextUtils;

    // The array is written as a number, which pins where groups are stored: if groupName read a
    // different array, it would not find these objects.
    fill<Group>(kind(
                    "group", 5, [](auto id, bool n, bool* f) { return groupName(id, n, f); }, "Group 7"),
                identified<Group>());
    fill<Space>(kind(
                    "space", 45, [](auto id, bool n, bool* f) { return spaceName(id, n, f); }, "Space 7"),
                identified<Space>());
    fill<Scene>(kind(
                    "scene", 48, [](auto id, bool n, bool* f) { return sceneName(id, n, f); }, "Dynamic 7"),
                [](Scene& scene, std::uint32_t number, const QString& name) {
                    // The default name depends on the scene's type, hence "Dynamic 7". Scenes of
                    // type Off follow a different rule, tested separately.
                    scene.setType(Scene::Dynamic);
                    scene.setUserId(userId(number, name));
                });
    // Static scenes are a class and an array of their own, and their default says "Scene" where
    // the kind above says "Dynamic".
    fill<StaticScene>(
        kind(
            "static scene", 6, [](auto id, bool n, bool* f) { return staticSceneName(id, n, f); }, "Scene 7"),
        identified<StaticScene>());
    fill<Timeline>(kind(
                       "timeline", 14, [](auto id, bool n, bool* f) { return timelineName(id, n, f); }, "Timeline 7"),
                   [](Timeline& timeline, std::uint32_t number, const QString& name) {
                       timeline.userObjectId = userId(number, name);
                   });
    fill<Trigger>(kind(
                      "trigger", 16, [](auto id, bool n, bool* f) { return triggerName(id, n, f); }, "Trigger 7"),
                  identified<Trigger>());
    {
        // The braces end the reference's scope before the next kind() call can invalidate it.
        Kind& row = kind(
            "trigger script", 29, [](auto id, bool, bool* f) { return triggerScriptName(id, f); }, "Trigger Script 7");
        // Set by hand because triggerScriptName takes no number option.
        row.hasNumber = false;
        fill<TriggerScript>(row, identified<TriggerScript>());
    }
    {
        Kind& row = kind(
            "tag", 47, [](auto id, bool, bool* f) { return tagName(id, f); }, "Tag 7");
        row.hasNumber = false;
        fill<Tag>(row, identified<Tag>());
    }
    {
        // The flag comes back in the record: checked on its own below.
        Kind& row = kind(
            "tag set", 46, [](auto id, bool n, bool*) { return tagSetName(id, n).text; }, "Custom 7");
        row.hasFlag = false;
        // Custom sets share the array with the other tag sets, whose defaults are fixed texts
        // without a number.
        fill<CustomTagSet>(row, identified<CustomTagSet>());
    }
    {
        Kind& row = kind(
            "layout", 23, [](auto id, bool, bool* f) { return layoutName(id, f); }, "Layout 7");
        row.hasNumber = false;
        fill<Layout>(row, identified<Layout>());
    }
    {
        Kind& row = kind(
            "media clip", 7, [](auto id, bool, bool* f) { return mediaClipName(id, f); }, "Media 7");
        row.hasNumber = false;
        // These clips have no source path, so the default falls back to the number. With a path,
        // the file name takes over.
        fill<MediaClip>(row, identified<MediaClip>());
    }
    {
        // No default: an unnamed fixture is the empty text.
        Kind& row = kind(
            "fixture", Fixture::_getArrayId(), [](auto id, bool n, bool*) { return fixtureName(id, n); }, QString());
        row.hasFlag = false;
        // The number option still works without a name: the unnamed fixture gives "7: " with
        // nothing after it.
        fill<Fixture>(row, identified<Fixture>());
    }
    fill<Composition>(
        kind(
            "composition", 36, [](auto id, bool n, bool* f) { return compositionName(id, n, f); }, "Composition 7"),
        identified<Composition>());
    fill<Adjustment>(
        kind(
            "adjustment", 43, [](auto id, bool n, bool* f) { return adjustmentName(id, n, f); }, "Adjustment 7"),
        identified<Adjustment>());
    {
        Kind& row = kind(
            "custom preset", 10, [](auto id, bool, bool*) { return customPresetName(id); }, "Unnamed preset");
        row.hasFlag = false;
        row.hasNumber = false;
        // A preset has just a name, so the number goes unused and the default text contains none.
        fill<CustomPreset>(row, [](CustomPreset& preset, std::uint32_t, const QString& name) { preset.name = name; });
    }
    {
        Kind& row = kind(
            "font data", 11, [](auto id, bool, bool* f) { return fontDataName(id, f); }, "Font 7");
        row.hasNumber = false;
        fill<FontData>(row, [](FontData& font, std::uint32_t number, const QString& name) {
            font.userObjectId = userId(number, name);
        });
    }
    {
        Kind& row = kind(
            "interface font", 39, [](auto id, bool, bool* f) { return interfaceFontName(id, f); }, "Font 7");
        row.hasNumber = false;
        // Number and name are set separately here, as this class is not given a UserObjectId.
        fill<InterfaceFont>(row, [](InterfaceFont& font, std::uint32_t number, const QString& name) {
            font.setNumber(number);
            font.setName(name);
        });
    }
    {
        Kind& row = kind(
            "interface configuration", 22, [](auto id, bool, bool* f) { return interfaceConfigurationName(id, f); },
            "Interface 7");
        row.hasNumber = false;
        fill<InterfaceConfiguration>(
            row, [](InterfaceConfiguration& configuration, std::uint32_t number, const QString& name) {
                configuration.setNumber(number);
                configuration.setName(name);
            });
    }
    {
        Kind& row = kind(
            "page switcher", 25, [](auto id, bool, bool* f) { return pageSwitcherName(id, f); }, "Page Switcher 7");
        row.hasNumber = false;
        fill<InterfacePageSwitcher>(row, identified<InterfacePageSwitcher>());
    }
    {
        Kind& row = kind(
            "playlist", Wyx::MediaArrays::Playlist, [](auto id, bool, bool* f) { return playlistName(id, f); },
            "Playlist 7");
        // Must be set before fill(), which opens its transaction and adds the objects in the
        // database named by the row.
        row.databaseId = Wyx::MediaDatabaseId;
        row.hasNumber = false;
        fill<Wyx::Playlist>(row, [](Wyx::Playlist& playlist, std::uint32_t number, const QString& name) {
            playlist.userObjectId = userId(number, name);
        });
    }
    {
        Kind& row = kind(
            "DALI interface", 12, [](auto id, bool, bool* f) { return daliInterfaceName(id, f); }, "Interface 7");
        row.hasNumber = false;
        fill<DaliInterface>(row, identified<DaliInterface>());
    }
    {
        // The type text is the default only with the type fall-back.
        Kind& row = kind(
            "KiNET power supply", 21, [](auto id, bool n, bool* f) { return kinetPowerSupplyName(id, n, true, f); },
            "PDS-150e");
        // Both supplies get a type name, so the named one also shows that an own name beats the
        // type text.
        fill<KinetPowerSupply>(row, [](KinetPowerSupply& supply, std::uint32_t number, const QString& name) {
            supply.setUserId(userId(number, name));
            supply.setTypeName(QStringLiteral("PDS-150e"));
        });
    }
    // The third argument, which would add protocol and universe, stays false here.
    fill<EdmxPassThroughBus>(kind(
                                 "bus", 57, [](auto id, bool n, bool* f) { return busName(id, n, false, f); }, "Bus 7"),
                             identified<EdmxPassThroughBus>());
    {
        // The device number is the number; a type-114 device's default.
        Kind& row = kind(
            "remote device", 20, [](auto id, bool n, bool* f) { return remoteDeviceName(id, 0, n, false, f); },
            "Remote DMX 7");
        // The model keeps a device name on one line.
        row.ownName = Tarnel::sanitisedUserString(oddName());
        // Uses make() because the key, and with it the number, goes into the constructor.
        make<RemoteDevice>(row, [](std::uint32_t number, const QString& name) {
            // The key takes an 8-bit number; 12 and 7 both fit.
            auto device = std::make_shared<RemoteDevice>(RDKey(114, static_cast<std::uint8_t>(number)));
            device->setName(name);
            return device;
        });
    }
    // The default is the same "Group 7" as for fixture groups, but the objects come from another
    // array.
    fill<PixtureGroup>(
        kind(
            "pixture group", 44, [](auto id, bool n, bool* f) { return pixtureGroupName(id, n, f); }, "Group 7"),
        identified<PixtureGroup>());
    {
        Kind& row = kind(
            "IO module instance", 41, [](auto id, bool, bool* f) { return ioModuleInstanceName(id, f); },
            "Hue Bridge 7");
        row.hasNumber = false;
        std::uint32_t module = None;
        // The module goes in first, because the instances refer to its id and take their default
        // name from it.
        edit([&] {
            auto definition = std::make_shared<IoModule>();
            definition->getPackage().name = QStringLiteral("Hue Bridge");
            module = addAt(IoModule::_getArrayId(), definition);
        });
        // The module id is captured by value, after the edit above has set it.
        fill<IoMInstance>(row, [module](IoMInstance& instance, std::uint32_t number, const QString& name) {
            instance.setModuleId(module);
            instance.setUserId(userId(number, name));
        });
    }

    // The key kinds: DALI groups by group number on one interface, DALI
    // scenes numbered by the project's scene directory, pixture entries by key.
    {
        std::uint32_t dali = None;
        std::uint32_t stranger = None;
        edit([&] {
            auto interface = std::make_shared<DaliInterface>();
            // Both groups sit on one interface and under one frame type. Their group numbers 12
            // and 7 play the part that object ids play in other rows.
            interface->setGroup(static_cast<Dali::FrameType>(16), NamedNumber, DaliGroup(oddName(), 1));
            interface->setGroup(static_cast<Dali::FrameType>(16), Number, DaliGroup(QString(), 2));
            dali = addAt(DaliInterface::_getArrayId(), interface);
            // A Layout in the array of interfaces, for the check on the wrong class.
            stranger = addAt(DaliInterface::_getArrayId(), std::make_shared<Layout>());
        });
        // The call is filled in just below, since it has to capture the two interface ids.
        Kind& row = kind("DALI group", 12, nullptr, "Group 7");
        row.call = [dali, stranger](std::uint32_t id, bool n, bool* f) {
            // Ids above 1000 stand for the group on an interface of another class.
            return id > 1000 ? daliGroupName(stranger, id - 1000, n, f) : daliGroupName(dali, id, n, f);
        };
        row.named = NamedNumber;
        row.unnamed = Number;
        // No group 3 was set on the interface.
        row.absent = 3;
        // 1012 asks for group 12 on the stranger. That number exists on the real interface, so an
        // empty text can come just from the interface being of the wrong class.
        row.otherClass = 1000 + NamedNumber;
        row.beyond = 200;
    }
    {
        Kind& row = kind(
            "DALI scene", 13, [](auto id, bool, bool* f) { return daliSceneName(id, f); }, "Scene 7");
        row.hasNumber = false;
        // The scene takes a name and no number; the number comes from the directory filled next.
        fill<DaliScene>(row, [](DaliScene& scene, std::uint32_t, const QString& name) { scene.setName(name); });
        edit([&] {
            // The directory refers to scenes by id, so this has to follow fill(), which supplies
            // those ids.
            Archive::ObjectPtr<DaliSceneDirectory> directory(Archive::getMod(0, 8));
            ASSERT_TRUE(directory);
            // Directory numbers may have a fraction. 7.5 has to appear as 7, which gives the
            // default "Scene 7".
            directory->assignNumber(7.5, row.unnamed); // shown as a whole number
            directory->assignNumber(NamedNumber, row.named);
        });
    }
    {
        std::uint32_t container = None;
        std::uint32_t stranger = None;
        edit([&] {
            auto model = std::make_shared<FixtureModel>();
            // A pixture entry has no name of its own here; its text is the name of its fixture
            // model.
            model->getSpec().name = oddName();
            const std::uint32_t modelId = addAt(FixtureModel::_getArrayId(), model);
            auto pixtures = std::make_shared<PixtureContainer>(100);
            Pixture entry;
            entry.userNumber = NamedNumber;
            // The entry keeps the model id in 16 bits, hence the cast.
            entry.modelId = static_cast<std::uint16_t>(modelId);
            // add() returns the place it used. It must be the one asked for, because the keys
            // below are built from 4 and 5.
            ASSERT_EQ(pixtures->add(4, entry, model.get()), 4);
            entry.userNumber = Number;
            entry.modelId = 60000; // a model the project lacks
            ASSERT_EQ(pixtures->add(5, entry, nullptr), 5);
            container = addAt(PixtureContainer::_getArrayId(), pixtures);
            stranger = addAt(PixtureContainer::_getArrayId(), std::make_shared<Layout>());
        });
        Kind& row = kind(
            "pixture entry", 38, [](auto key, bool n, bool*) { return pixtureEntryName(key, n); }, QString());
        // pixtureEntryName takes no flag, and without a model its default is the empty text.
        row.hasFlag = false;
        // The key joins the entry's place with the id of its container, so it is no object id and
        // fill() cannot supply it.
        row.named = pixtureKey(4, container);
        row.unnamed = pixtureKey(5, container);
        // Place 6 of the real container was not filled.
        row.absent = pixtureKey(6, container);
        // The same place 4 as the named entry, but the container id leads to a Layout.
        row.otherClass = pixtureKey(4, stranger);
        row.beyond = pixtureKey(4, 200);
    }

    // Guards against a row being dropped; change the count when adding a kind.
    ASSERT_EQ(kinds.size(), 29u); // every kind of the table
    for (const Kind& row : kinds) {
        SCOPED_TRACE(row.name);
        // Catches a row that was declared but not filled.
        ASSERT_NE(row.named, None);
        // -1 and every kind of absent id: the empty text, the flag unwritten.
        for (const std::uint32_t id : {None, row.absent, row.otherClass, row.beyond}) {
            SCOPED_TRACE(id);
            // Starting from both values shows any write: a function that set the flag to false
            // would pass with false alone.
            for (const bool before : {false, true}) {
                bool flag = before;
                EXPECT_TRUE(row.call(id, false, &flag).isEmpty());
                EXPECT_TRUE(row.call(id, true, &flag).isEmpty());
                EXPECT_EQ(flag, before);
            }
        }
        // The flag starts opposite to the expected value, so a function that leaves it unwritten
        // fails.
        bool flag = true;
        EXPECT_EQ(row.call(row.named, false, &flag), row.ownName);
        if (row.hasFlag)
            EXPECT_FALSE(flag);
        flag = false;
        EXPECT_EQ(row.call(row.unnamed, false, &flag), row.defaultText);
        if (row.hasFlag)
            EXPECT_TRUE(flag);
        // The flag pointer is optional and may be null.
        EXPECT_EQ(row.call(row.unnamed, false, nullptr), row.defaultText);
        if (row.hasNumber) {
            // The number stands before own names and defaults alike, as in "7: Group 7" for the
            // unnamed group.
            EXPECT_EQ(row.call(row.named, true, nullptr), QStringLiteral("12: ") + row.ownName);
            EXPECT_EQ(row.call(row.unnamed, true, nullptr), QStringLiteral("7: ") + row.defaultText);
        }
    }
    // A group number that exists on some interface is of no use without an interface id.
    EXPECT_TRUE(TextUtils::daliGroupName(None, NamedNumber).isEmpty());

    // Playlists are named only while their database is open.
    const Kind& playlists = kinds.at(19);
    // The index 19 relies on the order in which the rows were added, so the name is checked before
    // the ids are used.
    ASSERT_EQ(playlists.name, "playlist");
    // Closing it here is fine for TearDown, which first asks whether the database is open.
    Archive::cleanupDatabase(Wyx::MediaDatabaseId);
    EXPECT_TRUE(TextUtils::playlistName(playlists.named).isEmpty());
    EXPECT_TRUE(TextUtils::playlistName(playlists.unnamed).isEmpty());
}

TEST_F(DisplayNames, GroupsSpacesAndScenes)
{
    std::uint32_t numberless = None, offScene = None, unnamedSpace = None;
    edit([&] {
        auto group = std::make_shared<Group>();
        // No user id is set, so the group keeps number 0 and its default reads "Group 0".
        numberless = addAt(Group::_getArrayId(), group);
        auto off = std::make_shared<Scene>();
        off->setType(Scene::Off);
        // The scene has both a name and a number, to show that neither reaches the text.
        off->setUserId(UserObjectId(4, QStringLiteral("Lobby off")));
        offScene = addAt(Scene::_getArrayId(), off);
        auto space = std::make_shared<Space>();
        space->setUserId(UserObjectId(5, QString()));
        unnamedSpace = addAt(Space::_getArrayId(), space);
    });
    // The pseudo-groups, never looked up, without number and flag.
    const std::vector<std::pair<std::uint32_t, QString>> pseudo = {
        {0xFFFC, "Audio"}, {0xFFFD, "Controllers"}, {0xFFFE, "Scenes"}, {0xFFFF, "DALI"}};
    // Each id is tried with the flag at both values, and it must come back unchanged although a
    // text is returned. With the number option on, no number appears either.
    for (const auto& [id, text] : pseudo) {
        bool flag = false;
        EXPECT_EQ(TextUtils::groupName(id, true, &flag), text);
        EXPECT_FALSE(flag);
        flag = true;
        EXPECT_EQ(TextUtils::groupName(id, false, &flag), text);
        EXPECT_TRUE(flag);
    }
    // Group number 0 is never put in front.
    EXPECT_EQ(TextUtils::groupName(numberless, true), "Group 0");

    bool flag = false;
    ASSERT_TRUE(Archive::findObject<Space>(0));
    // The project may already have named its top space, and an own name would win, so the default
    // is checked just when there is none.
    if (Archive::findObject<Space>(0)->getUserName().isEmpty()) {
        EXPECT_EQ(TextUtils::spaceName(0, false, &flag), "Project Space");
        EXPECT_TRUE(flag);
    }
    // Other unnamed spaces use their number; "Project Space" belongs to id 0.
    EXPECT_EQ(TextUtils::spaceName(unnamedSpace), "Space 5");
    EXPECT_EQ(TextUtils::spaceName(unnamedSpace, true), "5: Space 5");

    // An Off scene is "Off", whatever its name and options.
    flag = false;
    EXPECT_EQ(TextUtils::sceneName(offScene, false, &flag), "Off");
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(TextUtils::sceneName(offScene, true, &flag), "Off");
    EXPECT_TRUE(flag);
}

TEST_F(DisplayNames, MediaClipsTagSetsAndSupplies)
{
    std::uint32_t withFile = None, corvane = None, typeNine = None, custom = None, supply = None;
    std::uint32_t fromWindows = None;
    edit([&] {
        auto clip = std::make_shared<MediaClip>();
        clip->setUserId(UserObjectId(3, QString()));
        // No own name, so the default is the last part of this path.
        clip->setSourcePath(QStringLiteral("media/clips/sunrise.mp4"));
        withFile = addAt(MediaClip::_getArrayId(), clip);
        // Imported on a computer whose paths use backslashes.
        auto windowsClip = std::make_shared<MediaClip>();
        windowsClip->setUserId(UserObjectId(4, QString()));
        windowsClip->setSourcePath(QStringLiteral("C:\\Users\\Ana\\Videos\\dusk.mp4"));
        fromWindows = addAt(MediaClip::_getArrayId(), windowsClip);

        corvane = addAt(TagSet::_getArrayId(), std::make_shared<CorvaneOutputTagSet>());
        // The set of type 9 is made by the builder, and the shared pointer takes ownership of what
        // it returns.
        typeNine = addAt(TagSet::_getArrayId(), std::shared_ptr<TagSet>(TagSetBuilder::makeTagSet(9)));
        auto customSet = std::make_shared<CustomTagSet>();
        customSet->setUserId(UserObjectId(7, QString()));
        custom = addAt(TagSet::_getArrayId(), customSet);

        auto kinet = std::make_shared<KinetPowerSupply>();
        kinet->setUserId(UserObjectId(8, QString()));
        kinet->setTypeName(QStringLiteral("PDS-70mr"));
        supply = addAt(KinetPowerSupply::_getArrayId(), kinet);
    });
    bool flag = false;
    EXPECT_EQ(TextUtils::mediaClipName(withFile, &flag), "sunrise.mp4");
    // A file name counts as a default, so the flag is true.
    EXPECT_TRUE(flag);
    // Backslashes split the path too, whatever system the test runs on. Otherwise the whole
    // Windows path would be shown.
    EXPECT_EQ(TextUtils::mediaClipName(fromWindows), "dusk.mp4");

    EXPECT_EQ(TextUtils::tagSetName(corvane).text, "Corvane Output");
    EXPECT_TRUE(TextUtils::tagSetName(corvane).defaulted);
    // A type without a text gives an empty name, yet the record still says defaulted because the
    // set was found.
    EXPECT_EQ(TextUtils::tagSetName(typeNine).text, QString());
    EXPECT_TRUE(TextUtils::tagSetName(typeNine).defaulted);
    EXPECT_EQ(TextUtils::tagSetName(custom, true).text, "7: Custom 7");
    // For a missing set, defaulted stays false, which tells it apart from a set whose default is
    // empty.
    EXPECT_FALSE(TextUtils::tagSetName(None).defaulted);
    EXPECT_FALSE(TextUtils::tagSetName(corvane + 1000).defaulted);
    // The type numbers have gaps: 9, 11 and 255 give the empty text, while 254 is the custom set.
    const std::vector<std::pair<std::uint32_t, QString>> types = {
        {0, "Occupancy"},       {1, "Day or night"}, {2, "24-hour rhythm"}, {3, "Type of day"}, {4, "Opening times"},
        {5, "Emergency"},       {6, "Season"},       {7, "Daylight"},       {8, "Rotary dial"}, {9, QString()},
        {10, "Corvane Output"}, {11, QString()},     {254, "Custom"},       {255, QString()}};
    for (const auto& [type, text] : types)
        EXPECT_EQ(TextUtils::tagSetTypeName(type), text) << type;

    // The type text only with the fall-back; the flag tells of the own name.
    flag = false;
    // Without the fall-back the text is empty, but the flag still reports that there is no own
    // name.
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(supply, false, false, &flag), QString());
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(supply, false, true, &flag), "PDS-70mr");
    EXPECT_TRUE(flag);
    // The number is put in front even when nothing follows it.
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(supply, true, false), "8: ");
}

TEST_F(DisplayNames, BusesFixtureElementsAndPlaylists)
{
    std::uint32_t artNet = None, dmx = None, unset = None, fixture = None, element = None;
    edit([&] {
        auto bus = std::make_shared<EdmxPassThroughBus>();
        bus->setUserId(UserObjectId(2, QString()));
        bus->setInputProtocol(2);
        bus->setInputUniverse(14);
        artNet = addAt(EdmxPassThroughBus::_getArrayId(), bus);
        // The copies keep user id 2, so all three buses default to "Bus 2" and differ just in
        // protocol and universe.
        auto plain = std::make_shared<EdmxPassThroughBus>(*bus);
        plain->setInputProtocol(1);
        dmx = addAt(EdmxPassThroughBus::_getArrayId(), plain);
        auto sacn = std::make_shared<EdmxPassThroughBus>(*bus);
        sacn->setInputProtocol(3);
        // Even sACN adds nothing to the name when no universe is set.
        sacn->setInputUniverse(EdmxPassThroughBus::NoUniverse);
        unset = addAt(EdmxPassThroughBus::_getArrayId(), sacn);

        auto model = std::make_shared<FixtureModel>();
        model->getSpec().name = QStringLiteral("Wash");
        FixtureModelElement first;
        first.name = QStringLiteral("Cell 1");
        first.elementIndex = 0;
        // The elements are indexed from zero, so "Cell 2" is element 1.
        FixtureModelElement second;
        second.name = QStringLiteral("Cell 2");
        second.elementIndex = 1;
        model->addElement(first);
        model->addElement(second);
        const std::uint32_t modelId = addAt(FixtureModel::_getArrayId(), model);
        UsageTracker::addFixtureModel(*model);
        auto wash = std::make_shared<Fixture>();
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        // The fixture is added to the project first and then initialised from its model, which
        // creates the elements whose ids are read below.
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(wash));
        fixture = id;
        ASSERT_TRUE(wash->initialiseFromModel(modelId));
        wash->setUserId(UserObjectId(9, QStringLiteral("Facade")));
        // Position 1 in the id list is the second element, hence "Cell 2" in the expected text.
        element = wash->getElementIds().at(1);
    });
    // The suffix joins protocol and universe: " - Art-Net 14".
    EXPECT_EQ(TextUtils::busName(artNet, true, true), "2: Bus 2 - Art-Net 14");
    EXPECT_EQ(TextUtils::busName(artNet, false, false), "Bus 2");
    // The DMX bus still holds universe 14 from the copy, but the suffix is left out for this
    // protocol.
    EXPECT_EQ(TextUtils::busName(dmx, false, true), "Bus 2");
    EXPECT_EQ(TextUtils::busName(unset, false, true), "Bus 2");
    EXPECT_EQ(TextUtils::busProtocolName(0), "None");
    EXPECT_EQ(TextUtils::busProtocolName(1), "DMX");
    EXPECT_EQ(TextUtils::busProtocolName(2), "Art-Net");
    EXPECT_EQ(TextUtils::busProtocolName(3), "sACN");
    // Protocol numbers past the known ones get a text, not an empty name.
    EXPECT_EQ(TextUtils::busProtocolName(4), "Unknown");

    EXPECT_EQ(TextUtils::fixtureElementName(fixture, element, true), "9: Facade - Cell 2");
    // Without an element the dash is dropped along with the element's name.
    EXPECT_EQ(TextUtils::fixtureElementName(fixture, None, false), "Facade");
}

TEST_F(DisplayNames, RemoteDeviceKeysAndDetails)
{
    // Product names come from the hardware table, so the expected texts follow it if it changes.
    const QString touch = Hardware::hardwareTypeName(111);
    const QString node = Hardware::hardwareTypeName(5);
    // An empty type name would let the rows below pass without proving much.
    ASSERT_FALSE(touch.isEmpty());
    struct Row
    {
        RDKey key;
        bool anyWhenZero;
        bool capitalised;
        QString text;
    };
    const std::vector<Row> rows = {
        {RDKey(5, 3), false, false, node + " number 3"},
        {RDKey(5, 0), false, false, node + " number ???"},
        {RDKey(5, 0), true, true, "Any " + node},
        {RDKey(5, 0), true, false, "any " + node},
        {RDKey(111, 2), false, false, touch + " number 2"},
        {RDKey(111, 0), false, false, touch},
        {RDKey(111, 0), true, false, "any " + touch},
        {RDKey(255, 0), true, true, "Any ???"},
        {RDKey(255, 0), true, false, "any ???"},
        {RDKey(100, 4), false, false, "??? number 4"},
        {RDKey(119, 0), false, false, Hardware::hardwareTypeName(119) + " number ???"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextUtils::remoteDeviceKeyText(row.key, row.anyWhenZero, row.capitalised), row.text)
            << int(row.key.type) << " " << int(row.key.number);

    std::uint32_t dali = None, panel = None;
    edit([&] {
        dali = addAt(RemoteDevice::_getArrayId(), std::make_shared<RemoteDevice>(RDKey(115, 2)));
        // Number 0 on a type-111 device, so its default name is the bare type name.
        panel = addAt(RemoteDevice::_getArrayId(), std::make_shared<RemoteDevice>(RDKey(111, 0)));
    });
    EXPECT_EQ(TextUtils::remoteDeviceName(dali), "Remote DALI 2");
    // The last option adds the type's name in brackets, after the number and the default.
    EXPECT_EQ(TextUtils::remoteDeviceName(dali, 0, true, true),
              "2: Remote DALI 2 (" + Hardware::hardwareTypeName(115) + ")");
    EXPECT_EQ(TextUtils::remoteDeviceName(panel), touch);
    // The second argument is the brand. It must reach both the default name and the type in
    // brackets, as both can depend on it.
    EXPECT_EQ(TextUtils::remoteDeviceName(panel, 1, false, true),
              TextUtils::remoteDeviceKeyText(RDKey(111, 0), 1, false, false) + " (" + Hardware::hardwareTypeName(111, 1)
                  + ")");
}

TEST_F(DisplayNames, PixtureKeysOutsideTheRange)
{
    // The keys run up to the highest 32-bit values and include container id 255. Each must give
    // the empty text, without even a number in front.
    for (const std::uint32_t key : {0xFFFFFF00u, 0xFFFFFFFEu, None, pixtureKey(3, 255)})
        EXPECT_TRUE(TextUtils::pixtureEntryName(key, true).isEmpty()) << key;
}

} // namespace DisplayNamesTestFile
