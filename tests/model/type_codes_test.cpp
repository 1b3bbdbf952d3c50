/*
 * Pins the project model's type registry: which codes exist, the name each one has, and what the
 * factory behind a code makes. The table projectTypes is the reference that the tests walk against
 * the registry, leaving out abstractCodes where an object has to be made. Small helpers make an
 * object by code, turn an exception into text that can be compared, and read back the code an
 * object answers. The later tests go on to streams, where a stored code has to lead back to the
 * right class and single types have to keep their state. Codes are written into streams, so
 * renumbering a type changes what stored data means.
 */
#include "archive/member_io.h"
#include "archive/type_registry.h"
#include "model/core/custom_properties.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_model_key.h"
#include "model/core/gui_features.h"
#include "model/core/locale_location.h"
#include "model/core/taggable_object.h"
#include "model/core/corvane_scene.h"
#include "model/core/user_object_id.h"
#include "model/core/space_location.h"
#include "model/interfaces/dali.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "model/interfaces/interactions.h"
#include "model/interfaces/skins_themes.h"
#include "model/interfaces/touch_interfaces.h"
#include "model/media_playback/jump_play_action.h"
#include "model/media_playback/wyx.h"
#include "model/programming/colour_records.h"
#include "model/register_project_model_types.h"
#include "model/stations/stations.h"
#include "model/stations/touch_station.h"
#include "model/third_party_devices/third_party_device_key.h"
#include "pellin_core/geo_coord.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

using TestBytes::Bytes;

namespace TypeCodesTestFile {

// One expected row of the registry. The first test compares whole rows, while the lookup test
// further down uses the same type for a shorter list of names and the code each should resolve to.
struct Registration
{
    // Has to be unique within projectTypes. The first test compares the number of registered codes
    // with the number of rows, so a code listed twice could make up for a registered one that has
    // no row.
    std::uint32_t code;
    // Not unique: 189 and 190 are both "Universe", so a name alone does not identify a row. Which
    // code such a name resolves to is settled in SharedNamesGiveTheirLowestCode.
    const char* name;
};

// Every entry of the project model, as the file formats name them.
const Registration projectTypes[] = {
    {100, "GuiFeatures"}, {101, "ProjectProperties"}, {102, "TimelineProperties"}, {103, "UserInterfaceState"},
    {104, "TimecodeBuses"}, {105, "AudioBuses"}, {106, "EthernetSources"}, {107, "Trigger"},
    {108, "TriggerCondition"}, {109, "TriggerAction"}, {110, "Timeline"}, {111, "Controller"},
    {112, "RangeMode"}, {113, "ParamRange"}, {114, "Parameter"}, {115, "ConstChanInfo"},
    {116, "PatchPointData"}, {117, "TimecodeBuses"}, {118, "GeoCoord"}, {119, "DaylightSavingRule"},
    {120, "Fixture"}, {121, "FixtureModelSpec"}, {122, "FixtureInstance"}, {123, "Function"},
    {124, "PatchMapEntry"}, {125, "FixtureElement"}, {126, "Group"}, {127, "FixOrGroupKey"},
    {128, "PixelMatrix"}, {129, "LegacyStreamedData"}, {130, "FixtureModelElement"}, {131, "Layout"},
    {132, "DaliGroup"}, {133, "DaliScene"}, {134, "DaliInterface"}, {135, "InterfaceConfigurationHeader"},
    {136, "InterfaceConfiguration"}, {137, "InterfaceControl"}, {138, "InterfaceButton"},
    {139, "InterfaceSlider"}, {140, "InterfaceColourPicker"}, {141, "InterfaceKeypad"},
    {142, "InterfaceLabel"}, {143, "InterfaceClock"}, {144, "NavigationButtons"}, {145, "InterfacePage"},
    {146, "InterfacePageSwitcher"}, {147, "SkinTransition"}, {148, "InterfaceSkin"}, {149, "InterfaceSkinSet"},
    {150, "SkinPropertyKey"}, {151, "SkinProperty"}, {152, "IntSkinProperty"}, {153, "DoubleSkinProperty"},
    {154, "BoolSkinProperty"}, {155, "StringSkinProperty"}, {156, "ColourSkinProperty"},
    {157, "ImageSkinProperty"}, {158, "ImageData"}, {159, "SharedImageData"}, {160, "InterfaceTheme"},
    {161, "DateTimeMask"}, {162, "RDKey"}, {163, "MidiMessage"}, {164, "SerialString"},
    {165, "PlanTransformData"}, {166, "RemoteDevice"}, {167, "FrameArray"}, {168, "TriggerWildcard"},
    {169, "LayoutProperties"}, {170, "TriggerDirectory"}, {171, "Lkel"}, {172, "LookSequence"}, {173, "Look"},
    {174, "Cue"}, {175, "TimelineOptions"}, {176, "Cuelist"}, {177, "WebInterfaceProperties"},
    {178, "PixmatFixtureInfo"}, {179, "ObjectFolder"}, {180, "MediaClip"}, {181, "DaliProjectProperties"},
    {182, "CustomPreset"}, {183, "CustomPreset"}, {184, "CustomPreset"}, {185, "ColourGradient"},
    {186, "RGBData"}, {187, "TriggerScript"}, {188, "DaliTestSchedule"}, {189, "Universe"}, {190, "Universe"},
    {191, "StaticScene"}, {192, "TimelineTransformData"}, {193, "TimelineEl"}, {194, "ContourParameters"},
    {195, "TextProperties"}, {196, "TimelineFragment"}, {197, "DynamicText"}, {198, "DynamicTextPart"},
    {199, "DaliFixtureProperties"}, {200, "KinetPowerSupply"}, {201, "DaliSceneDirectory"}, {202, "FontData"},
    {203, "CustomProperties"}, {204, "BitmapFont"}, {205, "LegacyBitmapFontMetrics"},
    {206, "DaliTestSettings"}, {207, "TextSlotValues"}, {208, "CrossfadePath"}, {209, "FxTable"},
    {210, "DimmerCurve"}, {211, "ResourceKeys"}, {212, "DirectConnectAddresses"}, {213, "DaliMonitoring"},
    {214, "DaliMonitoring"}, {215, "DaliMonitoring"}, {216, "DaliMonitoring"}, {230, "FixtureModel"},
    {250, "Composition"}, {251, "LookFragment"}, {252, "HmzPatchRecord"}, {253, "ContentTarget"},
    {254, "FreeUserNumbers"}, {255, "PixtureContainer"}, {256, "Pixture"}, {257, "ContentTargetInstance"},
    {258, "LegacyStreamedData"}, {259, "ColourDataState"}, {260, "BrowserState"}, {261, "LayoutManagerState"},
    {262, "InterfaceManagerState"}, {263, "ReportWidgetState"}, {264, "ExportWizardState"},
    {265, "PixelMatrixViewState"}, {266, "DaliViewState"}, {267, "TimelineViewState"},
    {268, "TriggerViewState"}, {269, "BrowserModelPath"}, {270, "HueTable"}, {271, "NewInterfacePageData"},
    {272, "NavigationButtonData"}, {273, "ParticleSystem"}, {274, "CueMacro"}, {275, "DaliEl"},
    {276, "IoModule"}, {277, "IoMPropertyEditorTemplate"}, {278, "IoMPropertyTemplate"},
    {279, "IoMTriggerConditionActionTemplate"}, {280, "IoMConfiguration"}, {281, "IoMInstance"},
    {282, "IoMContributor"}, {283, "IoMPackage"}, {284, "IoMTypeTracker"}, {285, "SourceCodeEditorData"},
    {295, "InterfaceFont"}, {296, "NewInterfaceData"}, {297, "RdmKey"}, {298, "Look"},
    {299, "DuplicateChanInfo"}, {330, "IoMManagerState"}, {331, "IoMTypeKey"}, {332, "WaypointSection"},
    {333, "WaypointSection"}, {334, "PatchViewState"}, {335, "BitmapFont"}, {336, "ProjectReplication"},
    {350, "Wyx"}, {351, "Wyx"}, {352, "Wyx"}, {353, "Wyx"}, {354, "Scheduling"}, {355, "Wyx"}, {356, "Wyx"},
    {357, "Wyx"}, {358, "Wyx"}, {359, "Wyx"}, {360, "Wyx"}, {361, "Wyx"}, {362, "Wyx"}, {363, "Wyx"},
    {364, "Scheduling"}, {365, "ProjectProvenance"}, {366, "ProvenanceRecord"}, {376, "Wyx"}, {377, "Wyx"},
    {378, "LocationData"}, {379, "Wyx"}, {380, "NodeKey"}, {381, "Wyx"}, {382, "Wyx"},
    {400, "LegacyStreamedData"}, {401, "Adjustment"}, {402, "OutputMask"}, {403, "DaliMacro"}, {404, "Wyx"},
    {405, "Wyx"}, {406, "PixtureGroup"}, {407, "Controller"}, {408, "DaliEl"},
    {420, "IoMInstanceStatusVariable"}, {421, "FixtureModelKey"}, {441, "UserObjectId"}, {442, "Space"},
    {443, "Tag"}, {444, "TagSet"}, {445, "SpaceLocation"}, {446, "Scene"}, {447, "FixtureSampler"},
    {448, "FixtureSamplerGeometry"}, {449, "StationModelClass"}, {450, "StationModel"}, {451, "Station"},
    {452, "PageTemplateType"}, {453, "PageSet"}, {454, "TouchStation"}, {456, "LegacyStreamedData"},
    {457, "CustomTagSet"}, {458, "DayNightTagSet"}, {459, "AstroOrActualTimeTag"}, {460, "BackgroundElement"},
    {461, "Theme"}, {462, "EmergencyTagSet"}, {463, "TwentyFourHourRhythmTagSet"}, {500, "BrisadConfigData"},
    {501, "OccupancyTagSet"}, {502, "PresetTemplateState"}, {503, "RotaryDialTagSet"},
    {504, "LegacyStreamedData"}, {505, "DaysOfWeekTag"}, {506, "TypeOfDayTagSet"}, {507, "AnnualEventTag"},
    {508, "SeasonTagSet"}, {509, "Vesko"}, {510, "PatchRecord"}, {511, "Wyx"}, {512, "OpeningTimesTagSet"},
    {513, "OpenPeriod"}, {514, "ScheduleViewState"}, {515, "ComplexScheduleTag"}, {516, "Scheduling"},
    {517, "OnboardingState"}, {518, "Scheduling"}, {519, "HardwareInputTagSet"}, {520, "PlanItemMaskState"},
    {521, "InteractionPropertyKey"}, {522, "InteractionBinding"}, {523, "LocaleData"},
    {524, "FractionPairTransformDefinition"}, {525, "FractionThresholdTransformDefinition"},
    {526, "SceneEqualityTransformDefinition"}, {527, "ScenePairTransformDefinition"},
    {528, "TagEqualityTransformDefinition"}, {529, "TagPairTransformDefinition"},
    {530, "FractionRaiseLowerTransformDefinition"}, {550, "PageIdentifier"},
    {551, "TagAdvanceTransformDefinition"}, {552, "SceneAdvanceTransformDefinition"},
    {553, "SimpleEthernetApiSettings"}, {554, "WelcomePageSettings"}, {555, "WelcomePageZoneSettings"},
    {570, "SceneLookupTransformDefinition"}, {571, "TouchStation"}, {572, "SceneNumberTransformDefinition"},
    {585, "TagFractionTransformDefinition"}, {620, "PlaybackGroup"}, {621, "DmxRecording"},
    {622, "TagLookupTransformDefinition"}, {623, "AbLoopRegion"}, {650, "CorvaneOutputs"},
    {651, "CorvaneOutputs"}, {652, "Scheduling"}, {653, "TestSchedule"}, {654, "RdmProjectProperties"},
    {655, "CorvaneScenes"}, {656, "CorvaneOutputTagSet"}, {670, "FixtureOverrides"},
    {671, "DaliDeviceInstances"}, {672, "DaliDeviceInstances"}, {673, "TaggableObject"},
    {674, "FixtureToolTipOptionsState"}, {690, "CorvaneScene"}, {691, "FlipBoolTransformDefinition"},
    {692, "FixtureOverrides"}, {710, "EdmxPassThroughBus"}, {711, "ThemeImageSourceLookup"}, {712, "Group"},
    {750, "DaliIntegrationSettings"}, {751, "DaliIntegrationSettings"}, {752, "ThirdPartyDevice"},
    {753, "ThirdPartyDeviceKey"}, {754, "ThirdPartyDevices"}, {755, "Advatek"},
    {756, "MqttIntegrationSettings"}, {757, "ThirdPartyDevices"}, {770, "EthernetOutputIntegrationSettings"},
    {771, "EthernetOutputIntegrationSettings"}, {772, "DaliCommissionedBallasts"},
};

// Codes that are registered, with a name and a family, but whose creation is an error. They count
// among the registered entries and are skipped where factories are run, so a type that becomes
// abstract or concrete has to be moved in or out of this set and the factory count changed with
// it.
const std::set<std::uint32_t> abstractCodes{137, 151, 214, 356};

// Makes the object of any registered code, in the family the registry has for it.
Archive::CreatedObject createAny(std::uint32_t code)
{
    // The family comes from the code's own entry, so the request cannot fail for asking for the
    // wrong one; what remains is a code that is abstract or missing. The argument is evaluated
    // before createObjectOfType starts, so a missing code meets typeEntryOf first.
    return Archive::createObjectOfType(code, *Archive::typeEntryOf(code).family);
}

// Runs f and gives the text of the exception it throws, so that a test can compare the whole
// message with EXPECT_EQ. Any result of f is dropped. Something thrown that is not a
// std::exception passes through and fails the test by itself.
template <class F>
std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    // A text of its own instead of an empty string, so that a call that unexpectedly succeeds
    // shows up clearly in the failure output.
    return "(no error)";
}

// The code an object made by the registry answers, for every family with
// virtual operations; 0 for plain records.
std::uint32_t instanceTagOf(Archive::CreatedObject& created, Archive::ObjectId* objectId)
{
    // family() is the base type the code is registered under, not the class of the object, so a
    // GuiFeatures and a TouchStation both come through here. Only this branch writes *objectId;
    // the others leave the caller's value as it was. The branches take the object out with
    // release, so the caller has to read what it needs from created beforehand.
    if (created.family() == typeid(Archive::ObjectBase)) {
        auto object = created.release<Archive::ObjectBase>();
        *objectId = object->getObjectId();
        return object->getInstanceTag();
    }
    if (created.family() == typeid(SkinProperty))
        return created.release<SkinProperty>()->getInstanceTag();
    if (created.family() == typeid(DaliMonitoring::AbstractBallastData))
        return created.release<DaliMonitoring::AbstractBallastData>()->getInstanceTag();
    if (created.family() == typeid(Wyx::PlayAction))
        return created.release<Wyx::PlayAction>()->getInstanceTag();
    if (created.family() == typeid(InteractionTransformDefinition))
        return created.release<InteractionTransformDefinition>()->getInstanceTag();
    // Codes in the table start at 100, so 0 cannot be mistaken for the code of an object. A new
    // family with a getInstanceTag of its own needs a branch above, or its objects end up here and
    // their codes go unchecked.
    return 0;
}


TEST(ProjectTypeCodes, EveryEntryIsRegisteredUnderItsName)
{
    std::size_t registered = 0;
    // Scans a range wider than the table, which ends at 772, so that a type registered without a
    // row here is noticed. The equal counts, together with the name check of every row below, show
    // that both sides hold the same codes.
    for (std::uint32_t code = 100; code < 1000; ++code)
        registered += Archive::isRegistered(code) ? 1 : 0;
    EXPECT_EQ(registered, std::size(projectTypes));
    // Fixes the size of the table itself; otherwise an entry dropped from both the table and the
    // registry would go unnoticed. Adding a type means a new row, a new number here and, unless
    // the type is abstract, a new factory count in EveryFactoryMakesANewObjectOfItsCode.
    EXPECT_EQ(std::size(projectTypes), 297u);

    for (const Registration& entry : projectTypes) {
        SCOPED_TRACE(entry.code);
        EXPECT_EQ(Archive::typeName(entry.code), entry.name);
        EXPECT_LE(entry.code, 772u); // every code fits a signed 16-bit tag
    }
    EXPECT_EQ(Archive::typeName(509), "Vesko");
    EXPECT_EQ(Archive::typeName(404), "Wyx");
    EXPECT_EQ(Archive::typeName(170), "TriggerDirectory");

    // Registering again changes nothing and raises nothing.
    EXPECT_NO_THROW(Tarnel::registerProjectModelTypes());
}

TEST(ProjectTypeCodes, SharedNamesGiveTheirLowestCode)
{
    // Going from code to name and back does not always return to the start: 404 is named "Wyx",
    // but typeCodeOf("Wyx") answers 350, the first of that name. A new code below the present
    // lowest one of a shared name would change the answer, and this list with it.
    const Registration lowest[] = {
        {350, "Wyx"}, {354, "Scheduling"}, {129, "LegacyStreamedData"}, {213, "DaliMonitoring"},
        {182, "CustomPreset"}, {104, "TimecodeBuses"}, {111, "Controller"}, {126, "Group"}, {173, "Look"},
        {189, "Universe"}, {204, "BitmapFont"}, {275, "DaliEl"}, {332, "WaypointSection"}, {454, "TouchStation"},
        {650, "CorvaneOutputs"}, {670, "FixtureOverrides"}, {671, "DaliDeviceInstances"},
        {750, "DaliIntegrationSettings"}, {754, "ThirdPartyDevices"}, {770, "EthernetOutputIntegrationSettings"},
    };
    for (const Registration& entry : lowest)
        EXPECT_EQ(Archive::typeCodeOf(entry.name), entry.code) << entry.name;
    // Names are matched whole. "Wyxx" begins with a registered name and is still refused, and the
    // message carries the text that was looked up.
    EXPECT_EQ(errorOf([] { Archive::typeCodeOf("Wyxx"); }), "Bad registry lookup, string Wyxx");
}

TEST(ProjectTypeCodes, AbstractAndMissingCodes)
{
    // An abstract code is known to the registry, so its message differs from the one for a missing
    // code. The numbers are checked in the text too, which shows that the code asked for is the
    // one reported.
    for (std::uint32_t code : abstractCodes)
        EXPECT_EQ(errorOf([code] { createAny(code); }),
                  "Trying to make an abstract object, id " + std::to_string(code));
    // 217 and 455 fall in gaps between the rows, while 99 and 773 lie just outside the first and
    // the last code. Giving one of these codes to a new type means choosing another for this list.
    for (std::uint32_t code : {217u, 455u, 99u, 773u})
        EXPECT_EQ(errorOf([code] { createAny(code); }),
                  "Bad registry lookup, id " + std::to_string(code));
}

TEST(ProjectTypeCodes, EveryFactoryMakesANewObjectOfItsCode)
{
    std::size_t factories = 0;
    for (const Registration& entry : projectTypes) {
        if (abstractCodes.count(entry.code))
            continue;
        SCOPED_TRACE(entry.code);
        Archive::CreatedObject created = createAny(entry.code);
        ++factories;
        // Has to come before instanceTagOf, which releases the object from created.
        EXPECT_EQ(created.code(), entry.code);
        // Starts out as the value expected below, because only objects of the ObjectBase family
        // overwrite it. For the other families the comparison holds without saying anything about
        // them.
        Archive::ObjectId objectId = Archive::INVALID_OBJECT;
        const std::uint32_t tag = instanceTagOf(created, &objectId);
        // A tag of 0 stands for a plain record, which has no code to compare. For the rest this
        // finds a class that answers another code than the one it was registered with, and which
        // would therefore be saved under the wrong one.
        if (tag != 0)
            EXPECT_EQ(tag, entry.code);
        EXPECT_EQ(objectId, Archive::INVALID_OBJECT);
    }
    // The 297 rows less the 4 abstract codes. The number is written out so that growing
    // abstractCodes cannot quietly reduce what the loop covers.
    EXPECT_EQ(factories, 293u);

    auto features = Archive::createObjectAs<GuiFeatures>(100);
    EXPECT_EQ(features->getInstanceTag(), 100u);
    EXPECT_EQ(features->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(features->getStates().size(), 52u);
}

TEST(ProjectTypeCodes, InitialStatesGivenByTheFactories)
{
    // The values below are those of an object nobody has loaded or edited. They matter for loading
    // as well: a field that an older stream lacks can only keep what it had before, so a changed
    // default may show up in old projects.
    auto advatek = Archive::createObjectAs<Advatek::DeviceConfig>(755);
    EXPECT_EQ(advatek->getPixelSettings().pixelIc, "WS2812B");
    EXPECT_EQ(advatek->getPixelSettings().icSetting, 1500);
    EXPECT_EQ(advatek->getModel(), 0xFFFF);
    EXPECT_TRUE(advatek->getPorts().empty());
    EXPECT_EQ(advatek->getOutputSettings().colourOrder, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_FALSE(advatek->isModified());
    EXPECT_TRUE(advatek->getName().isEmpty());
    EXPECT_EQ(advatek->getPixelSettings().icMode, 0);
    EXPECT_EQ(advatek->getOutputSettings().outputValue, 0);
    EXPECT_FALSE(advatek->getOutputSettings().outputFlag);

    auto page = Archive::createObjectAs<InterfacePage>(145);
    EXPECT_EQ(page->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(page->getControlIds().empty());
    EXPECT_EQ(page->getPageSwitcherId(), 0xFFFFFFFFu);
    EXPECT_EQ(page->getConfigurationId(), 0xFFFFFFFFu);
    EXPECT_EQ(page->getFirstLinkedObjectId(), 0xFFFFFFFFu);
    EXPECT_EQ(page->getSecondLinkedObjectId(), 0xFFFFFFFFu);
    EXPECT_EQ(page->getBackgroundGradientSetting(), 0xFFFFFFFFu);
    EXPECT_EQ(page->getByteSetting(), 3);
    EXPECT_TRUE(page->getBackgroundGradient().isNull());
    EXPECT_EQ(page->getUserId(), UserObjectId());
    EXPECT_TRUE(page->getNavigationButtons().entries.empty());

    // Here the family passed is the record type itself, since GeoCoord is fetched as its own type
    // and not through a base class. The same holds for the two enums further down.
    auto coord = Archive::createObjectOfType(118, typeid(GeoCoord)).release<GeoCoord>();
    // ASSERT rather than EXPECT, because the next line dereferences the pointer and must not be
    // reached with a null one.
    ASSERT_TRUE(coord);
    EXPECT_EQ(*coord, (GeoCoord{255, 0, 0, 0}));
    EXPECT_FALSE(Archive::createObjectAs<FixtureModelKey>(421)->isValid());
    EXPECT_TRUE(Archive::createObjectAs<FixOrGroupKey>(127)->isNull());
    auto location = Archive::createObjectAs<SpaceLocation>(445);
    EXPECT_EQ(location->spaceId, 0xFFFFFFFFu);
    EXPECT_EQ(location->position, QPointF(0, 0));
    // Values without a state of their own come out value-initialised.
    auto modelClass = Archive::createObjectOfType(449, typeid(StationModelClass)).release<StationModelClass>();
    ASSERT_TRUE(modelClass);
    // A value-initialised enum holds 0, so this depends on TouchPanel being the enumerator with
    // that value. Reordering the enumerators would change what the factory gives; the same applies
    // to SceneRecall below.
    EXPECT_EQ(*modelClass, StationModelClass::TouchPanel);
    auto templateType = Archive::createObjectOfType(452, typeid(Touch::PageTemplateType)).release<Touch::PageTemplateType>();
    ASSERT_TRUE(templateType);
    EXPECT_EQ(*templateType, Touch::PageTemplateType::SceneRecall);
    auto colour = Archive::createObjectAs<RGBData>(186);
    // The same state as RGBData{}, whose saved form is checked at the end of the file: 255, 128
    // and 0x18 are the bytes ff, 80 and 18 there.
    EXPECT_EQ(*colour, (RGBData{0, 0, 0, 255, 128, 0x18}));
}

TEST(ProjectTypeCodes, StoredCodesCreateOnlyTheExpectedFamily)
{
    // A polymorphic value comes back with the code it was written with.
    QByteArray bytes;
    {
        // The inner blocks end the writing buffer before a second one opens the same byte array
        // for reading.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        Wyx::JumpPlayAction jump;
        // The template argument names the family, not the class of the object. The code that goes
        // into the stream has to come from the object itself, or the reader below could not make a
        // JumpPlayAction again.
        Archive::writeMember<Wyx::PlayAction>(out, &jump);
        TouchStation station;
        Archive::writeMember<Archive::ObjectBase>(out, &station);
    }
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        // Values have to be read in the order they were written, as nothing but the code marks
        // where the next one begins.
        auto action = Archive::readMember<Wyx::PlayAction>(in);
        EXPECT_NE(dynamic_cast<Wyx::JumpPlayAction*>(action.get()), nullptr);
        // Written as an ObjectBase but read as a Station: the reader may ask for a narrower type
        // than the writer named, as long as the stored object is one. The casts also fail for a
        // null pointer, so no separate check is needed.
        auto station = Archive::readMember<Station>(in);
        EXPECT_NE(dynamic_cast<TouchStation*>(station.get()), nullptr);
    }

    // Only the type of expected is used, through decltype; its value is ignored. The stream holds
    // a code and no body, so the code has to be refused before any field is read, or the message
    // would be about missing data instead.
    auto readStored = [](std::uint16_t code, auto expected) {
        QByteArray stored = Bytes().tag(code).data;
        QBuffer buffer(&stored);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        return errorOf([&] { Archive::readMember<decltype(expected)>(in); });
    };
    // A record's code where an object is expected, an object of a sibling class, a play action as a skin property.
    EXPECT_EQ(readStored(441, Archive::ObjectBase()), "Unexpected type code 441 where ObjectBase was expected");
    EXPECT_EQ(readStored(461, Station()), "Unexpected type code 461 where Station was expected");
    EXPECT_EQ(readStored(357, IntSkinProperty()), "Unexpected type code 357 where IntSkinProperty was expected");
}

TEST(CorvaneScene, KeepsItsTagsThroughSaveLoadAndClone)
{
    CorvaneScene scene;
    // A new object has no id, so one is set here to make the check on the clone mean something.
    // The id is not part of the saved form either: the object below has none and still gives the
    // same bytes.
    scene.setObjectId(3);
    Pellin::Bitvector tags = Pellin::makeBitvector(200, 7);
    tags.set(150);
    scene.setTags(tags);

    const QByteArray stored = TestBytes::saveToBytes(scene);
    // The same bytes as a plain taggable object: only the code tells them apart.
    TaggableObject plain;
    plain.setTags(tags);
    EXPECT_EQ(stored, TestBytes::saveToBytes(plain));

    // The bytes do not say which class they belong to, so the caller has to choose it, here by
    // code 690.
    auto loaded = Archive::createObjectAs<CorvaneScene>(690);
    TestBytes::loadFrom(*loaded, stored, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded->getTags(), tags);

    CorvaneScene text;
    TestBytes::textRoundTrip(scene, text);
    EXPECT_EQ(text.getTags(), tags);

    const auto copy = scene.clone();
    // A clone that produced only the base class would still have the right tags. The cast tells
    // the two apart, and the ASSERT keeps a null result from being dereferenced.
    const auto* cloned = dynamic_cast<const CorvaneScene*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->getTags(), tags);
    EXPECT_EQ(cloned->getInstanceTag(), 690u);
}

TEST(RGBData, TheSixthByteByArchiveVersion)
{
    struct Case
    {
        quint16 version;
        // The sixth byte as it stands in the stream.
        std::uint8_t stored;
        // What that byte has to become in the loaded colour.
        std::uint8_t mask;
    };
    // At version 102 the byte acts as a flag: 1 becomes 31, and both 0 and 2 become 0, so the test
    // is for exactly 1 and not for any non-zero value. From 103 the byte is taken as it is, which
    // is why the same 1 stays 1.
    const Case cases[] = {{102, 1, 31}, {102, 0, 0}, {102, 2, 0}, {103, 1, 1}, {791, 0x18, 0x18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << int(c.stored));
        QByteArray bytes = Bytes().u8(10).u8(20).u8(30).u8(40).u8(50).u8(c.stored).data;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        // Has to be set before the read, because the meaning of the sixth byte depends on it. The
        // five bytes before it all differ, so two swapped fields would be noticed.
        in.version = c.version;
        RGBData colour;
        in >> colour;
        EXPECT_EQ(colour, (RGBData{10, 20, 30, 40, 50, c.mask}));
    }

    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    out << RGBData{};
    EXPECT_EQ(written.toHex(), QByteArray("000000ff8018"));
}

} // namespace TypeCodesTestFile
