/*
 * Fills a project database with the objects the program expects. ensureDefaultObjects looks for
 * each object under a fixed id and adds it when it is absent, so it can run on old and new
 * projects alike. initialiseNewProject adds the content of a fresh project without such checks:
 * fixture functions, playback groups and the settings from the initialiser. Its settings step
 * edits the project properties, so these must exist first, as they do after ensureDefaultObjects.
 * Everything goes through the archive of the given database id.
 */
#include "project_file/default_objects.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/audio_buses.h"
#include "model/core/browser_state.h"
#include "model/core/colour_data_state.h"
#include "model/core/custom_properties.h"
#include "model/core/dali_view_state.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/ethernet_sources.h"
#include "model/core/export_wizard_state.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_tool_tip_options_state.h"
#include "model/core/group.h"
#include "model/core/gui_features.h"
#include "model/core/interface_manager_state.h"
#include "model/core/layout_manager_state.h"
#include "model/core/object_folder.h"
#include "model/core/onboarding_state.h"
#include "model/core/patch_view_state.h"
#include "model/core/pixel_matrix_view_state.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/report_widget_state.h"
#include "model/core/schedule_view_state.h"
#include "model/core/timecode_buses.h"
#include "model/core/timeline_view_state.h"
#include "model/core/trigger_view_state.h"
#include "model/core/triggers.h"
#include "model/core/web_interface_properties.h"
#include "model/interfaces/dali_scene.h"
#include "model/interfaces/dali_project_properties.h"
#include "model/interfaces/io_m_type_tracker.h"
#include "model/output/brisad_config_data.h"
#include "model/output/project_replication.h"
#include "model/output/rdm_project_properties.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/function.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/text_slot_values.h"
#include "model/programming/timeline.h"
#include "project_file/ensure_object.h"

#include <QCoreApplication>
#include <QLocale>

#include <memory>

namespace {

// One row of the table below. The bit is a shift count, not a mask: bit 2 becomes 4 and bit 7
// becomes 128 when the function is created. The id is stored explicitly because the creation order
// differs from the id order, with 11 before 10 and 13 before 12.
struct FunctionEntry
{
    Archive::ObjectId id;
    const char* name;
    int bit;
};

// In the order they are created: "Colour" comes before "Colour Mode".
constexpr FunctionEntry defaultFunctions[] = {
    {0, "Intensity", 0},
    {1, "Cyan", 2},
    {2, "Magenta", 2},
    {3, "Yellow", 2},
    {4, "Colour Temperature", 2},
    {5, "Amber", 7},
    {6, "White", 7},
    {7, "Strobe", 0},
    {8, "Pan", 1},
    {9, "Tilt", 1},
    {11, "Colour", 2},
    {10, "Colour Mode", 2},
    {13, "Colour 2", 2},
    {12, "Colour Mode 2", 2},
    {14, "Gobo Mode", 3},
    {15, "Gobo", 3},
    {16, "Gobo <> Mode", 3},
    {17, "Gobo <>", 3},
    {18, "Gobo Mode 2", 3},
    {19, "Gobo 2", 3},
    {20, "Gobo <> Mode 2", 3},
    {21, "Gobo <> 2", 3},
    {22, "Iris", 4},
    {23, "Warm White", 7},
    {24, "Cool White", 7},
    {25, "Hue", 7},
    {26, "Saturation", 7},
    {27, "Brightness", 7},
};

// Adds without looking for an existing object, so callers check first where a duplicate is
// possible. The pointer is moved into the archive; a caller that passed its own with std::move
// must not use it afterwards.
template <class T>
void add(Archive::ArrayId arrayId, Archive::ObjectId objectId, std::shared_ptr<T> object,
         Archive::DatabaseId databaseId)
{
    Archive::ObjectId id = objectId;
    Archive::addObject(arrayId, id, Archive::PointerBase(std::move(object)), databaseId);
}

// Leaves an existing group as it is, including its name and content. The name is translated once,
// at creation, so the stored text keeps the language in use at that moment.
void ensureBuiltInGroup(Archive::ObjectId id, const char* name, Archive::DatabaseId databaseId, bool& added)
{
    // Reset on each call, so the flag speaks only of this group and not of one handled earlier
    // with the same variable.
    added = false;
    if (Archive::findObject<Group>(id, databaseId))
        return;
    auto group = std::make_shared<Group>();
    group->setSystemGroup();
    group->setUserName(QCoreApplication::translate("QObject", name));
    add(Group::_getArrayId(), id, std::move(group), databaseId);
    added = true;
}

} // namespace

// Each initialiser gets a fresh random uuid, so two projects made from separate initialisers do
// not share one.
TarnelProjectInitialiser::TarnelProjectInitialiser()
    : projectUuid(QUuid::createUuid())
{
}

// The arguments of ensureObject are the array id, the object id and the database. Array 0 takes
// the project-wide objects and array 35 the view states. The numbers identify stored objects, so
// changing one would leave the old object unfound and add a second, default one. They need not
// follow the order of the calls: 17 comes after 21 here.
void ensureDefaultObjects(Archive::DatabaseId db)
{
    ensureObject<ProjectProperties>(0, 0, db);

    ensureObject<TimecodeBuses>(0, 3, db);
    ensureObject<AudioBuses>(0, 4, db);
    ensureObject<EthernetSources>(0, 5, db);
    ensureObject<WebInterfaceProperties>(0, 6, db);
    ensureObject<TriggerDirectory>(0, 7, db);
    ensureObject<DaliSceneDirectory>(0, 8, db);
    ensureObject<DaliProjectProperties>(0, 9, db);
    ensureObject<CustomProperties>(0, 10, db);
    ensureObject<TextSlotValues>(0, 11, db);
    ensureObject<DirectConnectAddresses>(0, 13, db);
    ensureObject<ProjectProvenance>(0, 15, db);
    ensureObject<PresetTemplateState>(0, 18, db);
    ensureObject<RdmProjectProperties>(0, 21, db);
    ensureObject<BrisadConfigData>(0, 17, db);

    // Written out instead of using ensureObject because a new tracker must be initialised with its
    // numbers per class before it is stored.
    if (!Archive::findObject<IoMTypeTracker>(IoMTypeTracker::ProjectObjectId, db)) {
        auto tracker = std::make_shared<IoMTypeTracker>();
        tracker->initialise(IoMTypeTracker::NumbersPerClass, IoMTypeTracker::NumbersPerClass,
                            IoMTypeTracker::NumbersPerClass);
        add(IoMTypeTracker::_getArrayId(), IoMTypeTracker::ProjectObjectId, std::move(tracker), db);
    }

    // A pending addition counts: the project may be in the middle of getting one.
    if (!Archive::findCommittedObject<GuiFeatures>(2, db))
        add(GuiFeatures::_getArrayId(), 2, std::make_shared<GuiFeatures>(), db);

    if (!Archive::findObject<ProjectReplication>(0, db)) {
        auto replication = std::make_shared<ProjectReplication>();
        // The uuid is taken from the database's own unique id rather than created anew, so it can
        // be matched to this database.
        replication->setUuid(Archive::getDatabaseUniqueId(db));
        add(ProjectReplication::_getArrayId(), 0, std::move(replication), db);
    }

    bool added = false;
    ensureBuiltInGroup(0, "All Groups", db, added);
    ensureBuiltInGroup(1, "All Fixtures", db, added);
    // The flag now holds the result for group 1, "All Fixtures", because the second call overwrote
    // the first. Only a newly made group 1 is entered into group 0, "All Groups"; when it already
    // exists, the members of group 0 are left alone, and repeated runs insert no duplicate key.
    if (added) {
        if (auto all = Archive::editObject<Group>(0, db))
            all->insertKey(FixOrGroupKey::makeGroup(1), -1);
    }
    ensureBuiltInGroup(2, "All Pixel Matrices", db, added);

    // The four built-in folders have the ids 0 to 3.
    for (Archive::ObjectId folder = 0; folder < 4; ++folder)
        ensureObject<ObjectFolder>(ObjectFolder::_getArrayId(), folder, db);

    ensureObject<ColourDataState>(35, 0, db);
    ensureObject<BrowserState>(35, 1, db);
    ensureObject<LayoutManagerState>(35, 2, db);
    ensureObject<InterfaceManagerState>(35, 3, db);
    ensureObject<ReportWidgetState>(35, 4, db);
    ensureObject<ExportWizardState>(35, 5, db);
    ensureObject<PixelMatrixViewState>(35, 6, db);
    ensureObject<DaliViewState>(35, 7, db);
    ensureObject<ScheduleViewState>(35, 12, db);
    ensureObject<TimelineViewState>(35, 8, db);
    ensureObject<TriggerViewState>(35, 9, db);
    ensureObject<PatchViewState>(35, 11, db);
    ensureObject<OnboardingState>(35, 13, db);
    ensureObject<PlanItemMaskState>(35, 14, db);
    ensureObject<FixtureToolTipOptionsState>(35, 15, db);

    // A cue list shares the id of its timeline, which is how the two are paired. Timelines that
    // already have one are passed over, so only the gaps are filled.
    auto timelines = Archive::ObjectIterator<Timeline>::begin(db);
    while (timelines.next()) {
        const Archive::ObjectId id = timelines.getObjectId();
        if (!Archive::findObject<Cuelist>(id, db))
            add(Cuelist::_getArrayId(), id, std::make_shared<Cuelist>(), db);
    }

    // These three fill their own defaults and come last, after the single objects and cue lists.
    CrossfadePath::createDefaults(db);
    FxTable::createDefaults(db);
    DimmerCurve::createDefaults(db);
}

// The names are stored as the plain English text of the table, unlike the built-in groups, whose
// names are translated. The shift turns the bit into a mask: "Pan" with bit 1 is stored with 2,
// "Gobo" with bit 3 with 8. There is no check for existing functions, so this is for a project
// that has none yet.
void createDefaultFunctions(Archive::DatabaseId db)
{
    for (const FunctionEntry& entry : defaultFunctions)
        add(Function::_getArrayId(), entry.id,
            std::make_shared<Function>(QString::fromLatin1(entry.name), 1 << entry.bit), db);
}

void createPlaybackGroups(Archive::DatabaseId db)
{
    for (int i = 1; i <= 8; ++i) {
        auto group = std::make_shared<PlaybackGroup>();
        // Character 64 comes just before "A", so 1 gives 65, "A", and 8 gives 72, "H".
        group->setUserName(QString(QChar(64 + i)));
        group->setUserNumber(static_cast<std::uint32_t>(i));
        // No fixed id is asked for, and nothing looks for earlier groups, so this should run once
        // per project.
        add(PlaybackGroup::_getArrayId(), Archive::INVALID_OBJECT, std::move(group), db);
    }
}

// Needs the project properties to exist already and throws a FindError otherwise, before any
// setting is changed. The two format texts count only when the initialiser's zone yields no locale
// data, for example when it is empty.
void applyNewProjectSettings(Archive::DatabaseId db, const TarnelProjectInitialiser& initialiser,
                             const QString& shortDateFormat, const QString& shortTimeFormat)
{
    auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db);
    if (!properties)
        throw Archive::archive_exception(Archive::FindError, ProjectProperties::SingletonId,
                                         ProjectProperties::_getArrayId(), db);
    properties->setProjectProfile({initialiser.projectName, initialiser.author, initialiser.notes});
    properties->setLocationData(initialiser.location);
    properties->setPlanUnits(initialiser.planUnits);
    // The place's country decides the formats where the place is known: a
    // London project writes 3 January "03/01/2027" on any computer.
    properties->setLocaleData(
        LocaleData::ofZone(initialiser.zone).value_or(LocaleData::fromFormats(shortDateFormat, shortTimeFormat)));
    properties->setSchemeNumber(12);
    // The cloud hosts stay empty: which service a project talks to is the
    // cloud settings' decision, not a built-in address.
    properties->setCloudOriginDomain(QString());
    properties->setCloudApiHost(QString());
}

// Supplies the computer's short date and time formats as the fallback; the other form takes them
// as arguments, so its result can be had without depending on the system locale.
void applyNewProjectSettings(Archive::DatabaseId db, const TarnelProjectInitialiser& initialiser)
{
    const QLocale locale = QLocale::system();
    applyNewProjectSettings(db, initialiser, locale.dateFormat(QLocale::ShortFormat),
                            locale.timeFormat(QLocale::ShortFormat));
}

// Call it once on a new project, after the default objects exist: the last step throws without the
// project properties, and by then the functions and groups have been added, so the caller's
// transaction has to cover all three steps.
void initialiseNewProject(Archive::DatabaseId db, const TarnelProjectInitialiser& initialiser)
{
    createDefaultFunctions(db);
    createPlaybackGroups(db);
    applyNewProjectSettings(db, initialiser);
}
