// The partner processor's configuration index: built from imported objects
// linked through their references, its queries, and its holder's signal.

#include "partner_integration/korv_configuration_manager.h"
#include "partner_integration/korv_integration_configuration.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using KorvIntegration::Configuration;
using KorvIntegration::Entry;
using KorvIntegration::HPath;
using KorvIntegration::HRef;

HRef href(const char* text)
{
    return HRef{QString::fromUtf8(text)};
}

HPath path(std::initializer_list<const char*> names)
{
    HPath result;
    for (const char* name : names)
        result.names.push_back(QString::fromUtf8(name));
    return result;
}

std::shared_ptr<Korv::Area> area(const char* ref, const char* name, const char* parent = "")
{
    auto object = std::make_shared<Korv::Area>();
    object->reference = QString::fromUtf8(ref);
    object->name = QString::fromUtf8(name);
    object->parentAreaReference = QString::fromUtf8(parent);
    return object;
}

std::shared_ptr<Korv::Zone> zone(const char* ref, const char* name, const char* areaRef)
{
    auto object = std::make_shared<Korv::Zone>();
    object->reference = QString::fromUtf8(ref);
    object->name = QString::fromUtf8(name);
    object->areaReference = QString::fromUtf8(areaRef);
    return object;
}

std::shared_ptr<Korv::ControlStation> station(const char* ref, const char* name, const char* areaRef,
                                              std::map<std::int32_t, QString> devices)
{
    auto object = std::make_shared<Korv::ControlStation>();
    object->reference = QString::fromUtf8(ref);
    object->name = QString::fromUtf8(name);
    object->areaReference = QString::fromUtf8(areaRef);
    object->devices = std::move(devices);
    return object;
}

std::shared_ptr<Korv::Device> device(const char* ref, const char* name, const char* areaRef = "")
{
    auto object = std::make_shared<Korv::Device>();
    object->reference = QString::fromUtf8(ref);
    object->name = QString::fromUtf8(name);
    object->areaReference = QString::fromUtf8(areaRef);
    return object;
}

std::shared_ptr<Korv::ButtonGroup> group(const char* ref, const char* deviceRef)
{
    auto object = std::make_shared<Korv::ButtonGroup>();
    object->reference = QString::fromUtf8(ref);
    object->parentReference = QString::fromUtf8(deviceRef);
    return object;
}

std::shared_ptr<Korv::Button> button(const char* ref, const char* name, const char* groupRef)
{
    auto object = std::make_shared<Korv::Button>();
    object->reference = QString::fromUtf8(ref);
    object->name = QString::fromUtf8(name);
    object->parentReference = QString::fromUtf8(groupRef);
    return object;
}

// A hall with a lobby station holding a keypad with two buttons, a zone
// and a scene; a sub-area; an orphan area with a child; a self-parented
// area; a device no station names; a top-level zone.
Korv::ObjectPtrVec building()
{
    // References must match regardless of case: Stairs names its parent as h while the hall is H,
    // and SELF points at itself as self. The buttons are listed Off before On with B2 before B1,
    // and the lost area comes before its child, so each of these links has to be resolved over the
    // whole list.
    return {
        area("H", "Hall"),
        area("S", "Stairs", "h"),
        area("X", "Lost", "nowhere"),
        area("Y", "Below lost", "X"),
        area("SELF", "Self", "self"),
        zone("Z1", "Downlights", "H"),
        zone("Z0", "Outside", ""),
        station("CS1", "Lobby", "H", {{2, QStringLiteral("K")}}),
        device("K", "Keypad", "H"),
        device("LONE", "Unnamed", "H"),
        group("G", "K"),
        button("B2", "Off", "G"),
        button("B1", "On", "G"),
        [] {
            auto scene = std::make_shared<Korv::AreaScene>();
            scene->reference = QStringLiteral("AS");
            scene->name = QStringLiteral("Evening");
            scene->parentAreaReference = QStringLiteral("H");
            return scene;
        }(),
    };
}

// Of the fourteen objects eight become entries. A device's path step joins the names of its
// station and itself, as in "Lobby - Keypad", while the station has no entry of its own. The
// button group adds no step either: a button's parent is the device that the group points to.
TEST(KorvIntegrationConfiguration, ImportedObjectsAreFiledUnderTheirPathAndParent)
{
    const Configuration config(building());
    // The expected parent is optional because the index tells two things apart: HRef{} is a parent
    // that is present but null, as top-level entries have it, and nullopt is no parent at all.
    struct Expected
    {
        const char* href;
        int collection;
        HPath path;
        std::optional<HRef> parent;
    };
    const std::vector<Expected> table{
        {"/area/h", 1, path({"Hall"}), HRef{}},
        {"/area/s", 1, path({"Hall", "Stairs"}), href("/area/h")},
        {"/zone/z1", 7, path({"Hall", "Downlights"}), href("/area/h")},
        {"/zone/z0", 7, path({"Outside"}), HRef{}},
        {"/areascene/as", 6, path({"Hall", "Evening"}), href("/area/h")},
        {"/device/k", 3, path({"Hall", "Lobby - Keypad"}), href("/area/h")},
        {"/button/b1", 5, path({"Hall", "Lobby - Keypad", "On"}), href("/device/k")},
        {"/button/b2", 5, path({"Hall", "Lobby - Keypad", "Off"}), href("/device/k")},
    };
    // Comparing the size first rules out entries beyond the table; the loop below would not notice
    // them. It must be fatal, as the null check in the loop is, since what follows relies on it.
    ASSERT_EQ(config.size(), table.size());
    for (const Expected& expected : table) {
        const Entry* entry = config.find(href(expected.href));
        ASSERT_NE(entry, nullptr) << expected.href;
        EXPECT_EQ(entry->collection, expected.collection) << expected.href;
        EXPECT_EQ(entry->path, expected.path) << expected.href;
        EXPECT_EQ(entry->parent, expected.parent) << expected.href;
    }
    // The top-level zone's parent is present and null.
    ASSERT_TRUE(config.find(href("/zone/z0"))->parent.has_value());
    EXPECT_TRUE(config.find(href("/zone/z0"))->parent->isNull());
    // Orphans and what hangs below them, a self-parented area, an unnamed
    // device: none.
    for (const char* missing : {"/area/x", "/area/y", "/area/self", "/device/lone", "/controlstation/cs1"})
        EXPECT_EQ(config.find(href(missing)), nullptr) << missing;

    // Path order: a prefix first, siblings by name.
    std::vector<QString> order;
    for (const Entry& entry : config.entries())
        order.push_back(entry.href.text);
    // Paths compare name by name. Below Hall come Downlights, Evening, Lobby - Keypad and Stairs;
    // the two buttons stand between their device and Stairs because their paths extend the
    // device's path, with Off before On. Outside follows the whole Hall subtree. The buttons b2
    // and b1 show that names decide here, not references.
    EXPECT_EQ(order, (std::vector<QString>{"/area/h", "/zone/z1", "/areascene/as", "/device/k", "/button/b2",
                                           "/button/b1", "/area/s", "/zone/z0"}));
}

TEST(KorvIntegrationConfiguration, ButtonsAndTheirDeviceFindEachOther)
{
    Korv::ObjectPtrVec objects = building();
    // A second device on the same station path, so that the walk must stop
    // at the device's own subtree.
    objects.push_back(station("CS2", "Lobby", "H", {{1, QStringLiteral("K2")}}));
    // Its path step becomes "Lobby - Keypad2", which begins with the same text as "Lobby -
    // Keypad". A walk that compared joined text instead of whole names would take the neighbour
    // for part of the first device's subtree.
    objects.push_back(device("K2", "Keypad2"));
    const Configuration config(objects);
    // The buttons come in path order, so Off (b2) precedes On (b1).
    const auto buttons = config.buttonsOfDevice(href("/device/k"));
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].get().href, href("/button/b2"));
    EXPECT_EQ(buttons[1].get().href, href("/button/b1"));
    // Both calls return pointers to entries, so equality here means the very same stored entry,
    // not one with equal content.
    for (const Entry& entry : buttons)
        EXPECT_EQ(config.deviceOfButton(entry.href), config.find(href("/device/k")));
    // A device without buttons, a reference to something that is no device and an unknown
    // reference all give an empty result, so callers need no separate check for existence.
    EXPECT_TRUE(config.buttonsOfDevice(href("/device/k2")).empty());
    EXPECT_TRUE(config.buttonsOfDevice(href("/area/h")).empty());
    EXPECT_TRUE(config.buttonsOfDevice(href("/device/none")).empty());
    // The way back is just as strict: only a button leads to a device, and a device's own
    // reference gives null.
    EXPECT_EQ(config.deviceOfButton(href("/device/k")), nullptr);
    EXPECT_EQ(config.deviceOfButton(href("/button/none")), nullptr);
}

// West is listed first and holds the keypad under the lower number, 1 against 5, yet East wins. So
// neither the order of the input nor the device number picks the station.
TEST(KorvIntegrationConfiguration, ADeviceOfTwoStationsIsEnteredOnceUnderTheFirstStation)
{
    const Configuration config(Korv::ObjectPtrVec{
        area("H", "Hall"),
        station("CS-B", "West", "H", {{1, QStringLiteral("K")}}),
        station("CS-A", "East", "H", {{5, QStringLiteral("K")}}),
        device("K", "Keypad"),
        area("h", "Second hall"),
    });
    // Two entries remain of five objects: the stations get none, and "h" folds to the same /area/h
    // as "H".
    EXPECT_EQ(config.size(), 2u);
    const Entry* keypad = config.find(href("/device/k"));
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->path, path({"Hall", "East - Keypad"}));
    // The second station must not leave another path to the same device behind.
    EXPECT_EQ(config.entriesAt(path({"Hall", "West - Keypad"})).size(), 0u);
    // The first of two areas differing in case wins.
    EXPECT_EQ(config.find(href("/area/h"))->path, path({"Hall"}));
}

// Area i has area i - 1 as its parent, so the path of area i would hold i + 1 names: one for area
// 0, 20000 for the last. Building this by unbounded recursion could use up the stack.
TEST(KorvIntegrationConfiguration, ADeepHierarchyStopsAtTheDepthLimitWithoutExhaustingTheStack)
{
    Korv::ObjectPtrVec chain;
    for (int i = 0; i < 20000; ++i) {
        auto object = std::make_shared<Korv::Area>();
        object->reference = QString::number(i);
        object->name = QStringLiteral("A");
        object->parentAreaReference = i ? QString::number(i - 1) : QString();
        chain.push_back(object);
    }
    const Configuration config(chain);
    // The chain has exactly one area per level, so the number of entries equals the greatest depth
    // that is let in. The check has meaning only while the limit stays below 20000; raise the
    // length of the chain along with it.
    EXPECT_EQ(config.size(), Configuration::maximumPathDepth);
}

TEST(KorvIntegrationConfiguration, EntriesKeepTheFirstOfAReferenceAndTheOrderOfEqualPaths)
{
    // The third entry repeats the reference of the second under another path and collection, so
    // that it is visible which of the two was kept.
    const std::vector<Entry> entries{
        {1, href("/area/b"), path({"Same"}), HRef{}},
        {1, href("/area/a"), path({"Same"}), HRef{}},
        {7, href("/area/a"), path({"Other"}), HRef{}},
        {7, href("/zone/c"), path({"Same", "Z"}), href("/area/b")},
    };
    const Configuration config(entries);
    ASSERT_EQ(config.size(), 3u);
    // Equal paths do not replace each other. The result keeps b before a as they were given, where
    // sorting by reference would turn them round.
    const auto same = config.entriesAt(path({"Same"}));
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].get().href, href("/area/b"));
    EXPECT_EQ(same[1].get().href, href("/area/a"));
    EXPECT_EQ(config.find(href("/area/a"))->collection, 1);

    const Configuration smaller(std::vector<Entry>{entries[0]});
    // The direction matters: this lists what config holds and smaller lacks, in the path order of
    // config, so "Same" comes before "Same", "Z". Entry b is in both and is left out.
    const auto missing = config.missingFrom(smaller);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].get().href, href("/area/a"));
    EXPECT_EQ(missing[1].get().href, href("/zone/c"));

    // Copies are equal and independent; parents absent and null differ.
    Configuration copy = config;
    EXPECT_TRUE(copy == config);
    std::vector<Entry> changed = entries;
    // Nothing but the parent of one entry changes, from absent in one configuration to /area/b in
    // the other, and that alone must make them unequal.
    changed[3].parent.reset();
    EXPECT_FALSE(Configuration(changed) == config);
    copy.insert({5, href("/button/1"), path({"X"}), std::nullopt});
    EXPECT_FALSE(copy == config);
    EXPECT_EQ(config.find(href("/button/1")), nullptr);
}

TEST(KorvConfigurationManager, SignalsOnlyRealChangesAndClearIsSilent)
{
    KorvConfigurationManager manager;
    QSignalSpy changed(&manager, &KorvConfigurationManager::configurationChanged);
    // A new manager is already empty, so setting an empty configuration changes nothing.
    manager.setConfiguration(Configuration{});
    EXPECT_EQ(changed.count(), 0);
    const Configuration config(building());
    manager.setConfiguration(config);
    EXPECT_EQ(changed.count(), 1);
    // The objects are created anew, so the manager has to compare contents; comparing identity
    // would signal here.
    manager.setConfiguration(Configuration(building()));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(manager.find(href("/device/k")), nullptr);
    EXPECT_EQ(manager.buttonsOfDevice(href("/device/k")).size(), 2u);
    EXPECT_EQ(manager.deviceOfButton(href("/button/b1")), manager.find(href("/device/k")));
    EXPECT_EQ(manager.entriesAt(path({"Hall"})).size(), 1u);
    EXPECT_EQ(manager.entries().size(), config.size());

    Configuration other(building());
    // An equal configuration is swapped in without a signal. The next swap hands in an empty one,
    // which is a change, and the caller's variable then holds the manager's former entries.
    manager.swapConfiguration(other);
    EXPECT_EQ(changed.count(), 1);
    Configuration empty;
    manager.swapConfiguration(empty);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(manager.configuration().isEmpty());
    EXPECT_EQ(empty.size(), config.size());

    manager.setConfiguration(config);
    EXPECT_EQ(changed.count(), 3);
    // The manager is filled at this point, so clearing is a real change that still sends no
    // signal. Code that relies on configurationChanged does not learn of it.
    manager.clear();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(manager.configuration().isEmpty());
}

} // namespace
