/*
 * Supplies the constant tables of object arrays and the settings from which project, override and
 * media databases are set up. The three accessors hand out pointers to tables with static storage,
 * so a caller owns nothing and may keep the pointer for the whole run. The two settings functions
 * build a fresh value on each call, the media one by changing the project one. Settings and tables
 * are not tied together here: the settings name no table, so whoever creates a database has to
 * pair the right two.
 */
#include "archive/project_database.h"

namespace Tarnel {

namespace {

constexpr std::uint32_t File = Archive::StorageBinary;
// Keeps the binary bit and adds the never-saved one, so a row differs from a saved one in its
// flags alone.
constexpr std::uint32_t NeverSaved = Archive::StorageBinary | Archive::StorageNeverSaved;

// A row's position is not its id: 34 stands between 1 and 2, and 43 before 38, so look a row up by
// its id and never by index. The rows 100 to 139 match the controller capacity of 40, the last
// being 100 + 39; raising that capacity needs further rows here and a larger
// controllerCueListCount.
constexpr Archive::ArrayInitialiser projectArrays[] = {
    {0, File, "misc", 26},
    {1, File, "function", 64},
    {34, File, "fixture_model", 64},
    {2, File, "fixture", 2000},
    {3, File, "fixture_element", 2000},
    {4, File, "fixture_instance", 4000},
    {5, File, "group", 1867},
    {6, File, "static_scene", 500},
    {7, File, "media_clip", 256},
    {8, File, "pixel_matrix", 1830},
    {9, File, "frame_array", 1000},
    {10, File, "custom_preset", 256},
    {11, File, "dynamic_text_font", 128},
    {12, File, "dali_interface", 17},
    {13, File, "dali_scene", 16},
    {14, File, "timeline", 500},
    {15, NeverSaved, "cuelist", 500},
    {16, File, "trigger", 1024},
    {17, File, "condition", 4096},
    {18, File, "action", 4096},
    {19, File, "controller", 40},
    {20, File, "remote_device", 40},
    {21, File, "kinet_power_supply", 80},
    {23, File, "layout", 30},
    {28, File, "object_folder", 256},
    {29, File, "trigger_script", 256},
    {30, File, "universe", 80},
    {31, File, "dimmercurve", 32},
    {32, File, "crossfadepath", 16},
    {33, File, "fxtable", 32},
    {36, File, "composition", 100},
    {43, File, "adjustment", 100},
    {38, File, "pixture_container", 30},
    {40, File, "io_module", 256},
    {41, File, "io_module_instance", 32768},
    {42, File, "project_replication", 100},
    {44, File, "pixture_group", 2000},
    {45, File, "space", 30},
    {48, File, "scene", 500},
    {49, File, "fixture_sampler", 1830},
    {50, File, "station", 100},
    {51, File, "background_element", 300},
    {58, File, "third_party_devices", 1024},
    {59, File, "dali_commissioned_ballasts", 80},
    {22, File, "interface_configuration", 40},
    {24, File, "interface_page", 10240},
    {25, File, "interface_page_switcher", 10240},
    {26, File, "interface_control", 163840},
    {27, File, "interface_theme", 40},
    {39, File, "interface_font", 160},
    {35, File, "user_interface_state", 16},
    {37, NeverSaved, "usage_tracker", 41},
    {46, File, "project_condition", 40},
    {47, File, "project_value", 800},
    {52, File, "schedule", 1000},
    {53, File, "integration_bindings", 1000},
    {54, File, "playback_groups", 100},
    {55, File, "dmx_recordings", 1000},
    {57, File, "edmx_pass_through_buses", 8000},
    {100, NeverSaved, "cuelist0", 500},
    {101, NeverSaved, "cuelist1", 500},
    {102, NeverSaved, "cuelist2", 500},
    {103, NeverSaved, "cuelist3", 500},
    {104, NeverSaved, "cuelist4", 500},
    {105, NeverSaved, "cuelist5", 500},
    {106, NeverSaved, "cuelist6", 500},
    {107, NeverSaved, "cuelist7", 500},
    {108, NeverSaved, "cuelist8", 500},
    {109, NeverSaved, "cuelist9", 500},
    {110, NeverSaved, "cuelist10", 500},
    {111, NeverSaved, "cuelist11", 500},
    {112, NeverSaved, "cuelist12", 500},
    {113, NeverSaved, "cuelist13", 500},
    {114, NeverSaved, "cuelist14", 500},
    {115, NeverSaved, "cuelist15", 500},
    {116, NeverSaved, "cuelist16", 500},
    {117, NeverSaved, "cuelist17", 500},
    {118, NeverSaved, "cuelist18", 500},
    {119, NeverSaved, "cuelist19", 500},
    {120, NeverSaved, "cuelist20", 500},
    {121, NeverSaved, "cuelist21", 500},
    {122, NeverSaved, "cuelist22", 500},
    {123, NeverSaved, "cuelist23", 500},
    {124, NeverSaved, "cuelist24", 500},
    {125, NeverSaved, "cuelist25", 500},
    {126, NeverSaved, "cuelist26", 500},
    {127, NeverSaved, "cuelist27", 500},
    {128, NeverSaved, "cuelist28", 500},
    {129, NeverSaved, "cuelist29", 500},
    {130, NeverSaved, "cuelist30", 500},
    {131, NeverSaved, "cuelist31", 500},
    {132, NeverSaved, "cuelist32", 500},
    {133, NeverSaved, "cuelist33", 500},
    {134, NeverSaved, "cuelist34", 500},
    {135, NeverSaved, "cuelist35", 500},
    {136, NeverSaved, "cuelist36", 500},
    {137, NeverSaved, "cuelist37", 500},
    {138, NeverSaved, "cuelist38", 500},
    {139, NeverSaved, "cuelist39", 500},
    {Archive::NO_ID, 0, "", 0},
};

// "schedule" has the same id, 52, and capacity as in the project table, while "misc" keeps its id
// 0 but holds 1 object instead of 26.
constexpr Archive::ArrayInitialiser overrideArrays[] = {
    {52, File, "schedule", 1000},
    {0, File, "misc", 1},
    {Archive::NO_ID, 0, "", 0},
};

// Ids count only within their own table: 1 is "project" here but "function" in the project's
// table, and "media_clip" is 3 here but 7 there.
constexpr Archive::ArrayInitialiser mediaArrays[] = {
    {1, File, "project", 200},
    {8, File, "panorama_content", 5000},
    {3, File, "media_clip", 200},
    {5, File, "playlist", 200},
    {6, File, "schedule", 1000},
    {9, File, "media_resources", 20000},
    {Archive::NO_ID, 0, "", 0},
};

} // namespace

// The array decays to a pointer and its length is lost, so a walk can stop only at the closing
// NO_ID row; new rows must go before it.
const Archive::ArrayInitialiser* projectArrayDefinitions()
{
    return projectArrays;
}

const Archive::ArrayInitialiser* overrideArrayDefinitions()
{
    return overrideArrays;
}

const Archive::ArrayInitialiser* mediaArrayDefinitions()
{
    return mediaArrays;
}

// Both intervals are passed on as given, without a range check.
Archive::DatabaseInitialiser createDatabaseInitialiser(std::int32_t idleInterval, std::int32_t maximumInterval)
{
    Archive::DatabaseInitialiser settings;
    settings.name = QStringLiteral("Tarnel");
    settings.singleFile = 0;
    settings.binary = 1;
    settings.binaryExtension = QStringLiteral("tarn");
    settings.textExtension = QStringLiteral("tarnt");
    settings.headerFileName = QStringLiteral(".tarnel_project");
    // The same number, 791, is also declared as Archive::CurrentArchiveVersion, the default of an
    // OutStream; the two constants are separate, so a version step has to change both.
    settings.version = archiveVersion;
    settings.idleInterval = idleInterval;
    settings.maximumInterval = maximumInterval;
    return settings;
}

// Starts from the project settings and replaces two fields, so the binary form, both file
// extensions, the version and the intervals stay shared: a change to those above also changes
// media databases.
Archive::DatabaseInitialiser createWyxDatabaseInitialiser(std::int32_t idleInterval, std::int32_t maximumInterval)
{
    Archive::DatabaseInitialiser settings = createDatabaseInitialiser(idleInterval, maximumInterval);
    settings.name = QStringLiteral("Wyx");
    // QStringLiteral accepts only a literal, so the named constant is converted at run time.
    settings.headerFileName = QString::fromLatin1(wyxMarkerName);
    return settings;
}

} // namespace Tarnel
