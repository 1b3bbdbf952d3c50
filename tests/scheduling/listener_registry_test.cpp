/*
 * Checks that a bounded listener registry reuses freed ids, calls listeners in id order with their
 * stored values, and tolerates removal during a call.
 */
#include "scheduling/util/listener_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace ListenerRegistryTestFile {

TEST(ListenerRegistry, LowestFreeIdsUpToTheMaximum)
{
    ListenerRegistry registry(40);
    std::vector<std::uint32_t> calls;
    auto record = [&](std::uint32_t value) { calls.push_back(value); };
    for (std::uint32_t i = 0; i < 40; ++i)
        EXPECT_EQ(registry.add(record, i), i);
    EXPECT_EQ(registry.add(record, 99), ListenerRegistry::NoId);
    registry.remove(7);
    EXPECT_EQ(registry.add(record, 77), 7);
    registry.remove(3);
    registry.remove(200); // not an id: nothing
    EXPECT_EQ(registry.size(), 39u);
    registry.callAll();
    ASSERT_EQ(calls.size(), 39u);
    // With id 3 gone, the calls run 0, 1, 2, 4, 5, 6, 77: index 3 holds 4, and index 6 the value
    // re-added under id 7.
    EXPECT_EQ(calls[3], 4u);
    EXPECT_EQ(calls[6], 77u);
    // Id 3 is free here, so the refusal comes from the empty callback, not from a full registry.
    EXPECT_EQ(registry.add(ListenerRegistry::Callback(), 1), ListenerRegistry::NoId);
}

TEST(ListenerRegistry, AListenerMayRemoveItself)
{
    ListenerRegistry registry;
    int calls = 0;
    std::uint16_t id = 0;
    // Captured by reference, since the id is assigned only once add returns, before callAll runs
    // the listener.
    id = registry.add([&](std::uint32_t) {
        ++calls;
        registry.remove(id);
    }, 0);
    registry.callAll();
    registry.callAll();
    EXPECT_EQ(calls, 1);
}

} // namespace ListenerRegistryTestFile
