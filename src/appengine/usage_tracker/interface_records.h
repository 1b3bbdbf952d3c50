#pragma once

// The records that serve the editor rather than one object kind: GUI feature
// counts, the number pools and tables of touch interfaces, the folders that
// list objects, and the font counter.

#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/usage_record.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

namespace UsageRecords {

class GuiFeatureUsage : public UsageRecord<GuiFeatureUsage, 10>
{
public:
    bool operator==(const GuiFeatureUsage&) const = default;

    // Entries exist while their count is at least 1.
    std::map<std::uint32_t, std::uint32_t> deviceFeatureCounts;
    std::map<std::uint32_t, std::uint32_t> featureUseCounts;

    static void count(std::map<std::uint32_t, std::uint32_t>& counts, std::uint32_t feature, bool add);
};

class InterfaceControlUsage : public UsageRecord<InterfaceControlUsage, 11>
{
public:
    bool operator==(const InterfaceControlUsage&) const = default;

    // Per interface configuration.
    ScopedNumberPools pageNumberPools;
    ScopedNumberPools switcherNumberPools;
    std::uint32_t nextNumber = 1;     // interface configurations
    std::uint32_t nextFontNumber = 1; // interface fonts
    std::map<std::uint32_t, IdSet> pagesBySwitcher;
    std::map<std::uint32_t, std::uint32_t> configurationBySlotEntry;
    // (configuration, control text) -> controls.
    std::map<std::pair<std::uint32_t, QString>, IdSet> controlsByText;
    // (configuration, per-state value) -> (control, state 1 to 3).
    std::map<std::pair<std::uint32_t, std::uint8_t>, std::pair<std::uint32_t, std::uint8_t>> controlByStateValue;
};

class ObjectFolderUsage : public UsageRecord<ObjectFolderUsage, 17>
{
public:
    bool operator==(const ObjectFolderUsage&) const = default;

    // Object id -> id of the folder (array 28) that lists it.
    std::map<std::uint32_t, std::uint32_t> folderOfMediaClip;
    std::map<std::uint32_t, std::uint32_t> folderOfStaticScene;
    std::map<std::uint32_t, std::uint32_t> presetFolders;
    std::map<std::uint32_t, std::uint32_t> dmxRecordingFolders;
    std::map<std::uint32_t, std::uint32_t> spareFolders; // left empty by the activation
};

class FontUsage : public UsageRecord<FontUsage, 7>
{
public:
    bool operator==(const FontUsage&) const = default;

    std::uint32_t nextNumber = 1; // font data objects
};

} // namespace UsageRecords
