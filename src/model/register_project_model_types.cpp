/*
 * Enters the project model's classes in the archive's type registry, and some value types in Qt's
 * meta-type system, so that a code or type name met in stored data leads back to a C++ type. The
 * helpers add, addAbstract and addValue each make one registry entry, registerAll calls them in
 * ascending code order, and registerProjectModelTypes runs it and registerMetaTypes once per
 * process. The long include list is needed because the helpers use members of each class and so
 * need its full definition. Call it before reading the first stream that holds one of these codes.
 */
#include "model/register_project_model_types.h"

#include "archive/stored_variant_types.h"
#include "archive/type_registry.h"
#include "model/core/adjustment.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/audio_buses.h"
#include "model/core/background_element.h"
#include "model/core/browser_model_path.h"
#include "model/core/browser_state.h"
#include "model/core/colour_data_state.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/composition.h"
#include "model/core/content_target.h"
#include "model/core/content_target_instance.h"
#include "model/core/corvane_output_tag_set.h"
#include "model/core/corvane_scene.h"
#include "model/core/custom_properties.h"
#include "model/core/custom_tag_set.h"
#include "model/core/dali_view_state.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/ethernet_output_scene_message.h"
#include "model/core/ethernet_sources.h"
#include "model/core/export_wizard_state.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_model_key.h"
#include "model/core/fixture_tool_tip_options_state.h"
#include "model/core/free_user_numbers.h"
#include "model/core/gradient.h"
#include "model/core/group.h"
#include "model/core/gui_features.h"
#include "model/core/hardware_input_tag_set.h"
#include "model/core/interface_manager_state.h"
#include "model/core/io_m_manager_state.h"
#include "model/core/io_m_variable.h"
#include "model/core/layout.h"
#include "model/core/layout_manager_state.h"
#include "model/core/layout_properties.h"
#include "model/core/locale_location.h"
#include "model/core/media_clip.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/new_interface_data.h"
#include "model/core/object_folder.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/onboarding_state.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/output_mask.h"
#include "model/core/patch_view_state.h"
#include "model/core/pixel_matrix.h"
#include "model/core/pixel_matrix_view_state.h"
#include "model/core/pixmat_fixture_info.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_transform_data.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/project_settings.h"
#include "model/core/provenance_record.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/core/report_widget_state.h"
#include "model/core/resource_keys.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/season_tag_set.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/source_code_editor_data.h"
#include "model/core/space.h"
#include "model/core/space_location.h"
#include "model/core/taggable_object.h"
#include "model/core/tags.h"
#include "model/core/timeline_transform_data.h"
#include "model/core/timeline_view_state.h"
#include "model/core/trigger_view_state.h"
#include "model/core/triggers.h"
#include "model/core/twenty_four_hour_rhythm_tag_set.h"
#include "model/core/type_of_day_tag_set.h"
#include "model/core/user_interface_state.h"
#include "model/core/user_object_id.h"
#include "model/core/web_interface_properties.h"
#include "model/interfaces/corvane.h"
#include "model/interfaces/corvane_scenes.h"
#include "model/interfaces/dali.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/interfaces/dali_project_properties.h"
#include "model/interfaces/dali_scene.h"
#include "model/interfaces/double_skin_property.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/interactions.h"
#include "model/interfaces/interface_button.h"
#include "model/interfaces/interface_clock.h"
#include "model/interfaces/interface_colour_picker.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_keypad.h"
#include "model/interfaces/interface_label.h"
#include "model/interfaces/interface_slider.h"
#include "model/interfaces/io_modules.h"
#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/shared_image_data.h"
#include "model/interfaces/skins_themes.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"
#include "model/interfaces/touch_interfaces.h"
#include "model/legacy_streamed_data.h"
#include "model/media_playback/credentials.h"
#include "model/media_playback/delay_play_action.h"
#include "model/media_playback/intensity_play_action.h"
#include "model/media_playback/jump_play_action.h"
#include "model/media_playback/media_play_action.h"
#include "model/media_playback/media_resource.h"
#include "model/media_playback/media_resource_key.h"
#include "model/media_playback/override_properties.h"
#include "model/media_playback/panorama_content_instance.h"
#include "model/media_playback/panorama_view_state.h"
#include "model/media_playback/password_store.h"
#include "model/media_playback/project_view_state.h"
#include "model/media_playback/schedule_view_state.h"
#include "model/media_playback/timeline_play_action.h"
#include "model/media_playback/trigger_play_action.h"
#include "model/media_playback/wyx.h"
#include "model/output/controllers.h"
#include "model/output/hmz_patch_record.h"
#include "model/output/rdm_project_properties.h"
#include "model/output/universe.h"
#include "model/output/universe_key.h"
#include "model/programming/colour_records.h"
#include "model/programming/const_chan_info.h"
#include "model/programming/duplicate_chan_info.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/fixture_sampler_geometry.h"
#include "model/programming/fixtures.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/legacy_bitmap_font_metrics.h"
#include "model/programming/looks.h"
#include "model/programming/particle_system.h"
#include "model/programming/patch_map_entry.h"
#include "model/programming/patch_point_data.h"
#include "model/programming/pixture.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"
#include "model/programming/presets.h"
#include "model/programming/scenes.h"
#include "model/programming/text_fonts.h"
#include "model/programming/timeline.h"
#include "model/stations/stations.h"
#include "model/stations/touch_station.h"
#include "model/stations/touch_station_resource.h"
#include "model/third_party_devices/third_party_device.h"
#include "model/third_party_devices/third_party_device_key.h"
#include "pellin_core/daylight_saving_rule.h"
#include "pellin_core/geo_coord.h"
#include "scheduling/test_schedule.h"

#include <typeinfo>

namespace Tarnel {

namespace {

// A class answers exactly the code it is registered under.
template <class T, std::uint32_t Code>
void add(const char* name)
{
    // The code is a template argument, not a function parameter, so that it can be compared here
    // at compile time. If a class answered 112 while its line below said 111, the build would
    // stop, rather than leave objects written under one code and looked up under another.
    static_assert(T::_getClassTag() == Code, "a class is registered under its own code");
    // The code tells classes apart; the name need not. Several codes below share one name, often
    // that of the class or namespace around them.
    Archive::registerClass<T>(Code, name);
}

// A base whose code may stand in a stream but from which nothing is made.
template <class T, std::uint32_t Code>
void addAbstract(const char* name)
{
    // The same check as for a concrete class: a wrong code would matter here too, even though no
    // object is made from it.
    static_assert(T::_getClassTag() == Code, "a class is registered under its own code");
    // The registry is given the ArchiveRoot that T names rather than T itself, so T must provide
    // that member type. The typename is required because the name depends on the template
    // argument.
    Archive::registerAbstract<typename T::ArchiveRoot>(Code, name);
}

// A plain value registered so that owners can frame it with its code: a
// family of its own, made value-initialised unless a factory is given.
template <class T>
void addValue(std::uint32_t code, const char* name, void* (*create)() = [] () -> void* { return new T(); })
{
    // Here the code is an ordinary argument and no static_assert compares it with the type.
    // Whoever adds a value must make sure by hand that the number is free and is the one its
    // owners write.
    Archive::TypeEntry entry;
    entry.code = code;
    entry.name = QString::fromLatin1(name);
    // A plain function pointer, so a factory cannot carry state; the default lambda captures
    // nothing and therefore converts. Its parentheses in new T() matter: without them, a plain
    // struct's members that have no initialiser would hold indeterminate values.
    entry.create = create;
    // A void pointer cannot be deleted as it is, so the cast restores the type. A factory handed
    // in as create must therefore return an object made by new with exactly type T; anything else
    // makes this delete undefined.
    entry.destroy = [](void* p) { delete static_cast<T*>(p); };
    // The type_info object lives until the program ends, so keeping its address is valid. With the
    // type's own identity as family, a value is related to no other registered type.
    entry.family = &typeid(T);
    Archive::registerType(entry);
}

// A coordinate that was never set, as a default one is.
void* unsetGeoCoord()
{
    // The result is handed over as a void pointer and is released by the destroy function that
    // addValue sets for GeoCoord.
    return new GeoCoord();
}

// Ascending code order registers every shared name first under its lowest
// code, which is the code a name lookup then gives.
void registerAll()
{
    // A code stands in stored streams, so it stays with its class once used: giving 112 to another
    // class would make existing data load as the wrong type. A new class goes in at the place its
    // number gives it, not simply at the end.
    add<GuiFeatures, 100>("GuiFeatures");
    add<ProjectProperties, 101>("ProjectProperties");
    add<TimelineProperties, 102>("TimelineProperties");
    add<UserInterfaceState, 103>("UserInterfaceState");
    add<TimecodeBuses, 104>("TimecodeBuses");
    add<AudioBuses, 105>("AudioBuses");
    add<EthernetSources, 106>("EthernetSources");
    add<Trigger, 107>("Trigger");
    add<TriggerCondition, 108>("TriggerCondition");
    add<TriggerAction, 109>("TriggerAction");
    add<Timeline, 110>("Timeline");
    add<Controller, 111>("Controller");
    add<RangeMode, 112>("RangeMode");
    add<ParamRange, 113>("ParamRange");
    add<Parameter, 114>("Parameter");
    add<ConstChanInfo, 115>("ConstChanInfo");
    add<PatchPointData, 116>("PatchPointData");
    // Shares its name with code 104 above. Looking up "TimecodeBuses" gives 104 because that line
    // runs first; with this line moved above it, the lookup would give 117 instead.
    add<TimecodeBusSettings, 117>("TimecodeBuses");
    // The named factory takes the place of addValue's default. It also returns a new GeoCoord, so
    // the cast in destroy stays correct.
    addValue<GeoCoord>(118, "GeoCoord", unsetGeoCoord);
    // Uses the default factory, so a new rule starts value-initialised. This type and GeoCoord are
    // registered a second time in registerMetaTypes: the entry here serves framing by code, the
    // one there serves QVariant.
    addValue<DaylightSavingRule>(119, "DaylightSavingRule");
    add<Fixture, 120>("Fixture");
    add<FixtureModelSpec, 121>("FixtureModelSpec");
    add<FixtureInstance, 122>("FixtureInstance");
    add<Function, 123>("Function");
    add<PatchMapEntry, 124>("PatchMapEntry");
    add<FixtureElement, 125>("FixtureElement");
    add<Group, 126>("Group");
    add<FixOrGroupKey, 127>("FixOrGroupKey");
    add<PixelMatrix, 128>("PixelMatrix");
    // The first of several LegacyStreamedData records. They are spread over the list by code, and
    // the shared name leads to this one, 129.
    add<LegacyStreamedData::PatchRecord, 129>("LegacyStreamedData");
    add<FixtureModelElement, 130>("FixtureModelElement");
    add<Layout, 131>("Layout");
    add<DaliGroup, 132>("DaliGroup");
    add<DaliScene, 133>("DaliScene");
    add<DaliInterface, 134>("DaliInterface");
    add<InterfaceConfigurationHeader, 135>("InterfaceConfigurationHeader");
    add<InterfaceConfiguration, 136>("InterfaceConfiguration");
    // No object can be made from 137. The controls that can be created, such as InterfaceButton,
    // have codes of their own.
    addAbstract<InterfaceControl, 137>("InterfaceControl");
    add<InterfaceButton, 138>("InterfaceButton");
    add<InterfaceSlider, 139>("InterfaceSlider");
    add<InterfaceColourPicker, 140>("InterfaceColourPicker");
    add<InterfaceKeypad, 141>("InterfaceKeypad");
    add<InterfaceLabel, 142>("InterfaceLabel");
    add<InterfaceClock, 143>("InterfaceClock");
    add<NavigationButtons, 144>("NavigationButtons");
    add<InterfacePage, 145>("InterfacePage");
    add<InterfacePageSwitcher, 146>("InterfacePageSwitcher");
    add<SkinTransition, 147>("SkinTransition");
    add<InterfaceSkin, 148>("InterfaceSkin");
    add<InterfaceSkinSet, 149>("InterfaceSkinSet");
    add<SkinPropertyKey, 150>("SkinPropertyKey");
    // Works like InterfaceControl: 151 is known to the registry but makes nothing, while the typed
    // properties after it, from IntSkinProperty to ImageSkinProperty, are concrete.
    addAbstract<SkinProperty, 151>("SkinProperty");
    add<IntSkinProperty, 152>("IntSkinProperty");
    add<DoubleSkinProperty, 153>("DoubleSkinProperty");
    add<BoolSkinProperty, 154>("BoolSkinProperty");
    add<StringSkinProperty, 155>("StringSkinProperty");
    add<ColourSkinProperty, 156>("ColourSkinProperty");
    add<ImageSkinProperty, 157>("ImageSkinProperty");
    add<ImageData, 158>("ImageData");
    add<SharedImageData, 159>("SharedImageData");
    add<InterfaceTheme, 160>("InterfaceTheme");
    add<DateTimeMask, 161>("DateTimeMask");
    add<RDKey, 162>("RDKey");
    add<MidiMessage, 163>("MidiMessage");
    add<SerialString, 164>("SerialString");
    add<PlanTransformData, 165>("PlanTransformData");
    add<RemoteDevice, 166>("RemoteDevice");
    add<FrameArray, 167>("FrameArray");
    add<TriggerWildcard, 168>("TriggerWildcard");
    add<LayoutProperties, 169>("LayoutProperties");
    add<TriggerDirectory, 170>("TriggerDirectory");
    add<Lkel, 171>("Lkel");
    add<LookSequence, 172>("LookSequence");
    add<Look, 173>("Look");
    add<Cue, 174>("Cue");
    add<TimelineOptions, 175>("TimelineOptions");
    add<Cuelist, 176>("Cuelist");
    add<WebInterfaceProperties, 177>("WebInterfaceProperties");
    add<PixmatFixtureInfo, 178>("PixmatFixtureInfo");
    add<ObjectFolder, 179>("ObjectFolder");
    add<MediaClip, 180>("MediaClip");
    add<DaliProjectProperties, 181>("DaliProjectProperties");
    add<CustomPreset, 182>("CustomPreset");
    // This and the next line carry the name of CustomPreset, code 182. Only the code separates the
    // three classes, so the name alone cannot lead to PresetParameters or PresetParameterValue.
    add<PresetParameters, 183>("CustomPreset");
    add<PresetParameterValue, 184>("CustomPreset");
    add<ColourGradient, 185>("ColourGradient");
    add<RGBData, 186>("RGBData");
    add<TriggerScript, 187>("TriggerScript");
    add<DaliTestSchedule, 188>("DaliTestSchedule");
    add<Universe, 189>("Universe");
    // A nested class has a code of its own but uses the name of the class around it, so "Universe"
    // still leads to 189.
    add<Universe::Address, 190>("Universe");
    add<StaticScene, 191>("StaticScene");
    add<TimelineTransformData, 192>("TimelineTransformData");
    add<TimelineEl, 193>("TimelineEl");
    add<ContourParameters, 194>("ContourParameters");
    add<TextProperties, 195>("TextProperties");
    add<TimelineFragment, 196>("TimelineFragment");
    add<DynamicText, 197>("DynamicText");
    add<DynamicTextPart, 198>("DynamicTextPart");
    add<DaliFixtureProperties, 199>("DaliFixtureProperties");

    add<KinetPowerSupply, 200>("KinetPowerSupply");
    add<DaliSceneDirectory, 201>("DaliSceneDirectory");
    add<FontData, 202>("FontData");
    add<CustomProperties, 203>("CustomProperties");
    add<BitmapFont, 204>("BitmapFont");
    add<LegacyBitmapFontMetrics, 205>("LegacyBitmapFontMetrics");
    add<DaliTestSettings, 206>("DaliTestSettings");
    add<TextSlotValues, 207>("TextSlotValues");
    add<CrossfadePath, 208>("CrossfadePath");
    add<FxTable, 209>("FxTable");
    add<DimmerCurve, 210>("DimmerCurve");
    add<ResourceKeys, 211>("ResourceKeys");
    add<DirectConnectAddresses, 212>("DirectConnectAddresses");
    add<DaliMonitoring, 213>("DaliMonitoring");
    // Abstract, between concrete neighbours: 213, 215 and 216 can be created from their codes and
    // 214 cannot. All four share one name, which leads to 213.
    addAbstract<DaliMonitoring::AbstractBallastData, 214>("DaliMonitoring");
    add<DaliMonitoring::BallastData, 215>("DaliMonitoring");
    add<DaliMonitoring::EmergencyBallastData, 216>("DaliMonitoring");
    // The codes jump from 216 to 230 here, and there are more gaps below. Registration needs
    // rising numbers, not adjoining ones.
    add<FixtureModel, 230>("FixtureModel");
    add<Composition, 250>("Composition");
    add<LookFragment, 251>("LookFragment");
    add<HmzPatchRecord, 252>("HmzPatchRecord");
    add<ContentTarget, 253>("ContentTarget");
    add<FreeUserNumbers, 254>("FreeUserNumbers");
    add<PixtureContainer, 255>("PixtureContainer");
    add<Pixture, 256>("Pixture");
    add<ContentTargetInstance, 257>("ContentTargetInstance");
    // Far from the first LegacyStreamedData line because the order follows codes, not subjects.
    // Moving the records together would break the ascending order.
    add<LegacyStreamedData::ContentMask, 258>("LegacyStreamedData");
    add<ColourDataState, 259>("ColourDataState");
    add<BrowserState, 260>("BrowserState");
    add<LayoutManagerState, 261>("LayoutManagerState");
    add<InterfaceManagerState, 262>("InterfaceManagerState");
    add<ReportWidgetState, 263>("ReportWidgetState");
    add<ExportWizardState, 264>("ExportWizardState");
    add<PixelMatrixViewState, 265>("PixelMatrixViewState");
    add<DaliViewState, 266>("DaliViewState");
    add<TimelineViewState, 267>("TimelineViewState");
    add<TriggerViewState, 268>("TriggerViewState");
    add<BrowserModelPath, 269>("BrowserModelPath");
    add<HueTable, 270>("HueTable");
    add<NewInterfacePageData, 271>("NewInterfacePageData");
    add<NavigationButtonData, 272>("NavigationButtonData");
    add<ParticleSystem, 273>("ParticleSystem");
    add<CueMacro, 274>("CueMacro");
    add<DaliEl, 275>("DaliEl");
    add<IoModule, 276>("IoModule");
    add<IoMPropertyEditorTemplate, 277>("IoMPropertyEditorTemplate");
    add<IoMPropertyTemplate, 278>("IoMPropertyTemplate");
    add<IoMTriggerConditionActionTemplate, 279>("IoMTriggerConditionActionTemplate");
    add<IoMConfiguration, 280>("IoMConfiguration");
    add<IoMInstance, 281>("IoMInstance");
    add<IoMContributor, 282>("IoMContributor");
    add<IoMPackage, 283>("IoMPackage");
    add<IoMTypeTracker, 284>("IoMTypeTracker");
    add<SourceCodeEditorData, 285>("SourceCodeEditorData");
    add<InterfaceFont, 295>("InterfaceFont");
    add<NewInterfaceData, 296>("NewInterfaceData");
    add<RdmKey, 297>("RdmKey");
    // Look itself is 173, well above, so the name "Look" goes on leading there and not to this
    // nested entry.
    add<Look::ReleaseEntry, 298>("Look");
    add<DuplicateChanInfo, 299>("DuplicateChanInfo");

    add<IoMManagerState, 330>("IoMManagerState");
    add<IoMTypeKey, 331>("IoMTypeKey");
    // The number must match the one in the class's ARCHIVE_RECORD_CODE line, 332 here and 333 for
    // the waypoint below. Changing only one of the two places stops the build at the static_assert
    // in add.
    add<WaypointSection, 332>("WaypointSection");
    add<WaypointSection::Waypoint, 333>("WaypointSection");
    add<PatchViewState, 334>("PatchViewState");
    // Uses the name of BitmapFont, whose own code is 204. The glyph can be reached by 335 only.
    add<BitmapFont::Glyph, 335>("BitmapFont");
    add<ProjectReplication, 336>("ProjectReplication");
    // The first of the many classes registered under the name "Wyx". The name is that of their
    // namespace and leads to 350, so for the others the code is the only way to the type.
    add<Wyx::Project, 350>("Wyx");
    add<Wyx::Panorama, 351>("Wyx");
    add<Wyx::PanoramaViewState, 352>("Wyx");
    add<Wyx::ProjectViewState, 353>("Wyx");
    // The Scheduling classes are named after their namespace as well. They are scattered among
    // other codes, and this lowest one, 354, is what the name gives.
    add<Scheduling::Event, 354>("Scheduling");
    add<Wyx::Playlist, 355>("Wyx");
    // The base of no use on its own: 356 is registered, but objects come only from the concrete
    // actions such as those on the next lines.
    addAbstract<Wyx::PlayAction, 356>("Wyx");
    add<Wyx::JumpPlayAction, 357>("Wyx");
    add<Wyx::MediaPlayAction, 358>("Wyx");
    add<Wyx::DelayPlayAction, 359>("Wyx");
    add<Wyx::TriggerPlayAction, 360>("Wyx");
    add<Wyx::TimelinePlayAction, 361>("Wyx");
    add<Wyx::IntensityPlayAction, 362>("Wyx");
    add<Wyx::PanoramaContentInstance, 363>("Wyx");
    add<Scheduling::Recurrence, 364>("Scheduling");
    add<ProjectProvenance, 365>("ProjectProvenance");
    add<ProvenanceRecord, 366>("ProvenanceRecord");
    add<Wyx::MediaResourceKey, 376>("Wyx");
    add<Wyx::MediaResource, 377>("Wyx");
    add<LocationData, 378>("LocationData");
    add<Wyx::ScheduleViewState, 379>("Wyx");
    add<NodeKey, 380>("NodeKey");
    add<Wyx::PasswordStore, 381>("Wyx");
    add<Wyx::OverrideProperties, 382>("Wyx");

    add<LegacyStreamedData::DaliPatchRecord, 400>("LegacyStreamedData");
    add<Adjustment, 401>("Adjustment");
    add<OutputMask, 402>("OutputMask");
    add<DaliMacro, 403>("DaliMacro");
    add<Wyx::PlaylistDirectory, 404>("Wyx");
    add<Wyx::User, 405>("Wyx");
    add<PixtureGroup, 406>("PixtureGroup");
    // Registered as "Controller", a name that code 111 already took, so a lookup by that name does
    // not reach ControllerUnit.
    add<ControllerUnit, 407>("Controller");
    // The nested class keeps a registration so that its code, 408, is still known when it turns up
    // in a stream. By name, "DaliEl" leads to 275.
    add<DaliEl::DeprecatedDaliLevel, 408>("DaliEl");
    add<IoMInstanceStatusVariable, 420>("IoMInstanceStatusVariable");
    add<FixtureModelKey, 421>("FixtureModelKey");
    add<UserObjectId, 441>("UserObjectId");
    add<Space, 442>("Space");
    add<Tag, 443>("Tag");
    add<TagSet, 444>("TagSet");
    add<SpaceLocation, 445>("SpaceLocation");
    add<Scene, 446>("Scene");
    add<FixtureSampler, 447>("FixtureSampler");
    add<FixtureSamplerGeometry, 448>("FixtureSamplerGeometry");
    // Registered through addValue, so the 449 is not checked against the type at compile time. The
    // same holds for the page template type at 452.
    addValue<StationModelClass>(449, "StationModelClass");
    add<StationModel, 450>("StationModel");
    add<Station, 451>("Station");
    // The registered name leaves out the Touch namespace. A lookup must use the string exactly as
    // given here, not the C++ spelling.
    addValue<Touch::PageTemplateType>(452, "PageTemplateType");
    add<PageSet, 453>("PageSet");
    add<TouchStation, 454>("TouchStation");
    add<LegacyStreamedData::WebUser, 456>("LegacyStreamedData");
    add<CustomTagSet, 457>("CustomTagSet");
    add<DayNightTagSet, 458>("DayNightTagSet");
    add<AstroOrActualTimeTag, 459>("AstroOrActualTimeTag");
    add<BackgroundElement, 460>("BackgroundElement");
    add<Theme, 461>("Theme");
    add<EmergencyTagSet, 462>("EmergencyTagSet");
    add<TwentyFourHourRhythmTagSet, 463>("TwentyFourHourRhythmTagSet");

    add<BrisadConfigData, 500>("BrisadConfigData");
    add<OccupancyTagSet, 501>("OccupancyTagSet");
    add<PresetTemplateState, 502>("PresetTemplateState");
    add<RotaryDialTagSet, 503>("RotaryDialTagSet");
    add<LegacyStreamedData::Skin, 504>("LegacyStreamedData");
    add<DaysOfWeekTag, 505>("DaysOfWeekTag");
    add<TypeOfDayTagSet, 506>("TypeOfDayTagSet");
    add<AnnualEventTag, 507>("AnnualEventTag");
    add<SeasonTagSet, 508>("SeasonTagSet");
    add<Vesko::SchedulingEvent, 509>("Vesko");
    add<PatchRecord, 510>("PatchRecord");
    add<Wyx::Credentials, 511>("Wyx");
    add<OpeningTimesTagSet, 512>("OpeningTimesTagSet");
    add<OpenPeriod, 513>("OpenPeriod");
    // Not the class registered under 379, which has the same C++ name inside the Wyx namespace.
    // Both their codes and their registered names differ, as that one is entered as "Wyx".
    add<ScheduleViewState, 514>("ScheduleViewState");
    add<ComplexScheduleTag, 515>("ComplexScheduleTag");
    add<Scheduling::StreamableExtent, 516>("Scheduling");
    add<OnboardingState, 517>("OnboardingState");
    add<Scheduling::StreamableDateRange, 518>("Scheduling");
    add<HardwareInputTagSet, 519>("HardwareInputTagSet");
    add<PlanItemMaskState, 520>("PlanItemMaskState");
    add<InteractionPropertyKey, 521>("InteractionPropertyKey");
    add<InteractionBinding, 522>("InteractionBinding");
    add<LocaleData, 523>("LocaleData");
    add<FractionPairTransformDefinition, 524>("FractionPairTransformDefinition");
    add<FractionThresholdTransformDefinition, 525>("FractionThresholdTransformDefinition");
    add<SceneEqualityTransformDefinition, 526>("SceneEqualityTransformDefinition");
    add<ScenePairTransformDefinition, 527>("ScenePairTransformDefinition");
    add<TagEqualityTransformDefinition, 528>("TagEqualityTransformDefinition");
    add<TagPairTransformDefinition, 529>("TagPairTransformDefinition");
    add<FractionRaiseLowerTransformDefinition, 530>("FractionRaiseLowerTransformDefinition");
    add<PageIdentifier, 550>("PageIdentifier");
    add<TagAdvanceTransformDefinition, 551>("TagAdvanceTransformDefinition");
    add<SceneAdvanceTransformDefinition, 552>("SceneAdvanceTransformDefinition");
    add<SimpleEthernetApiSettings, 553>("SimpleEthernetApiSettings");
    // As with the page template type, the name is given without its namespace, so it does not
    // match the qualified C++ name.
    add<Touch::WelcomePageSettings, 554>("WelcomePageSettings");
    add<WelcomePageZoneSettings, 555>("WelcomePageZoneSettings");
    add<SceneLookupTransformDefinition, 570>("SceneLookupTransformDefinition");
    // Shares the name of TouchStation, code 454, although it is a separate class and not a nested
    // one. Sharing a name is a matter of the string passed here, not of how the C++ types are
    // nested.
    add<TouchStationResource, 571>("TouchStation");
    add<SceneNumberTransformDefinition, 572>("SceneNumberTransformDefinition");
    add<TagFractionTransformDefinition, 585>("TagFractionTransformDefinition");

    add<PlaybackGroup, 620>("PlaybackGroup");
    add<DmxRecording, 621>("DmxRecording");
    add<TagLookupTransformDefinition, 622>("TagLookupTransformDefinition");
    add<AbLoopRegion, 623>("AbLoopRegion");
    add<CorvaneOutputs, 650>("CorvaneOutputs");
    // One output target, nested in the class at 650. The outer class comes first and so keeps the
    // name.
    add<CorvaneOutputs::Target, 651>("CorvaneOutputs");
    add<Scheduling::StreamableRecurrenceRule, 652>("Scheduling");
    add<TestSchedule, 653>("TestSchedule");
    add<RdmProjectProperties, 654>("RdmProjectProperties");
    add<CorvaneScenes, 655>("CorvaneScenes");
    add<CorvaneOutputTagSet, 656>("CorvaneOutputTagSet");
    add<FixtureOverrides, 670>("FixtureOverrides");
    add<DaliDeviceInstances, 671>("DaliDeviceInstances");
    add<DaliDeviceInstances::Instance, 672>("DaliDeviceInstances");
    add<TaggableObject, 673>("TaggableObject");
    add<FixtureToolTipOptionsState, 674>("FixtureToolTipOptionsState");
    add<CorvaneScene, 690>("CorvaneScene");
    add<FlipBoolTransformDefinition, 691>("FlipBoolTransformDefinition");
    // Belongs to FixtureOverrides at 670 but stands here, after unrelated classes, because its
    // code is 692.
    add<FixtureOverrides::Entry, 692>("FixtureOverrides");

    add<EdmxPassThroughBus, 710>("EdmxPassThroughBus");
    add<ThemeImageSourceLookup, 711>("ThemeImageSourceLookup");
    // Group has had its name since code 126, so adding this nested record does not change what the
    // name "Group" gives.
    add<Group::SpaceData, 712>("Group");
    add<DaliIntegrationSettings, 750>("DaliIntegrationSettings");
    add<DaliIntegrationSettings::GroupMapping, 751>("DaliIntegrationSettings");
    add<ThirdPartyDevice, 752>("ThirdPartyDevice");
    add<ThirdPartyDeviceKey, 753>("ThirdPartyDeviceKey");
    // The name "ThirdPartyDevices" is first used here, so it leads to 754; the common part at 757
    // can be reached by code only. The singular "ThirdPartyDevice" above is a different name with
    // its own code.
    add<ThirdPartyDevices::DeviceConfig, 754>("ThirdPartyDevices");
    add<Advatek::DeviceConfig, 755>("Advatek");
    add<MqttIntegrationSettings, 756>("MqttIntegrationSettings");
    add<ThirdPartyDevices::DeviceConfigCommon, 757>("ThirdPartyDevices");
    add<EthernetOutputIntegrationSettings, 770>("EthernetOutputIntegrationSettings");
    // Registered under the name of the settings class on the line before, not under its own.
    // Looking up "EthernetOutputSceneMessage" would find nothing from this function.
    add<EthernetOutputSceneMessage, 771>("EthernetOutputIntegrationSettings");
    // The highest code in the list. A larger number goes after this line, while one that falls in
    // a gap belongs at its place further up.
    add<DaliCommissionedBallasts, 772>("DaliCommissionedBallasts");
}

// Values that travel inside QVariant property values, with their equality
// (and, for the gradient, their data-stream operators). Of these, the ones
// that stored values hold are entered with the archive streams: theme
// defaults hold gradients, IO-module property values hold universe keys.
void registerMetaTypes()
{
    // The string is the name under which Qt finds the type at run time, so it must stay equal to
    // the one used wherever the type is looked up by name.
    qRegisterMetaType<Gradient>("Gradient");
    // A list is a type of its own to Qt. The archive code that RGBData has, 186, covers a single
    // colour and says nothing about a QList of them in a QVariant.
    qRegisterMetaType<QList<RGBData>>("QList<RGBData>");
    // The archive code alone does not make a type known to Qt by name, so the two value types from
    // registerAll are entered here too.
    qRegisterMetaType<GeoCoord>("GeoCoord");
    qRegisterMetaType<DaylightSavingRule>("DaylightSavingRule");
    // A second, separate registration: the line at the top makes Gradient known to Qt, this one
    // admits it to the variants that the archive streams.
    Archive::registerStoredVariantType<Gradient>();
    Archive::registerStoredVariantType<Rdm::UniverseKey>();
    // Trigger, condition and action properties bound to captured variables.
    qRegisterMetaType<IoMVariable>("IoMVariable");
    // The variable is the other type here, besides Gradient, that gets both registrations, one for
    // Qt and one for the archive.
    Archive::registerStoredVariantType<IoMVariable>();
}

} // namespace

// May be called any number of times and from any thread; calls after the first do nothing.
void registerProjectModelTypes()
{
    // A local static is initialised once, and other threads that arrive meanwhile wait until it is
    // done. Calling registerAll directly would enter the codes again on each call.
    static const bool registered = [] {
        registerAll();
        registerMetaTypes();
        // The value itself has no meaning; the static needs something to hold. If a registration
        // threw, the static would stay uninitialised and the next call would start again from the
        // first code.
        return true;
    }();
    (void)registered;
}

} // namespace Tarnel
