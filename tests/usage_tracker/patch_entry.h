#pragma once

// A patch entry for the patch cache's tests: the patched object, its element,
// the video container (-1 for a fixture entry), the universe, where it starts
// and how wide it is, and the channels it counts.

#include "appengine/usage_tracker/patch_record_container.h"

namespace UsageTrackerTest {

inline PatchRecordContainer::Entry patchEntry(std::int32_t object, std::int32_t element, std::int32_t container,
                                              std::int32_t universe, std::uint16_t address, std::uint16_t width,
                                              std::uint16_t channels = 0, std::uint16_t offset = 0)
{
    PatchRecordContainer::Entry entry;
    entry.objectId = object;
    entry.elementId = element;
    entry.containerId = container;
    entry.universeId = universe;
    entry.address = address;
    entry.width = width;
    entry.channelCount = channels;
    entry.elementOffset = offset;
    return entry;
}

} // namespace UsageTrackerTest
