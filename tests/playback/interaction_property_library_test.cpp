/*
 * Checks the library that lists which properties exist as sources (direction 0) and as sinks
 * (direction 1), grouped by kind, then by providing object, then by index. Kinds and objects keep
 * the order in which they were first added, while indices are sorted and free of duplicates. The
 * tests lean on both orders when they index the lists, and on empty answers for directions, kinds
 * and objects that are not there.
 */
#include "interactions/interaction_property_library.h"
#include "model/interfaces/interaction_properties.h"

#include <gtest/gtest.h>

namespace P = InteractionProperties;

namespace InteractionPropertyLibraryTestFile {

using Library = InteractionPropertyLibrary;

// Finds one object's index list within a direction and kind. An empty result means the object is
// not listed, because entries without indices are removed from the library.
std::vector<std::uint32_t> indicesOf(const Library& library, std::uint32_t direction, const QUuid& kind,
                                     std::uint32_t array, std::uint32_t object)
{
    for (const auto& entry : library.propertyList(direction)) {
        if (entry.kind != kind)
            continue;
        for (const auto& objectEntry : entry.objects) {
            if (objectEntry.array == array && objectEntry.objectId == object)
                return objectEntry.indices;
        }
    }
    return {};
}

TEST(InteractionPropertyLibrary, KeysKeepFirstAddedOrderAndAscendingIndices)
{
    Library library;
    // The index 3 comes twice and the order is mixed, yet the stored list is 0, 3, 192.
    for (const std::uint32_t index : {192u, 3u, 0u, 3u})
        library.addSource(P::DaliScene, 12, 4, index);
    library.addSource(P::ActiveScene, 45, 1, 0);
    // Joins the existing kind entry although another kind was added in between, so there are still
    // two kinds.
    library.addSource(P::DaliScene, 12, 2, 5);
    EXPECT_EQ(indicesOf(library, 0, P::DaliScene, 12, 4), (std::vector<std::uint32_t>{0, 3, 192}));
    ASSERT_EQ(library.propertyList(0).size(), 2u);
    EXPECT_EQ(library.propertyList(0)[0].kind, P::DaliScene);
    // Object 2 stands after object 4: objects are not sorted by id.
    EXPECT_EQ(library.propertyList(0)[0].objects[1].objectId, 2u);
    EXPECT_TRUE(library.propertyList(1).empty());
    // There is no direction 2; asking for it gives an empty list.
    EXPECT_TRUE(library.propertyList(2).empty());
    EXPECT_TRUE(library.contains(0, InteractionPropertyKey(P::DaliScene, 12, 4, 192)));
    EXPECT_FALSE(library.contains(0, InteractionPropertyKey(P::DaliScene, 12, 4, 1)));
    EXPECT_FALSE(library.contains(1, InteractionPropertyKey(P::DaliScene, 12, 4, 3)));

    // Emptied entries go; the kinds after a removed one move up.
    library.removeSource(P::DaliScene, 12, 2, 5);
    // Removing the same key again does nothing.
    library.removeSource(P::DaliScene, 12, 2, 5);
    // Takes all three indices of object 4 at once. Object 2 is already gone, so the kind loses its
    // entry and ActiveScene moves to the front.
    library.removeObject(12, 4);
    ASSERT_EQ(library.propertyList(0).size(), 1u);
    EXPECT_EQ(library.propertyList(0)[0].kind, P::ActiveScene);
    library.addSource(P::DaliScene, 12, 4, 1);
    // A kind that comes back is treated as new and goes to the end, not to its former place.
    EXPECT_EQ(library.propertyList(0)[1].kind, P::DaliScene);
}

TEST(InteractionPropertyLibrary, QueriesAnswerByDirectionKindAndProvider)
{
    Library library;
    for (const std::uint32_t index : {5u, 1u, 3u})
        library.addSink(P::DaliDirectLevel, 12, 2, index);
    library.addSink(P::ActiveScene, 45, 7, 0);
    library.addSink(P::DaliDirectLevel, 12, 1, 0);
    EXPECT_EQ(library.kindCount(1), 2u);
    EXPECT_EQ(library.kindCount(0), 0u);
    EXPECT_EQ(library.kindCount(7), 0u);
    EXPECT_EQ(library.kindAt(1, 0), P::DaliDirectLevel);
    EXPECT_EQ(library.kindAt(1, 1), P::ActiveScene);
    // A position past the end gives a null kind, and so does an unknown direction.
    EXPECT_TRUE(library.kindAt(1, 2).isNull());
    EXPECT_TRUE(library.kindAt(2, 0).isNull());
    EXPECT_EQ(library.objectsOf(1, P::DaliDirectLevel), (std::vector<Library::ObjectRef>{{12, 2}, {12, 1}}));
    EXPECT_TRUE(library.objectsOf(0, P::DaliDirectLevel).empty());
    EXPECT_TRUE(library.objectsOf(1, P::Emergency).empty());
    // The keys come out by ascending index although they were added as 5, 1, 3.
    EXPECT_EQ(library.keysOf(1, P::DaliDirectLevel, 12, 2),
              (std::vector<InteractionPropertyKey>{
                  {P::DaliDirectLevel, 12, 2, 1}, {P::DaliDirectLevel, 12, 2, 3}, {P::DaliDirectLevel, 12, 2, 5}}));
    EXPECT_TRUE(library.keysOf(1, P::DaliDirectLevel, 12, 9).empty());
    EXPECT_TRUE(library.keysOf(3, P::DaliDirectLevel, 12, 2).empty());

    // An input that changes kind moves its key; the old kind goes with its
    // last key, the new one comes last.
    library.addControllerInput(0, 1, false);
    library.addControllerInput(0, 0, true);
    // Input 1 was added first and is analog, which puts that kind at the front.
    EXPECT_EQ(library.kindAt(0, 0), P::AnalogInput);
    // The flags are the old and the new state: input 1 leaves AnalogInput, whose entry had no
    // other key, and joins input 0 under DigitalInput.
    library.updateControllerInput(0, 1, false, true);
    EXPECT_EQ(library.kindCount(0), 1u);
    EXPECT_EQ(library.kindAt(0, 0), P::DigitalInput);
    EXPECT_EQ(library.keysOf(0, P::DigitalInput, 19, 0),
              (std::vector<InteractionPropertyKey>{{P::DigitalInput, 19, 0, 0}, {P::DigitalInput, 19, 0, 1}}));
    EXPECT_EQ(Library::inputKind(false), P::AnalogInput);
    const auto copy = library.clone();
    // The cast to a reference throws if the clone is of another class, so the copy's type is
    // checked along with its contents.
    EXPECT_EQ(dynamic_cast<const Library&>(*copy).propertyList(0), library.propertyList(0));
    EXPECT_EQ(dynamic_cast<const Library&>(*copy).propertyList(1), library.propertyList(1));
}

} // namespace InteractionPropertyLibraryTestFile
