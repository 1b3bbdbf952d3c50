// The integer constants of the controller script interface, by version.

#include "script/script_api_constants.h"

#include "script/lua_namespace.h"
#include "script/script_api_versions.h"

#include <cstdint>
#include <initializer_list>

namespace ScriptApi {

namespace {

struct Constant
{
    const char* name;
    // Not unique across families: QVN80 and TCODE_2 are both 101, so a value cannot be traced back
    // to one name.
    std::int32_t value;
};

// A group of constants installed for versions first to last.
struct ConstantGroup
{
    // Both ends count: a group of 2 to 2 is installed for version 2 alone, one of 0 to 2 for
    // versions 0, 1 and 2.
    unsigned short first;
    // Groups that no later version withdraws carry allVersions here.
    unsigned short last;
    // Refers to an array that lives as long as the constantGroups entry; a list built in a
    // function must not be kept past it.
    std::initializer_list<Constant> constants;
};

// In installation order; within a group the order is not visible to scripts.
const ConstantGroup constantGroups[] = {
    {12, allVersions,
        {{"STATUS_ALL", 255}, {"STATUS_ONLINE", 4}, {"STATUS_PARTIALLY_OFFLINE", 3}, {"STATUS_OFFLINE", 2},
            {"STATUS_LOADING", 1}, {"STATUS_UNKNOWN", 0}, {"ISSUE_ADDRESS_MISMATCH", 1}, {"ISSUE_OUTPUT_MISMATCH", 2},
            {"PROTOCOL_DMX", 1}, {"PROTOCOL_DALI", 512}}},
    {10, allVersions, {{"GJF", 116}, {"GJF5", 117}, {"GJF8", 118}}},
    {9, allVersions, {{"QVNW4", 114}, {"QVNM4", 115}}},
    {7, allVersions,
        {{"ANALOG", 0}, {"DIGITAL", 1}, {"CONTACT_CLOSURE", 2}, {"ZWF", 104}, {"QVNH", 105}, {"QVNM", 106},
            {"ZWJ", 107}, {"UVR", 108}, {"JDZ20", 109}, {"JDZ10", 110}, {"KVJ5", 111}, {"KVJ8", 112}, {"KVJW", 113},
            {"HASH_MD4", 0}, {"HASH_MD5", 1}, {"HASH_SHA1", 2}, {"HASH_SHA224", 3}, {"HASH_SHA256", 4},
            {"HASH_SHA384", 5}, {"HASH_SHA512", 6}}},
    {4, 4, {{"JDZ", 128}}},
    {4, allVersions, {{"JDZ_DMX", 128}, {"JDZ_SPI", 256}, {"JDZ10", 110}, {"JDZ20", 109}}},
    {3, allVersions,
        {{"TARGET_3", 2}, {"TARGET_4", 3}, {"TARGET_5", 4}, {"TARGET_6", 5}, {"TARGET_7", 6}, {"TARGET_8", 7}}},
    {2, 2, {{"OVERLAY_3", 4}, {"OVERLAY_4", 5}}},
    {2, allVersions, {{"SNAP", 0}, {"PAN_LEFT", 1}, {"PAN_RIGHT", 2}}},
    {1, allVersions,
        {{"LOG_CRITICAL", 0}, {"LOG_TERSE", 1}, {"LOG_NORMAL", 2}, {"LOG_EXTENDED", 3}, {"LOG_VERBOSE", 4},
            {"LOG_DEBUG", 5}, {"LOW", 0}, {"HIGH", 1}, {"REAL_TIME", 1}, {"DMX", 1}, {"WENDLORN", 2}, {"ARTNET", 4},
            {"KINET", 8}, {"SACN", 16}, {"DVI", 32}, {"QVN_DMX", 64}}},
    {0, allVersions,
        {{"QVN84", 119}, {"QVN80", 101}, {"QVN44", 102}, {"QVN08", 103}, {"PRESSED", 0}, {"HELD", 1},
            {"REPEAT", 2}, {"RELEASED", 3}, {"OFF", 0}, {"ON", 1}, {"SLOW_FLASH", 2}, {"FAST_FLASH", 3},
            {"DOUBLE_FLASH", 4}, {"BLINK", 5}, {"PULSE", 6}, {"SINGLE", 7}, {"RAMP_ON", 8}, {"RAMP_OFF", 9},
            {"DEFAULT", 0}, {"TCODE_1", 100}, {"TCODE_2", 101}, {"TCODE_3", 102}, {"TCODE_4", 103},
            {"TCODE_5", 104}, {"TCODE_6", 105}, {"AUDIO_1", 200}, {"AUDIO_2", 201}, {"AUDIO_3", 202},
            {"AUDIO_4", 203}, {"VOLUME", 0}, {"LEFT", 0}, {"RIGHT", 1}, {"COMBINED", 2}, {"HIGH_PRIORITY", 10},
            {"ABOVE_NORMAL_PRIORITY", 5}, {"NORMAL_PRIORITY", 0}, {"BELOW_NORMAL_PRIORITY", -5},
            {"LOW_PRIORITY", -10}, {"PRIMARY", 0}, {"SECONDARY", 1}}},
    {0, 2, {{"OVERLAY_1", 2}, {"OVERLAY_2", 3}}},
};

} // namespace

// Adds each group whose range contains the version. Version 2 gets OVERLAY_1 to OVERLAY_4 as 2 to
// 5; version 3 gets none of these but TARGET_3 to TARGET_8 as 2 to 7. JDZ10 and JDZ20 stand in the
// groups from 4 and from 7, so version 7 on adds them twice, and their values must agree in both
// places.
void installConstants(const Lua::Namespace& target, unsigned short version)
{
    for (const ConstantGroup& group : constantGroups) {
        // Version 4 gets JDZ and JDZ_DMX, both 128; version 5 fails the upper bound of the first
        // and keeps JDZ_DMX.
        if (version < group.first || version > group.last)
            continue;
        for (const Constant& constant : group.constants)
            target.addConstant(constant.name, constant.value);
    }
}

} // namespace ScriptApi
