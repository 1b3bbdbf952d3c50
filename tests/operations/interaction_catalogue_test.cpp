/*
 * Checks the catalogue of interaction endpoints, which lists for sources and for sinks the kinds
 * on offer and the keys of each kind. The fixture sets up controller 0 and the singleton library
 * and fills it with rebuild(). The tests then either rebuild it or let the operations on spaces,
 * DALI interfaces, tag sets and controller inputs update it step by step. Order is part of what is
 * checked: a rebuild gives a fixed sequence of kinds, while later additions go to the end. Results
 * are read from the committed library after the edit has ended.
 */
#include "operations/controller_input_operations.h"
#include "operations/dali_interface_operations.h"
#include "operations/space_operations.h"
#include "operations/tag_operations.h"
#include "tag_project.h"

#include "archive/transponders.h"
#include "interactions/interaction_property_library.h"
#include "model/core/space.h"
#include "model/core/tag_set_builder.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"

#include <QPolygonF>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace InteractionCatalogueTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;
namespace P = InteractionProperties;
using Library = InteractionPropertyLibrary;
using Keys = std::vector<InteractionPropertyKey>;

constexpr std::uint32_t Sources = Library::Sources;
constexpr std::uint32_t Sinks = Library::Sinks;

// Keeps the library's own order, so comparing the result with a list also checks the sequence of
// the kinds.
std::vector<QUuid> kindsOf(const Library& library, std::uint32_t direction)
{
    std::vector<QUuid> kinds;
    for (std::size_t i = 0; i < library.kindCount(direction); ++i)
        kinds.push_back(library.kindAt(direction, i));
    return kinds;
}

// Builds the expected keys of one object in the order of the given indices. The comparison with
// keysOf() is therefore sensitive to order as well as to content.
Keys keysFrom(const QUuid& kind, std::uint32_t array, std::uint32_t object, std::vector<std::uint32_t> indices)
{
    Keys keys;
    for (const std::uint32_t index : indices)
        keys.emplace_back(kind, array, object, index);
    return keys;
}

// Gives the indices 0 to 15 for the groups and, if asked for, 192 for broadcast: 17 entries with
// it, 16 without.
std::vector<std::uint32_t> groupsAndBroadcast(bool broadcast)
{
    std::vector<std::uint32_t> indices;
    for (std::uint32_t group = 0; group < 16; ++group)
        indices.push_back(group);
    if (broadcast)
        indices.push_back(192);
    return indices;
}

// A real project whose controller 0 has a digital input 0 and an analog
// input 1, with its catalogue object in place, filled as the activation
// fills it.
class InteractionCatalogue : public TagProjectTest
{
protected:
    void SetUp() override
    {
        // The base class has to set up the project first, because the edit below already reads and
        // changes it.
        TagProjectTest::SetUp();
        TimelineBuilder::Operations operations;
        edit([&] {
            // A new project may bring spaces of its own; these tests count them.
            auto spaces = Archive::ObjectIterator<Space>::begin(0, true);
            // The ids are collected before anything is deleted, so that the iterator does not walk
            // an array that is shrinking under it.
            std::vector<std::uint32_t> existing;
            while (spaces.next())
                existing.push_back(static_cast<std::uint32_t>(spaces.getObjectId()));
            for (const std::uint32_t id : existing)
                deleteSpace(id, operations);
            auto controller = std::make_shared<Controller>();
            // Type 1 makes input 0 digital and type 0 makes input 1 analog. The tests rely on
            // having exactly one analog input, since changing it makes the whole kind disappear.
            controller->setGpioInputType(0, 1);
            controller->setGpioInputType(1, 0);
            add(controller, 0);
            // The library sits at its fixed singleton id, where the helpers and the tests look it
            // up. It is stored empty and is filled by the rebuild() after this edit.
            add(std::make_shared<Library>(), Library::SingletonId);
        });
        rebuild();
    }

    static void rebuild()
    {
        // Clearing comes first so that entries of objects removed since the last fill do not
        // remain and the kinds stand in the order of a fresh rebuild, whatever was appended
        // before.
        edit([] {
            const auto library = Archive::editObject<Library>(Library::SingletonId);
            library->clear();
            library->rebuild();
        });
    }

    // Has to be called again after an edit to see that edit's result; the tests do so instead of
    // keeping one pointer throughout.
    static Archive::ConstObjectPtr<Library> library() { return committed<Library>(Library::SingletonId); }

    // Needs no call to the library, because createSpace() enters the new space in the catalogue
    // itself. Tests that never rebuild depend on this.
    static std::uint32_t newSpace()
    {
        std::uint32_t id = 0;
        edit([&] { id = createSpace(QPointF(1, 1), QPolygonF(QRectF(0, 0, 10, 10)), 0xFFFFFFFFu); });
        return id;
    }

    // Adds the set directly and not through an operation, so the tracker and the library have to
    // be told by hand. The set is stored first, as both need its id.
    static std::uint32_t newTagSet(std::uint8_t type)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = static_cast<std::uint32_t>(add(std::shared_ptr<TagSet>(TagSetBuilder::makeTagSet(type))));
            // Inside the edit this lookup already finds the set that was added just above.
            UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(id));
            Archive::editObject<Library>(Library::SingletonId)->addTagSet(id);
        });
        return id;
    }
};

TEST_F(InteractionCatalogue, RebuildOffersTheControllerDaliSpacesAndTagSets)
{
    std::uint32_t dali = 0;
    // These objects are entered one at a time, and the rebuild afterwards puts their kinds into
    // its own order, independent of the order of creation here.
    edit([&] { dali = createDaliInterface(); });
    const std::uint32_t space = newSpace();
    const std::uint32_t emergency = newTagSet(TagSet::Emergency);
    const std::uint32_t occupancy = newTagSet(TagSet::Occupancy);
    rebuild();

    const auto lib = library();
    // The expected order runs from the controller's kinds through DALI and the spaces to the tag
    // sets. Inputs, the push button and the DALI commands for down, off and up can be sources but
    // not sinks.
    EXPECT_EQ(kindsOf(*lib, Sources),
              (std::vector<QUuid>{P::DigitalInput, P::AnalogInput, P::PushButton, P::SuppressSchedule, P::DaliScene,
                                  P::DaliDirectLevel, P::DaliLevelDown, P::DaliLevelOff, P::DaliLevelUp, P::ActiveScene,
                                  P::IntensityMaster, P::Emergency, P::ActiveTag}));
    EXPECT_EQ(kindsOf(*lib, Sinks),
              (std::vector<QUuid>{P::DigitalOutput, P::SuppressSchedule, P::DaliScene, P::DaliDirectLevel,
                                  P::ActiveScene, P::IntensityMaster, P::Emergency, P::ActiveTag}));
    // Array 19 with object 0 is the controller. The last number in a key is the input or output:
    // input 0 is digital and input 1 analog, while both outputs 0 and 1 are offered.
    EXPECT_EQ(lib->keysOf(Sources, P::DigitalInput, 19, 0), keysFrom(P::DigitalInput, 19, 0, {0}));
    EXPECT_EQ(lib->keysOf(Sources, P::AnalogInput, 19, 0), keysFrom(P::AnalogInput, 19, 0, {1}));
    EXPECT_EQ(lib->keysOf(Sinks, P::DigitalOutput, 19, 0), keysFrom(P::DigitalOutput, 19, 0, {0, 1}));
    for (const QUuid& kind : {P::DaliScene, P::DaliDirectLevel, P::DaliLevelDown, P::DaliLevelOff, P::DaliLevelUp})
        EXPECT_EQ(lib->keysOf(Sources, kind, 12, dali), keysFrom(kind, 12, dali, groupsAndBroadcast(true)));
    // A broadcast scene is no sink; a broadcast level is.
    EXPECT_EQ(lib->keysOf(Sinks, P::DaliScene, 12, dali), keysFrom(P::DaliScene, 12, dali, groupsAndBroadcast(false)));
    EXPECT_EQ(lib->keysOf(Sinks, P::DaliDirectLevel, 12, dali),
              keysFrom(P::DaliDirectLevel, 12, dali, groupsAndBroadcast(true)));
    // An object is named by its array and its id; the spaces are in array 45 and the tag sets in
    // array 46.
    EXPECT_EQ(lib->objectsOf(Sinks, P::ActiveScene), (std::vector<Library::ObjectRef>{{45, space}}));
    // The emergency set offers the project's emergency endpoint and no active tag.
    EXPECT_EQ(lib->objectsOf(Sources, P::Emergency), (std::vector<Library::ObjectRef>{{19, 0}}));
    EXPECT_EQ(lib->objectsOf(Sinks, P::ActiveTag), (std::vector<Library::ObjectRef>{{46, occupancy}}));
    EXPECT_FALSE(lib->contains(Sources, InteractionPropertyKey(P::ActiveTag, 46, emergency)));

    // Rebuilding over a full catalogue adds nothing.
    const Library::PropertyList sources = lib->propertyList(Sources);
    const Library::PropertyList sinks = lib->propertyList(Sinks);
    // Called without clear() this time, so an entry that was not recognised as already present
    // would show up twice in the lists.
    edit([] { Archive::editObject<Library>(Library::SingletonId)->rebuild(); });
    EXPECT_EQ(library()->propertyList(Sources), sources);
    EXPECT_EQ(library()->propertyList(Sinks), sinks);

    // Without controller 0 there are no controller endpoints.
    edit([] { Archive::removeObject(19, Archive::getFromContext(19, 0)); });
    // The controller was removed directly, so the catalogue learns of it through this rebuild.
    // With the controller's kinds gone, the first DALI kind moves to the front of both directions.
    rebuild();
    EXPECT_EQ(kindsOf(*library(), Sources).front(), P::DaliScene);
    EXPECT_EQ(kindsOf(*library(), Sinks).front(), P::DaliScene);
}

TEST_F(InteractionCatalogue, TheLastSpaceTakesItsKindsAndANewOneAppendsThemAfterKindsAddedMeanwhile)
{
    const std::uint32_t first = newSpace();
    const std::uint32_t second = newSpace();
    // Watches the library object itself, so the spy counts how often a change to the catalogue is
    // announced.
    Archive::ObjectTransponder watch(Library::_getArrayId(), Library::SingletonId);
    QSignalSpy updates(&watch, &Archive::ObjectTransponder::objectChanged);

    TimelineBuilder::Operations operations;
    edit([&] { deleteSpace(first, operations); });
    // One space is left, so the kind stays and merely loses the key of the deleted one.
    EXPECT_EQ(library()->objectsOf(Sources, P::ActiveScene), (std::vector<Library::ObjectRef>{{45, second}}));
    edit([&] { deleteSpace(second, operations); });
    // Each of the two deleting edits is announced once, although each of them takes keys of
    // several kinds in both directions.
    EXPECT_EQ(updates.count(), 2);
    for (const std::uint32_t direction : {Sources, Sinks}) {
        const std::vector<QUuid> kinds = kindsOf(*library(), direction);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), P::ActiveScene), 0) << direction;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), P::IntensityMaster), 0) << direction;
    }

    std::uint32_t dali = 0;
    // The DALI interface is created while no space exists. Its kinds are therefore appended first,
    // and those of the third space have to follow them.
    edit([&] { dali = createDaliInterface(); });
    const std::uint32_t third = newSpace();
    // Two announcements from the deletions and one each for the interface and the new space make
    // four.
    EXPECT_EQ(updates.count(), 4);
    for (const std::uint32_t direction : {Sources, Sinks}) {
        const std::vector<QUuid> kinds = kindsOf(*library(), direction);
        // Ends the test if there are fewer than three kinds; the unsigned subtraction in the next
        // line would otherwise wrap around.
        ASSERT_GE(kinds.size(), 3u);
        // The kind in front of the space's two is the last one that DALI offers in this direction:
        // the level-up command for sources, the direct level for sinks.
        EXPECT_EQ(kinds[kinds.size() - 3], direction == Sources ? P::DaliLevelUp : P::DaliDirectLevel) << direction;
        EXPECT_EQ(kinds[kinds.size() - 2], P::ActiveScene) << direction;
        EXPECT_EQ(kinds.back(), P::IntensityMaster) << direction;
        EXPECT_EQ(library()->keysOf(direction, P::ActiveScene, 45, third), keysFrom(P::ActiveScene, 45, third, {0}));
    }
    EXPECT_FALSE(library()->objectsOf(Sinks, P::DaliScene).empty());
    EXPECT_EQ(library()->objectsOf(Sinks, P::DaliScene).front(), (Library::ObjectRef{12, dali}));

    // A change that does not touch the catalogue does not announce it.
    edit([&] { Archive::editObject<Space>(third)->setUserName(QStringLiteral("Foyer")); });
    EXPECT_EQ(updates.count(), 4);
}

TEST_F(InteractionCatalogue, AnInputThatChangesKindMovesItsKey)
{
    // Analog to digital: the only analog input leaves, so does its kind.
    edit([] { setControllerInputType(0, 1, 2); });
    // Type 2 counts as digital too, so input 1 joins input 0 under the digital kind and the list
    // becomes 0, 1.
    EXPECT_EQ(library()->keysOf(Sources, P::DigitalInput, 19, 0), keysFrom(P::DigitalInput, 19, 0, {0, 1}));
    std::vector<QUuid> kinds = kindsOf(*library(), Sources);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), P::AnalogInput), 0);

    // Digital to analog: the kind comes back at the end.
    edit([] { setControllerInputType(0, 0, 0); });
    // The local list still shows the state before the edit, so it has to be read again.
    kinds = kindsOf(*library(), Sources);
    // After a rebuild the analog kind stands second. Here it had vanished and was added anew,
    // which puts it last.
    EXPECT_EQ(kinds.back(), P::AnalogInput);
    EXPECT_EQ(library()->keysOf(Sources, P::AnalogInput, 19, 0), keysFrom(P::AnalogInput, 19, 0, {0}));
    EXPECT_EQ(library()->keysOf(Sources, P::DigitalInput, 19, 0), keysFrom(P::DigitalInput, 19, 0, {1}));

    // Digital to another digital type, inputs the catalogue does not offer and
    // missing controllers leave it as it is.
    const Library::PropertyList before = library()->propertyList(Sources);
    // Input 1 goes from type 2 to type 1 and stays digital. Input 5 is not offered, -1 and 99 name
    // no input, and controller 7 does not exist.
    edit([] {
        setControllerInputType(0, 1, 1);
        setControllerInputType(0, 5, 1);
        setControllerInputType(0, -1, 1);
        setControllerInputType(0, 99, 1);
        setControllerInputType(7, 0, 1);
    });
    EXPECT_EQ(library()->propertyList(Sources), before);
    // The type of input 5 is stored on the controller even though the catalogue has no key for it.
    // Being left out of the catalogue does not block the setting.
    EXPECT_EQ(committed<Controller>(0)->getGpioInput(5).type, 1);
}

TEST_F(InteractionCatalogue, TheEmergencySetOffersEmergencyAndTakesItWhenDeleted)
{
    const std::uint32_t emergency = newTagSet(TagSet::Emergency);
    for (const std::uint32_t direction : {Sources, Sinks}) {
        // The endpoint belongs to controller 0 and not to the tag set, so its key does not contain
        // the set's id. Removing it therefore depends on knowing that the deleted set was an
        // emergency set.
        EXPECT_EQ(library()->keysOf(direction, P::Emergency, 19, 0), keysFrom(P::Emergency, 19, 0, {0}));
        EXPECT_TRUE(library()->objectsOf(direction, P::ActiveTag).empty());
    }
    // The operation updates the catalogue by itself; no rebuild comes between it and the check.
    edit([&] { deleteTagSet(emergency); });
    for (const std::uint32_t direction : {Sources, Sinks})
        EXPECT_TRUE(library()->objectsOf(direction, P::Emergency).empty()) << direction;
}

// The set's type is read after the set has already left the edit: the
// committed set still tells an emergency set from another one.
TEST_F(InteractionCatalogue, ASetRemovedEarlierInTheEditIsReadAsCommitted)
{
    const std::uint32_t emergency = newTagSet(TagSet::Emergency);
    const std::uint32_t occupancy = newTagSet(TagSet::Occupancy);
    edit([&] {
        for (const std::uint32_t id : {emergency, occupancy})
            Archive::removeObject(46, Archive::getFromContext(46, id));
        // Shows that the ordinary lookup no longer finds the set at this point. removeTagSet() has
        // to learn the type in another way to choose between the emergency endpoint and an active
        // tag.
        ASSERT_FALSE(Archive::findCommittedObject<TagSet>(emergency));
        const auto lib = Archive::editObject<Library>(Library::SingletonId);
        lib->removeTagSet(emergency);
        lib->removeTagSet(occupancy);
        // An id that never was a set.
        lib->removeTagSet(999);
    });
    for (const std::uint32_t direction : {Sources, Sinks}) {
        EXPECT_TRUE(library()->objectsOf(direction, P::Emergency).empty()) << direction;
        EXPECT_TRUE(library()->objectsOf(direction, P::ActiveTag).empty()) << direction;
    }
    // The emergency endpoint is listed under the controller, so taking it away must leave the
    // controller's other kinds in place.
    EXPECT_FALSE(library()->objectsOf(Sources, P::PushButton).empty());
}

TEST_F(InteractionCatalogue, DeletingADaliInterfaceResetsItsBindingsAndRestoringOffersItAgain)
{
    std::uint32_t dali = 0;
    edit([&] { dali = createDaliInterface(); });
    const std::uint32_t space = newSpace();
    // One binding has the DALI interface as its sink, the other as its source, so that each end is
    // reset once and the opposite end can be seen to stay.
    Archive::ObjectId toDali = 0, fromDali = 0;
    // Kept outside the edit so the same pointer can be compared later; equality of shared pointers
    // means the same object, not an equal copy.
    auto threshold = std::make_shared<FractionThresholdTransformDefinition>();
    edit([&] {
        auto first = std::make_shared<InteractionBinding>();
        first->setSource(InteractionPropertyKey(P::PushButton, 19, 0));
        first->setSink(InteractionPropertyKey(P::DaliDirectLevel, 12, dali, 192));
        toDali = add(first);
        auto second = std::make_shared<InteractionBinding>();
        second->setSource(InteractionPropertyKey(P::DaliDirectLevel, 12, dali, 3));
        second->setSink(InteractionPropertyKey(P::IntensityMaster, 45, space));
        second->setTransform(threshold);
        fromDali = add(second);
    });
    const Library::PropertyList sources = library()->propertyList(Sources);

    // Is built with just the interface's id. The deletion fills in the rest, including the binding
    // keys that the restore reads.
    DaliInterfaceUndoData undo(dali);
    edit([&] { deleteDaliInterface(undo); });
    EXPECT_TRUE(library()->objectsOf(Sources, P::DaliScene).empty());
    EXPECT_EQ(committed<InteractionBinding>(toDali)->getSource(), InteractionPropertyKey(P::PushButton, 19, 0));
    // A reset key has a null kind, all bits set for array and object, and index 0. The binding
    // itself survives, and so does its source.
    EXPECT_EQ(committed<InteractionBinding>(toDali)->getSink(),
              InteractionPropertyKey(QUuid(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0));
    EXPECT_FALSE(committed<InteractionBinding>(fromDali)->getSource().isValid());
    EXPECT_EQ(committed<InteractionBinding>(fromDali)->getSink(),
              InteractionPropertyKey(P::IntensityMaster, 45, space));
    // Resetting the source leaves the transform on the binding.
    EXPECT_EQ(committed<InteractionBinding>(fromDali)->getTransform(), threshold);

    // Each of the two bindings lost one end, which gives two recorded entries.
    ASSERT_EQ(undo.bindingKeys.size(), 2u);

    // The command's own way back puts the keys back as well; a key the user
    // chose meanwhile stays.
    edit([&] {
        // The new source must be in place before the restore runs. The restore then finds a valid
        // key there and leaves it alone, whereas the other binding's sink is still reset and gets
        // its old key back.
        Archive::editObject<InteractionBinding>(fromDali)->setSource(InteractionPropertyKey(P::DigitalInput, 19, 0, 0));
        restoreDaliInterface(undo);
    });
    // The interface returns under its former id with all 17 scene keys, so the recorded binding
    // keys fit it again.
    EXPECT_EQ(library()->keysOf(Sources, P::DaliScene, 12, dali),
              keysFrom(P::DaliScene, 12, dali, groupsAndBroadcast(true)));
    EXPECT_EQ(committed<InteractionBinding>(toDali)->getSink(),
              InteractionPropertyKey(P::DaliDirectLevel, 12, dali, 192));
    EXPECT_EQ(committed<InteractionBinding>(fromDali)->getSource(), InteractionPropertyKey(P::DigitalInput, 19, 0, 0));
}

} // namespace InteractionCatalogueTestFile
