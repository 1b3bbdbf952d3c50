// The named array ids of the model against the project database's array table:
// each name stands for the array of that name, so the two never disagree.

#include "archive/project_database.h"
#include "model/core/project_arrays.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ProjectArraysTestFile {

// The table's arrays by name; the controllers' filtered cue lists, which have
// no constant of their own, left out.
std::map<std::string, Archive::ArrayId> arraysByName()
{
    std::map<std::string, Archive::ArrayId> ids;
    // The table carries no length. It ends at a row whose id is NO_ID, so the id is tested before
    // any other field of a row is read.
    for (const Archive::ArrayInitialiser* row = Tarnel::projectArrayDefinitions(); row->arrayId != Archive::NO_ID;
         ++row) {
        // Keeps the ids below controllerCueListArrays and drops that id and everything above it.
        // emplace keeps the first entry for a name, so a second row with the same name would be
        // passed over here without a failure.
        if (row->arrayId < Tarnel::controllerCueListArrays)
            ids.emplace(row->name, row->arrayId);
    }
    return ids;
}

// Checks both directions. The loop goes from the constants to the table and finds a wrong id or an
// unknown name; the map comparison at the end goes from the table to the constants. An array added
// to the table below controllerCueListArrays therefore fails this test until it gets a row in
// cases.
TEST(ProjectArrays, EachNamedIdIsTheIdOfTheArrayOfThatName)
{
    struct Case
    {
        Archive::ArrayId id;
        // The spelling has to match the table's character for character: "dimmercurve" and
        // "fxtable" have no underscore, while "fixture_model" has one.
        const char* name;
    };
    // The order of the rows does not matter, because both sides end up in maps sorted by name.
    const Case cases[] = {
        {ProjectArrays::Misc, "misc"},
        {ProjectArrays::Function, "function"},
        {ProjectArrays::Fixture, "fixture"},
        {ProjectArrays::FixtureElement, "fixture_element"},
        {ProjectArrays::FixtureInstance, "fixture_instance"},
        {ProjectArrays::Group, "group"},
        {ProjectArrays::StaticScene, "static_scene"},
        {ProjectArrays::MediaClip, "media_clip"},
        {ProjectArrays::PixelMatrix, "pixel_matrix"},
        {ProjectArrays::FrameArray, "frame_array"},
        {ProjectArrays::CustomPreset, "custom_preset"},
        {ProjectArrays::DynamicTextFont, "dynamic_text_font"},
        {ProjectArrays::DaliInterface, "dali_interface"},
        {ProjectArrays::DaliScene, "dali_scene"},
        {ProjectArrays::Timeline, "timeline"},
        {ProjectArrays::Cuelist, "cuelist"},
        {ProjectArrays::Trigger, "trigger"},
        {ProjectArrays::Condition, "condition"},
        {ProjectArrays::Action, "action"},
        {ProjectArrays::Controller, "controller"},
        {ProjectArrays::RemoteDevice, "remote_device"},
        {ProjectArrays::KinetPowerSupply, "kinet_power_supply"},
        {ProjectArrays::InterfaceConfiguration, "interface_configuration"},
        {ProjectArrays::Layout, "layout"},
        {ProjectArrays::InterfacePage, "interface_page"},
        {ProjectArrays::InterfacePageSwitcher, "interface_page_switcher"},
        {ProjectArrays::InterfaceControl, "interface_control"},
        {ProjectArrays::InterfaceTheme, "interface_theme"},
        {ProjectArrays::ObjectFolder, "object_folder"},
        {ProjectArrays::TriggerScript, "trigger_script"},
        {ProjectArrays::Universe, "universe"},
        {ProjectArrays::DimmerCurve, "dimmercurve"},
        {ProjectArrays::CrossfadePath, "crossfadepath"},
        {ProjectArrays::FxTable, "fxtable"},
        {ProjectArrays::FixtureModel, "fixture_model"},
        {ProjectArrays::UserInterfaceState, "user_interface_state"},
        {ProjectArrays::Composition, "composition"},
        {ProjectArrays::UsageTracker, "usage_tracker"},
        {ProjectArrays::PixtureContainer, "pixture_container"},
        {ProjectArrays::InterfaceFont, "interface_font"},
        {ProjectArrays::IoModule, "io_module"},
        {ProjectArrays::IoModuleInstance, "io_module_instance"},
        {ProjectArrays::ProjectReplication, "project_replication"},
        {ProjectArrays::Adjustment, "adjustment"},
        {ProjectArrays::PixtureGroup, "pixture_group"},
        {ProjectArrays::Space, "space"},
        {ProjectArrays::ProjectCondition, "project_condition"},
        {ProjectArrays::ProjectValue, "project_value"},
        {ProjectArrays::Scene, "scene"},
        {ProjectArrays::FixtureSampler, "fixture_sampler"},
        {ProjectArrays::Station, "station"},
        {ProjectArrays::BackgroundElement, "background_element"},
        {ProjectArrays::Schedule, "schedule"},
        {ProjectArrays::IntegrationBindings, "integration_bindings"},
        {ProjectArrays::PlaybackGroups, "playback_groups"},
        {ProjectArrays::DmxRecordings, "dmx_recordings"},
        {ProjectArrays::EdmxPassThroughBuses, "edmx_pass_through_buses"},
        {ProjectArrays::ThirdPartyDevices, "third_party_devices"},
        {ProjectArrays::DaliCommissionedBallasts, "dali_commissioned_ballasts"},
    };
    const std::map<std::string, Archive::ArrayId> table = arraysByName();
    // Collects the rows as a map of the same type as table, so that the two can be compared as a
    // whole after the loop.
    std::map<std::string, Archive::ArrayId> named;
    for (const Case& c : cases) {
        // This has to be an ASSERT: for a name that is missing, the table.at call below would
        // throw std::out_of_range instead of reporting which name it was.
        ASSERT_TRUE(table.count(c.name)) << c.name << " is not an array of the table";
        // An EXPECT, so one run reports every constant with a wrong id.
        EXPECT_EQ(c.id, table.at(c.name)) << c.name;
        // A repeated name adds nothing here. If a row were copied and its name left unchanged, the
        // array it was meant for would be missing from named and the last check would fail.
        named.emplace(c.name, c.id);
    }
    // Once the loop has passed, every entry of named is also in table. A difference that first
    // shows here is thus an array of the table with no row in cases.
    EXPECT_EQ(named, table) << "every array of the table has a name";
}

} // namespace ProjectArraysTestFile
