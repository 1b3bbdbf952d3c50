/*
 * Checks the library that lists which properties can serve as an interaction's input (direction 0)
 * or output (direction 1). Entries nest from kind to provider object to index list, and the tests
 * add and remove at different levels to see that emptied levels disappear and the order of the
 * rest holds.
 */
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_property_library.h"

#include <gtest/gtest.h>

namespace P = InteractionProperties;

namespace {

using Library = InteractionPropertyLibrary;

// Finds the index list of one provider object by walking the kinds and then their objects. An
// absent entry gives an empty list.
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
    for (const std::uint32_t index : {192u, 3u, 0u, 3u})
        library.addSource(P::DaliScene, 12, 4, index);
    library.addSource(P::ActiveScene, 45, 1, 0);
    library.addSource(P::DaliScene, 12, 2, 5);
    // The indices were added as 192, 3, 0, 3: the duplicate is dropped and the rest are sorted,
    // while kinds and objects stay in the order of first addition.
    EXPECT_EQ(indicesOf(library, 0, P::DaliScene, 12, 4), (std::vector<std::uint32_t>{0, 3, 192}));
    ASSERT_EQ(library.propertyList(0).size(), 2u);
    EXPECT_EQ(library.propertyList(0)[0].kind, P::DaliScene);
    EXPECT_EQ(library.propertyList(0)[0].objects[1].objectId, 2u);
    EXPECT_TRUE(library.propertyList(1).empty());
    // A direction other than 0 or 1 yields an empty list.
    EXPECT_TRUE(library.propertyList(2).empty());
    EXPECT_TRUE(library.contains(0, InteractionPropertyKey(P::DaliScene, 12, 4, 192)));
    EXPECT_FALSE(library.contains(0, InteractionPropertyKey(P::DaliScene, 12, 4, 1)));
    EXPECT_FALSE(library.contains(1, InteractionPropertyKey(P::DaliScene, 12, 4, 3)));

    // Emptied entries go; the kinds after a removed one move up.
    library.removeSource(P::DaliScene, 12, 2, 5);
    // Removing the same source twice has no further effect. With object 2 gone, removeObject takes
    // away all three indices of object 4, which empties the DALI Scene kind.
    library.removeSource(P::DaliScene, 12, 2, 5);
    library.removeObject(12, 4);
    ASSERT_EQ(library.propertyList(0).size(), 1u);
    EXPECT_EQ(library.propertyList(0)[0].kind, P::ActiveScene);
    library.addSource(P::DaliScene, 12, 4, 1);
    // A kind that was removed and added again goes to the end and does not regain its old place.
    EXPECT_EQ(library.propertyList(0)[1].kind, P::DaliScene);
}

TEST(InteractionPropertyLibrary, TagSetsOfferTheActiveTagAndTheEmergencySetTheEmergencyEndpoint)
{
    Library library;
    // Sets 7 and 8 are ordinary and set 9 is the emergency set, which offers no Active Tag of its
    // own.
    library.addTagSet(7, false);
    library.addTagSet(8, false);
    library.addTagSet(9, true);
    for (const std::uint32_t direction : {0u, 1u}) {
        EXPECT_TRUE(library.contains(direction, InteractionPropertyKey(P::ActiveTag, 46, 7)));
        EXPECT_TRUE(library.contains(direction, InteractionPropertyKey(P::Emergency, 19, 0)));
        EXPECT_FALSE(library.contains(direction, InteractionPropertyKey(P::ActiveTag, 46, 9)));
    }
    library.removeTagSet(9, true);
    library.removeTagSet(7, false);
    for (const std::uint32_t direction : {0u, 1u}) {
        // With set 9 gone the Emergency kind has disappeared, and only set 8 is left under Active
        // Tag.
        ASSERT_EQ(library.propertyList(direction).size(), 1u);
        EXPECT_EQ(library.propertyList(direction)[0].objects.size(), 1u);
        EXPECT_EQ(library.propertyList(direction)[0].objects[0].objectId, 8u);
    }
    const auto copy = library.clone();
    EXPECT_EQ(dynamic_cast<const Library&>(*copy).propertyList(1), library.propertyList(1));
}

} // namespace
