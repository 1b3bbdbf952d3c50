/*
 * Checks that deleting scenes or tags, or turning a controller input analog, cleans up the
 * interaction bindings that refer to them. The fixture commits a small project with a filled
 * catalogue of offered endpoints, and the tests commit bindings to it and then run the clean-up in
 * a later transaction. A binding can be touched in two ways: its source or sink key is replaced by
 * an empty one, or its transform is swapped for a changed definition. Results are read back from
 * committed objects, and undo data is reverted to show that the earlier state returns, down to the
 * same definition pointers.
 */
#include "operations/controller_input_operations.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "tag_project.h"

#include "interactions/interaction_property_library.h"
#include "model/core/tag_set_builder.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/output/controller.h"
#include "model/programming/scene.h"

#include <memory>
#include <vector>

namespace InteractionCleanupTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;
namespace P = InteractionProperties;
using Library = InteractionPropertyLibrary;

// The value expected in a scene or tag slot that has lost its object. It also fills the array and
// object parts of a cleared key.
constexpr std::uint32_t None = 0xFFFFFFFFu;
// What a cleared endpoint must equal in full: null property id, no array, no object and index 0.
// Blanking the property id alone would not match it.
const InteractionPropertyKey Missing(QUuid(), None, None, 0);

// The size is a number of bits, so the largest id that fits is size - 1. A test using an id of
// 1000 or more has to pass its own size, as with 999999 in a set of 1000000.
Pellin::Bitvector idSet(std::initializer_list<std::uint32_t> ids, std::size_t size = 1000)
{
    Pellin::Bitvector bits(size);
    for (const std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

// A real project with controller 0 (input 0 digital, input 1 analog), a
// space, ten scenes, a tag set with tags, and its catalogue filled.
class InteractionCleanup : public TagProjectTest
{
protected:
    // The base project has to exist before the first edit. Everything is then added in one
    // transaction, with the catalogue last so that its rebuild finds the objects added before it.
    void SetUp() override
    {
        TagProjectTest::SetUp();
        edit([&] {
            auto controller = std::make_shared<Controller>();
            // Type 1 makes input 0 digital, which is what lets the bindings below use it as a
            // digital source until a test sets the type to 0.
            controller->setGpioInputType(0, 1);
            add(controller, 0);
            for (int i = 0; i < 10; ++i)
                scenes.push_back(static_cast<std::uint32_t>(add(std::make_shared<Scene>())));
            tagSet =
                static_cast<std::uint32_t>(add(std::shared_ptr<TagSet>(TagSetBuilder::makeTagSet(TagSet::Custom))));
            for (int i = 0; i < 3; ++i) {
                const auto tag = static_cast<std::uint32_t>(add(std::make_shared<Tag>()));
                // The tag is added to the project first because the set stores the id that add()
                // hands out. The set itself is already in the project, so it is reached through
                // editObject.
                Archive::editObject<TagSet>(tagSet)->insertTag(tag);
                tags.push_back(tag);
            }
            auto library = std::make_shared<Library>();
            add(library, Library::SingletonId);
            library->rebuild();
        });
    }

    // Commits the binding in a transaction of its own, so a later undo of the clean-up does not
    // remove the binding too. The caller usually keeps its own pointer to the transform, and the
    // binding holds that same object, not a copy; the pointer comparisons in the tests rest on
    // this. Passing {} gives a binding without a transform.
    static Archive::ObjectId addBinding(const InteractionPropertyKey& source, const InteractionPropertyKey& sink,
                                        InteractionBinding::TransformPtr transform)
    {
        Archive::ObjectId id = 0;
        edit([&] {
            auto binding = std::make_shared<InteractionBinding>();
            binding->setSource(source);
            binding->setSink(sink);
            binding->setTransform(std::move(transform));
            id = add(binding);
        });
        return id;
    }

    // Ask for the kind that was put into the binding: the cast gives null for another kind or for
    // no transform. The pointer is borrowed from the definition the binding holds, so fetch it
    // again after an edit that may replace that definition.
    template <class Definition>
    static const Definition* definitionOf(Archive::ObjectId binding)
    {
        return dynamic_cast<const Definition*>(committed<InteractionBinding>(binding)->getTransform().get());
    }

    static Library::PropertyList catalogue(std::uint32_t direction)
    {
        // Returned by value, so a list taken before an edit stays as it was and can be compared
        // with a later one.
        return committed<Library>(Library::SingletonId)->propertyList(direction);
    }

    // Ids in order of creation. Tests name scenes and tags by index here, because the ids
    // themselves are whatever add() returned.
    std::vector<std::uint32_t> scenes;
    std::vector<std::uint32_t> tags;
    std::uint32_t tagSet = 0;
};

TEST_F(InteractionCleanup, ADeletedSceneLeavesItsNumberUnassignedInMappings)
{
    // Five mapped scenes; the one at number 2 goes, number 3 keeps its scene.
    auto five = std::make_shared<SceneLookupTransformDefinition>();
    // The position in the list is the scene number, so scenes[2] sits at number 2.
    five->setScenes({scenes[0], scenes[1], scenes[2], scenes[3], scenes[4]});
    const Archive::ObjectId small = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0),
                                               InteractionPropertyKey(P::ActiveScene, 45, 1), five);
    // A DALI scene mapping of sixteen numbers, two of them the deleted scene.
    auto sixteen = std::make_shared<SceneLookupTransformDefinition>();
    sixteen->resizeLookup(16);
    // The ten scenes wrap round: numbers 10 to 15 repeat scenes[0] to scenes[5], which puts
    // scenes[2] at numbers 2 and 12.
    for (std::uint32_t n = 0; n < 16; ++n)
        sixteen->setLookupEntry(n, scenes[n % 10]);
    const Archive::ObjectId dali = addBinding(InteractionPropertyKey(P::DaliScene, 12, 1, 0),
                                              InteractionPropertyKey(P::ActiveScene, 45, 1), sixteen);

    // The expectations that follow read the project with the removal in force, so this helper has
    // to leave the edit applied after its undo and redo.
    expectUndoAndRedoExact([&] { removeScenesFromInteractions(idSet({scenes[2]})); });

    // The slot is blanked, not erased. Erasing it would move scenes[3] down to number 2 and make
    // the remaining numbers recall the wrong scenes.
    EXPECT_EQ(definitionOf<SceneLookupTransformDefinition>(small)->getScenes(),
              (std::vector<std::uint32_t>{scenes[0], scenes[1], None, scenes[3], scenes[4]}));
    const auto* mapped = definitionOf<SceneLookupTransformDefinition>(dali);
    ASSERT_EQ(mapped->getScenes().size(), 16u);
    for (std::uint32_t n = 0; n < 16; ++n)
        EXPECT_EQ(mapped->getLookupEntry(n), n % 10 == 2 ? None : scenes[n % 10]) << n;
    // The definitions the bindings held are untouched.
    EXPECT_EQ(five->getLookupEntry(2), scenes[2]);
    // The bindings must have been given changed copies. Undo puts back the old pointer, so a
    // change made inside the old definition would still be there after undoing.
    EXPECT_EQ(sixteen->getLookupEntry(12), scenes[2]);
}

TEST_F(InteractionCleanup, ADeletedSceneOfAPairBecomesNoneAndTheBindingStillLinks)
{
    auto pair = std::make_shared<ScenePairTransformDefinition>();
    pair->setOffScene(scenes[1]);
    pair->setOnScene(scenes[2]);
    const Archive::ObjectId toggle = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0),
                                                InteractionPropertyKey(P::ActiveScene, 45, 1), pair);
    // The other scene kinds, each naming the deleted scene.
    auto advance = std::make_shared<SceneAdvanceTransformDefinition>();
    // The deleted scene is listed twice, so stopping at the first match would leave one behind.
    advance->setScenes({scenes[2], scenes[5], scenes[2], scenes[6]});
    // Content and mode are set here so that the replacement definition can be seen to carry over
    // more than the scene list.
    advance->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    advance->setAdvanceMode(SceneAdvanceTransformDefinition::Random);
    auto equality = std::make_shared<SceneEqualityTransformDefinition>();
    equality->setScene(scenes[2]);
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    // Here the scene is the key and the number the value, the reverse of the lookup above.
    numbers->setSceneNumber(scenes[2], 7);
    numbers->setSceneNumber(scenes[3], 8);
    const Archive::ObjectId advancing = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0),
                                                   InteractionPropertyKey(P::ActiveScene, 45, 1), advance);
    const Archive::ObjectId matching = addBinding(InteractionPropertyKey(P::ActiveScene, 45, 1),
                                                  InteractionPropertyKey(P::DigitalOutput, 19, 0, 0), equality);
    const Archive::ObjectId numbering = addBinding(InteractionPropertyKey(P::ActiveScene, 45, 1),
                                                   InteractionPropertyKey(P::DaliScene, 12, 1, 0), numbers);

    expectUndoAndRedoExact([&] { removeScenesFromInteractions(idSet({scenes[2]})); });

    const auto* toggled = definitionOf<ScenePairTransformDefinition>(toggle);
    EXPECT_EQ(toggled->getOffScene(), scenes[1]);
    EXPECT_EQ(toggled->getOnScene(), None);
    // A result of 0 means the binding has no validation error although its on scene is now None.
    EXPECT_EQ(committed<InteractionBinding>(toggle)->validate(), 0u);
    const auto* advanced = definitionOf<SceneAdvanceTransformDefinition>(advancing);
    // An advance list only gives an order, so both entries are taken out and the list closes up
    // from four scenes to two, with the order of the rest kept.
    EXPECT_EQ(advanced->getScenes(), (std::vector<std::uint32_t>{scenes[5], scenes[6]}));
    EXPECT_EQ(advanced->getAdvanceContent(), SceneAdvanceTransformDefinition::CustomScenes);
    EXPECT_EQ(advanced->getAdvanceMode(), SceneAdvanceTransformDefinition::Random);
    EXPECT_EQ(definitionOf<SceneEqualityTransformDefinition>(matching)->getScene(), None);
    // The whole entry goes, since its key was the scene. scenes[3] keeps number 8 and is not moved
    // up to the freed 7.
    EXPECT_EQ(definitionOf<SceneNumberTransformDefinition>(numbering)->getSceneNumbers(),
              (SceneNumberTransformDefinition::SceneNumbers{{scenes[3], 8}}));
}

// Two bindings hold one definition. Both must be moved off it by the removal, and both must be
// back on it after the undo.
TEST_F(InteractionCleanup, UndoPutsBackTheVeryDefinitionASharedBindingHeld)
{
    auto shared = std::make_shared<ScenePairTransformDefinition>();
    shared->setOffScene(scenes[4]);
    shared->setOnScene(scenes[5]);
    const Archive::ObjectId first = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0),
                                               InteractionPropertyKey(P::ActiveScene, 45, 1), shared);
    const Archive::ObjectId second =
        addBinding(InteractionPropertyKey(P::PushButton, 19, 0), InteractionPropertyKey(P::ActiveScene, 45, 2), shared);

    const Archive::EditUndoData undo = editKeepingUndo([&] { removeScenesFromInteractions(idSet({scenes[4]})); });
    // Comparing shared pointers compares addresses, so this demands a different object, and the
    // checks after the revert demand the original one; a copy with equal contents would not pass
    // there.
    EXPECT_NE(committed<InteractionBinding>(first)->getTransform(), shared);
    EXPECT_NE(committed<InteractionBinding>(second)->getTransform(), shared);
    EXPECT_EQ(shared->getOffScene(), scenes[4]);
    revert(undo);
    EXPECT_EQ(committed<InteractionBinding>(first)->getTransform(), shared);
    EXPECT_EQ(committed<InteractionBinding>(second)->getTransform(), shared);
}

TEST_F(InteractionCleanup, ATagNamedOnlyByAnActiveTagKeyChangesNothing)
{
    auto flip = std::make_shared<FlipBoolTransformDefinition>();
    // The active tag key carries the id of the tag set, not of a tag, so removing tags gives no
    // reason to clear it.
    addBinding(InteractionPropertyKey(P::PushButton, 19, 0), InteractionPropertyKey(P::ActiveTag, 46, tagSet), {});
    addBinding(InteractionPropertyKey(P::ActiveTag, 46, tagSet), InteractionPropertyKey(P::DigitalOutput, 19, 0), flip);
    auto otherTag = std::make_shared<TagEqualityTransformDefinition>();
    // The only tag named by a transform here is tags[1], while the removal below asks for tags[0].
    otherTag->setTag(tags[1]);
    addBinding(InteractionPropertyKey(P::ActiveTag, 46, tagSet), InteractionPropertyKey(P::DigitalOutput, 19, 0, 1),
               otherTag);
    // Taken after the bindings are committed, so that they belong to the state that must not
    // change.
    const SavedObjects before = savedObjects();
    const auto undo = editKeepingUndo([&] {
        removeTagsFromInteractions(idSet({tags[0], tagSet}));
        // Nothing to do: no ids, ids past every array.
        removeTagsFromInteractions(Pellin::Bitvector());
        removeScenesFromInteractions(idSet({}));
        removeScenesFromInteractions(idSet({999999}, 1000000));
        // A scene id that happens to equal the tag's is not a scene of any
        // binding here.
        removeScenesFromInteractions(idSet({tags[1]}));
    });
    // Two separate demands: the saved objects are equal to those before, and the transaction
    // recorded nothing that could be undone.
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_TRUE(undo.empty());
}

TEST_F(InteractionCleanup, AnInputTurnedAnalogLosesItsDigitalSourceKeyOnly)
{
    auto flip = std::make_shared<FlipBoolTransformDefinition>();
    flip->setTrigger(FlipBoolTransformDefinition::OnAnyInput);
    // Kept in a variable because this sink must come through the edit unchanged while the source
    // of the same binding is cleared.
    const InteractionPropertyKey output(P::DigitalOutput, 19, 0, 1);
    const Archive::ObjectId binding = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0), output, flip);
    // Another binding of the same controller whose endpoints stay offered.
    const Archive::ObjectId kept = addBinding(InteractionPropertyKey(P::PushButton, 19, 0),
                                              InteractionPropertyKey(P::SuppressSchedule, 19, 0), flip);
    const Library::PropertyList sourcesBefore = catalogue(Library::Sources);

    // Sets input 0 of controller 0 to type 0. The source key (array 19, object 0, index 0) names
    // that very input, so it is no longer offered.
    const Archive::EditUndoData undo = editKeepingUndo([] { setControllerInputType(0, 0, 0); });
    const auto after = committed<InteractionBinding>(binding);
    EXPECT_EQ(after->getSource(), Missing);
    EXPECT_EQ(after->getSource().propertyId, QUuid());
    EXPECT_EQ(after->getSink(), output);
    // The same pointer is expected even right after the edit: losing an endpoint replaces only the
    // key, and the definition is not copied as it is when a scene goes.
    EXPECT_EQ(after->getTransform(), flip);
    EXPECT_EQ(committed<InteractionBinding>(kept)->getSource(), InteractionPropertyKey(P::PushButton, 19, 0));
    EXPECT_EQ(committed<Controller>(0)->getGpioInput(0).type, 0);
    // The catalogue has to follow within the same transaction, otherwise it would go on offering
    // the digital input and the key would look valid.
    EXPECT_NE(catalogue(Library::Sources), sourcesBefore);

    // One undo step brings back the input, the catalogue and the key.
    revert(undo);
    EXPECT_EQ(committed<InteractionBinding>(binding)->getSource(), InteractionPropertyKey(P::DigitalInput, 19, 0, 0));
    EXPECT_EQ(committed<InteractionBinding>(binding)->getTransform(), flip);
    EXPECT_EQ(committed<Controller>(0)->getGpioInput(0).type, 1);
    EXPECT_EQ(catalogue(Library::Sources), sourcesBefore);
}

TEST_F(InteractionCleanup, AllThreeInOneTransactionUndoInOneStep)
{
    auto pair = std::make_shared<ScenePairTransformDefinition>();
    pair->setOnScene(scenes[0]);
    // This binding is hit twice in the transaction below, in its transform by the scene removal
    // and in its source by the input change. The second edit must build on the first and not on
    // the committed state.
    const Archive::ObjectId scenesBinding = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0),
                                                       InteractionPropertyKey(P::ActiveScene, 45, 1), pair);
    auto lookup = std::make_shared<TagLookupTransformDefinition>();
    lookup->setTags({tags[0], tags[1], tags[2]});
    const Archive::ObjectId tagsBinding = addBinding(InteractionPropertyKey(P::DaliScene, 12, 1, 0),
                                                     InteractionPropertyKey(P::ActiveTag, 46, tagSet), lookup);
    const SavedObjects before = savedObjects();
    const Library::PropertyList sourcesBefore = catalogue(Library::Sources);

    const Archive::EditUndoData undo = editKeepingUndo([&] {
        removeScenesFromInteractions(idSet({scenes[0]}));
        removeTagsFromInteractions(idSet({tags[1]}));
        setControllerInputType(0, 0, 0);
    });
    EXPECT_EQ(definitionOf<ScenePairTransformDefinition>(scenesBinding)->getOnScene(), None);
    EXPECT_FALSE(committed<InteractionBinding>(scenesBinding)->getSource().isValid());
    // Tags in a lookup are treated like scenes: slot 1 becomes None and tags[2] stays at slot 2.
    EXPECT_EQ(definitionOf<TagLookupTransformDefinition>(tagsBinding)->getTags(),
              (std::vector<std::uint32_t>{tags[0], None, tags[2]}));

    // Reverting returns the data for the opposite step, which is used below to redo the three
    // operations together.
    const Archive::EditUndoData redo = revert(undo);
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(catalogue(Library::Sources), sourcesBefore);
    EXPECT_EQ(committed<InteractionBinding>(scenesBinding)->getTransform(), pair);
    EXPECT_EQ(committed<InteractionBinding>(tagsBinding)->getTransform(), lookup);
    revert(redo);
    EXPECT_EQ(definitionOf<ScenePairTransformDefinition>(scenesBinding)->getOnScene(), None);
}

TEST_F(InteractionCleanup, BindingsNamingNothingKnownAreClearedOrSkipped)
{
    // Keys of a provider the catalogue never offered, of unknown kinds, of
    // arrays that do not exist; an overlong lookup; a binding without any
    // transform.
    const QUuid unknownKind = QUuid::createUuidV5(QUuid(), QStringLiteral("unknown"));
    const Archive::ObjectId unknown = addBinding(InteractionPropertyKey(unknownKind, 19, 0, 0),
                                                 InteractionPropertyKey(P::DigitalOutput, 19, 0, 0), {});
    const Archive::ObjectId strangeArray = addBinding(InteractionPropertyKey(P::PushButton, 4000, 0),
                                                      InteractionPropertyKey(P::DigitalOutput, 77777, 0), {});
    auto longLookup = std::make_shared<SceneLookupTransformDefinition>();
    // Far more entries than the sixteen used above, all naming the scene to be removed, to show
    // that the length of a lookup does not limit the clean-up.
    longLookup->setScenes(std::vector<std::uint32_t>(5000, scenes[3]));
    const Archive::ObjectId overlong = addBinding(InteractionPropertyKey(P::DigitalInput, 19, 0, 0),
                                                  InteractionPropertyKey(P::ActiveScene, 45, 1), longLookup);
    edit([&] {
        const auto library = Archive::editObject<Library>(Library::SingletonId);
        // Each call covers one provider, given by array and object. The first clears the unknown
        // kind on 19/0 but keeps its offered digital output; the second clears the push button on
        // 4000/0.
        resetMissingInteractionEndpoints(*library, 19, 0);
        resetMissingInteractionEndpoints(*library, 4000, 0);
        // The second id is the last bit of the set, 1048575 of 1048576. It stands for no scene
        // here and must not disturb the removal of scenes[3].
        removeScenesFromInteractions(idSet({scenes[3], (1u << 20) - 1}, 1u << 20));
    });
    EXPECT_EQ(committed<InteractionBinding>(unknown)->getSource(), Missing);
    EXPECT_EQ(committed<InteractionBinding>(unknown)->getSink(), InteractionPropertyKey(P::DigitalOutput, 19, 0, 0));
    EXPECT_EQ(committed<InteractionBinding>(strangeArray)->getSource(), Missing);
    // Array 77777 was not the removed provider: left for its own clean-up.
    EXPECT_EQ(committed<InteractionBinding>(strangeArray)->getSink(),
              InteractionPropertyKey(P::DigitalOutput, 77777, 0));
    // All 5000 entries are blanked and the length is kept.
    EXPECT_EQ(definitionOf<SceneLookupTransformDefinition>(overlong)->getScenes(),
              std::vector<std::uint32_t>(5000, None));
}

} // namespace InteractionCleanupTestFile
