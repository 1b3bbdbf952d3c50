/*
 * Keeps the selections of related kinds consistent on top of a base that stores one bit set per
 * kind. Selecting a fixture brings its elements and instances along, stations and their remote
 * devices go together, and kinds that may not coexist are cleared. An operation typically opens a
 * Batch, lets the filter reduce its flags, clears conflicting kinds, notes a context and then
 * writes through the base. The hooks at the end apply the noted context, maintain the order in
 * which fixtures were picked and move the active space. Relations between objects are looked up in
 * the open project.
 */
#include "appengine/services/vesko_selection_manager.h"

#include "appengine/services/selection_filter.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "operations/space_operations.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "commands/universe_selection.h"
#include "model/core/remote_device.h"
#include "model/programming/database_group_context.h"
#include "model/output/controller.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"

#include <algorithm>

namespace {

using Set = Pellin::Bitvector;
using VSM = VeskoSelectionManager;

// (array id, capacity) of every selectable kind.
const std::vector<std::pair<std::uint32_t, std::size_t>> selectableArrays = {
    {VSM::Controllers, 40}, {VSM::Fixtures, 2000},      {VSM::FixtureElements, 2000}, {VSM::FixtureInstances, 4000},
    {VSM::Groups, 1867},    {VSM::MediaClips, 256},     {VSM::RemoteDevices, 40},     {VSM::Scenes, 500},
    {VSM::Spaces, 30},      {VSM::Stations, 100},       {VSM::Universes, 80},
};

// Visits the set bits in ascending order and does nothing for an empty set. The set is read again
// after each call, so a callback that changes the set being walked should walk a copy, as
// selectFixtureElements does.
template <class Function>
void forEachId(const Set& ids, Function&& function)
{
    for (auto id = ids.find_first(); id != Set::npos; id = ids.find_next(id))
        function(std::uint32_t(id));
}

// Whether a project is open: without one every lookup answers "nothing".
bool projectOpen()
{
    return Archive::isDatabaseOpen(0);
}

// Project lookups, read committed from the current database. A missing
// project or object answers "nothing", never an error: the selection only
// follows what exists.
template <class T>
Archive::ConstObjectPtr<T> committed(std::uint32_t id)
{
    if (!projectOpen())
        return {};
    try {
        return Archive::ConstObjectPtr<T>(Archive::get(T::_getArrayId(), id));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

Set elementsOf(std::uint32_t fixture)
{
    // The literal sizes in these helpers repeat the capacities in selectableArrays and must change
    // with them: the sets are combined and compared with the selections, which needs equal sizes.
    // A missing fixture gives an empty set of full size.
    Set elements(2000);
    if (const auto object = committed<Fixture>(fixture))
        for (std::uint32_t element : object->getElementIds())
            Pellin::safeBitvectorSet(elements, element, false);
    return elements;
}

std::uint32_t fixtureOfElement(std::uint32_t element)
{
    const auto object = committed<FixtureElement>(element);
    return object ? object->getFixtureId() : Pellin::NoId;
}

std::uint32_t fixtureOfInstance(std::uint32_t instance)
{
    const auto object = committed<FixtureInstance>(instance);
    return object ? object->getFixtureId() : Pellin::NoId;
}

Set instancesOf(const Set& fixtures)
{
    Set instances(4000);
    // With no fixtures or no project the tracker is not asked and the full-size empty set is
    // returned.
    if (fixtures.any() && projectOpen())
        UsageTracker::addInstancesOfFixtures(fixtures, instances);
    return instances;
}

Set instancesOf(std::uint32_t fixture)
{
    Set instances(4000);
    if (fixture != Pellin::NoId && projectOpen())
        UsageTracker::addInstancesOfFixture(fixture, instances);
    return instances;
}

std::uint32_t stationOfDevice(std::uint32_t device)
{
    const auto object = committed<RemoteDevice>(device);
    // The device stores its station as a signed number in which a negative value means none. So -1
    // becomes NoId, while 7 is returned as station 7.
    const std::int32_t station = object ? object->getStationId() : -1;
    return station < 0 ? Pellin::NoId : std::uint32_t(station);
}

std::uint32_t deviceOfStation(std::uint32_t station)
{
    return projectOpen() ? UsageTracker::getRemoteDeviceOfStation(station) : Pellin::NoId;
}

// The innermost space holding the spaces of all the objects; NoId when none.
template <class SpaceOf>
std::uint32_t commonSpaceOf(const Set& objects, SpaceOf&& spaceOf)
{
    Set spaces(30);
    forEachId(objects, [&](std::uint32_t id) {
        const std::uint32_t space = spaceOf(id);
        if (space != Pellin::NoId)
            Pellin::safeBitvectorSet(spaces, space, true);
    });
    // Objects without a space were skipped above, so they do not keep the others from having a
    // common space.
    return spaces.any() ? TarnelOperations::commonSpace(spaces) : Pellin::NoId;
}

std::uint32_t spaceOfInstance(std::uint32_t id)
{
    const auto object = committed<FixtureInstance>(id);
    return object ? object->getLocation().spaceId : Pellin::NoId;
}

std::uint32_t spaceOfScene(std::uint32_t id)
{
    const auto object = committed<Scene>(id);
    return object ? object->getLocation().spaceId : Pellin::NoId;
}

std::uint32_t spaceOfStation(std::uint32_t id)
{
    const auto object = committed<Station>(id);
    return object ? object->getSpaceLocation().spaceId : Pellin::NoId;
}

Set fixturesOfGroup(std::uint32_t group)
{
    Set fixtures(2000);
    // The context is built inside the try, so a failure to set it up, to find the group or to read
    // its fixtures ends here. The caller then gets what was filled in so far, which is nothing if
    // the failure came before getFixtureIds.
    try {
        const DatabaseGroupContext context;
        if (const auto object = context.findGroup(group))
            object->getFixtureIds(fixtures, context);
    } catch (const Archive::archive_exception&) {
    }
    return fixtures;
}

std::optional<VeskoContext> contextOf(std::uint32_t kind)
{
    switch (kind) {
    case VSM::Fixtures:
    case VSM::FixtureElements:
    case VSM::FixtureInstances: return VeskoContext::Fixtures;
    case VSM::Groups: return VeskoContext::Groups;
    case VSM::RemoteDevices:
    case VSM::Stations: return VeskoContext::DevicesAndStations;
    case VSM::Scenes: return VeskoContext::Scenes;
    case VSM::Spaces: return VeskoContext::Spaces;
    case VSM::MediaClips: return VeskoContext::MediaClips;
    // Controllers and universes belong to no context. Selecting them leaves m_batchContext empty,
    // so another kind selected under the same lock can still decide it.
    default: return std::nullopt;
    }
}

// The kinds that may not stay selected while `kind` is being selected.
std::vector<std::uint32_t> conflictsOf(std::uint32_t kind)
{
    const std::vector<std::uint32_t> fixtures = {VSM::Fixtures, VSM::FixtureElements, VSM::FixtureInstances};
    const std::vector<std::uint32_t> devices = {VSM::RemoteDevices, VSM::Stations};
    auto join = [](std::vector<std::uint32_t> a, const std::vector<std::uint32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Members of one family do not list each other, because the select operations keep them in
    // step: fixtures with elements and instances, devices with stations. Controllers conflict with
    // devices and stations only. Universes appear in no list and have none, so they coexist with
    // everything.
    switch (kind) {
    case VSM::Fixtures:
    case VSM::FixtureElements:
    case VSM::FixtureInstances: return join({VSM::Groups, VSM::MediaClips, VSM::Scenes, VSM::Spaces}, devices);
    case VSM::Groups: return join(join(fixtures, {VSM::MediaClips, VSM::Scenes, VSM::Spaces}), devices);
    case VSM::MediaClips: return join(join(fixtures, {VSM::Groups, VSM::Scenes, VSM::Spaces}), devices);
    case VSM::Scenes: return join(join(fixtures, {VSM::Groups, VSM::MediaClips, VSM::Spaces}), devices);
    case VSM::Spaces: return join(join(fixtures, {VSM::Groups, VSM::MediaClips, VSM::Scenes}), devices);
    case VSM::RemoteDevices:
    case VSM::Stations:
        return join(join({VSM::Controllers}, fixtures), {VSM::Groups, VSM::MediaClips, VSM::Scenes, VSM::Spaces});
    case VSM::Controllers: return devices;
    default: return {};
    }
}

} // namespace

// One lock of the base for the life of an operation.
class VeskoSelectionManager::Batch
{
public:
    explicit Batch(VeskoSelectionManager& manager) : m_manager(manager)
    {
        // The depth rises before the lock and falls after the unlock. An operation started by a
        // receiver during the outer unlock therefore runs at depth 2 or more, and its end does not
        // reset the fallback flag of the outer one.
        ++m_manager.m_operationDepth;
        m_manager.lock();
    }
    ~Batch()
    {
        // The announcement runs inside the unlock, so its receivers count as
        // part of this operation.
        m_manager.unlock();
        if (--m_manager.m_operationDepth == 0)
            m_manager.m_universeFallbackUsed = false;
    }
    // A copy would unlock and lower the depth a second time for a single lock.
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    VeskoSelectionManager& m_manager;
};

VeskoSelectionManager::VeskoSelectionManager(VeskoContextManager& context, QObject* parent)
    : SelectionManager(selectableArrays, parent), m_context(context)
{
}

VeskoSelectionManager::~VeskoSelectionManager() = default;

// ---- common steps ----

int VeskoSelectionManager::filtered(std::uint32_t arrayId, std::uint32_t id, int flags) const
{
    // A refusal removes the Select bit only; Clear and Deselect stay in force. A call with Clear
    // and Select on a refused object therefore still empties the selection and puts nothing in its
    // place.
    if (m_filter && (flags & Select) && !m_filter->acceptsObject(arrayId, id))
        flags &= ~Select;
    return flags;
}

int VeskoSelectionManager::filtered(std::uint32_t arrayId, const Set& ids, int flags) const
{
    // One answer covers the entire set: if the filter refuses it, no member is selected.
    if (m_filter && (flags & Select) && !m_filter->acceptsObjects(arrayId, ids))
        flags &= ~Select;
    return flags;
}

void VeskoSelectionManager::chooseContext(std::uint32_t kind)
{
    // The first choice made under a lock wins, and later ones have no effect until lockReleased
    // has taken the value.
    if (!m_batchContext)
        m_batchContext = contextOf(kind);
}

void VeskoSelectionManager::prepareSelection(std::uint32_t kind, int flags, bool anyId)
{
    // Expects flags that have already passed the filter. A refused Select, a pure Clear or
    // Deselect, and an empty set leave the other kinds and the context alone.
    if ((flags & Select) && anyId) {
        clearConflictingSelections(kind, flags);
        chooseContext(kind);
    }
}

void VeskoSelectionManager::clearFixtureKinds(bool withInstances)
{
    // The qualified calls go to the base directly. The clearSelection of this class comes here for
    // the fixture kinds, so calling it would recurse without end.
    SelectionManager::clearSelection(Fixtures);
    SelectionManager::clearSelection(FixtureElements);
    if (withInstances)
        SelectionManager::clearSelection(FixtureInstances);
}

// Serves kinds that bring no other kind along. Groups and media clips pass useFilter as false, so
// the filter is not asked about them; scenes and spaces pass true.
void VeskoSelectionManager::selectPlain(std::uint32_t arrayId, std::uint32_t id, int flags, bool useFilter)
{
    Batch batch(*this);
    if (useFilter)
        flags = filtered(arrayId, id, flags);
    prepareSelection(arrayId, flags, true);
    SelectionManager::select(arrayId, id, flags);
}

void VeskoSelectionManager::selectPlainSet(std::uint32_t arrayId, const Set& ids, int flags, bool useFilter)
{
    Batch batch(*this);
    if (useFilter)
        flags = filtered(arrayId, ids, flags);
    prepareSelection(arrayId, flags, ids.any());
    selectIds(arrayId, ids, flags);
}

// Sends the listed kinds to their own operations, so that a generic caller gets the same conflict
// clearing and the same dependent kinds as a specific one. The remaining kinds go to the base
// unchanged.
void VeskoSelectionManager::selectObjects(std::uint32_t arrayId, const Set& ids, int flags)
{
    switch (arrayId) {
    case Fixtures: selectFixtures(ids, flags); break;
    case FixtureInstances: selectFixtureInstances(ids, flags); break;
    case Groups: selectGroups(ids, flags); break;
    case MediaClips: selectMediaClips(ids, flags); break;
    case RemoteDevices: selectRemoteDevices(ids, flags); break;
    case Spaces: selectSpaces(ids, flags); break;
    case Scenes: selectScenes(ids, flags); break;
    case Stations: selectStations(ids, flags); break;
    default: SelectionManager::selectObjects(arrayId, ids, flags); break;
    }
}

void VeskoSelectionManager::selectGroup(std::uint32_t id, int flags) { selectPlain(Groups, id, flags, false); }
void VeskoSelectionManager::selectGroups(const Set& ids, int flags) { selectPlainSet(Groups, ids, flags, false); }
void VeskoSelectionManager::selectMediaClip(std::uint32_t id, int flags) { selectPlain(MediaClips, id, flags, false); }
void VeskoSelectionManager::selectMediaClips(const Set& ids, int flags) { selectPlainSet(MediaClips, ids, flags, false); }
void VeskoSelectionManager::selectScene(std::uint32_t id, int flags) { selectPlain(Scenes, id, flags, true); }
void VeskoSelectionManager::selectScenes(const Set& ids, int flags) { selectPlainSet(Scenes, ids, flags, true); }
void VeskoSelectionManager::selectSpace(std::uint32_t id, int flags) { selectPlain(Spaces, id, flags, true); }
void VeskoSelectionManager::selectSpaces(const Set& ids, int flags) { selectPlainSet(Spaces, ids, flags, true); }

// ---- fixtures, elements, instances ----

void VeskoSelectionManager::selectFixtureWithElements(std::uint32_t fixture, int flags)
{
    if (flags & Select) {
        // A bit set cannot tell in which order its members were picked. The fixture is queued
        // here, and aboutToEmitChanges merges the queue into m_fixtureOrder.
        m_pendingFixtureOrder.push_back(fixture);
        chooseContext(Fixtures);
    }
    SelectionManager::select(Fixtures, fixture, flags);
    selectIds(FixtureElements, elementsOf(fixture), flags);
}

void VeskoSelectionManager::selectFixturesWithElements(const Set& fixtures, int flags)
{
    // The elements of all fixtures are joined first and written in one call. With Clear in the
    // flags, a call per fixture would drop the elements of the fixture before it.
    Set elements(2000);
    forEachId(fixtures, [&](std::uint32_t fixture) {
        elements |= elementsOf(fixture);
        if (flags & Select) {
            // Fixtures of one set are queued by ascending id, the order in which forEachId visits
            // them.
            m_pendingFixtureOrder.push_back(fixture);
            chooseContext(Fixtures);
        }
    });
    selectIds(Fixtures, fixtures, flags);
    selectIds(FixtureElements, elements, flags);
}

void VeskoSelectionManager::selectFixture(std::uint32_t id, int flags)
{
    // NoId returns before anything happens, so even Clear has no effect with it.
    if (id == Pellin::NoId)
        return;
    Batch batch(*this);
    flags = filtered(Fixtures, id, flags);
    prepareSelection(Fixtures, flags, true);
    selectFixtureWithElements(id, flags);
    // The instances get the same flags, so Clear also drops the instances of fixtures selected
    // earlier.
    selectIds(FixtureInstances, instancesOf(id), flags);
}

void VeskoSelectionManager::selectFixtures(const Set& ids, int flags)
{
    // An empty set has work to do only when it clears. For example, an empty set with Select
    // returns here, while the same set with Clear goes on and empties fixtures, elements and
    // instances.
    if (ids.none() && !(flags & Clear))
        return;
    Batch batch(*this);
    flags = filtered(Fixtures, ids, flags);
    prepareSelection(Fixtures, flags, ids.any());
    // A set that holds no bits still clears with flag Clear.
    Set fixtures = ids;
    if (fixtures.size() == 0)
        fixtures.resize(capacity(Fixtures));
    selectFixturesWithElements(fixtures, flags);
    selectIds(FixtureInstances, instancesOf(fixtures), flags);
}

void VeskoSelectionManager::selectFixtureElement(std::uint32_t id, int flags)
{
    if (id == Pellin::NoId)
        return;
    Batch batch(*this);
    flags = filtered(FixtureElements, id, flags);
    prepareSelection(FixtureElements, flags, true);
    // The Clear passed to the base below affects the element array only. Without this step the
    // fixtures and instances of the old selection would stay selected next to the new element.
    if (flags & Clear)
        clearFixtureKinds(true);
    const std::uint32_t fixture = fixtureOfElement(id);
    // A fixture counts as selected only while all its elements are, so losing one element releases
    // the fixture and its instances.
    if ((flags & Deselect) && fixture != Pellin::NoId) {
        SelectionManager::select(Fixtures, fixture, Deselect);
        selectIds(FixtureInstances, instancesOf(fixture), Deselect);
    }
    SelectionManager::select(FixtureElements, id, flags);
    // Has to follow the write of the element, because the test reads the current selection. With a
    // fixture made of elements 4 and 5, selecting 4 leaves the fixture unselected; selecting 5
    // afterwards completes it and brings in its instances.
    if ((flags & Select) && fixture != Pellin::NoId && areAllElementsSelected(fixture)) {
        SelectionManager::select(Fixtures, fixture, Select);
        m_pendingFixtureOrder.push_back(fixture);
        selectIds(FixtureInstances, instancesOf(fixture), Select);
    }
}

void VeskoSelectionManager::selectFixtureElements(const Set& ids, int flags)
{
    Batch batch(*this);
    flags = filtered(FixtureElements, ids, flags);
    prepareSelection(FixtureElements, flags, ids.any());
    if (flags & Clear)
        clearFixtureKinds(true);
    Set fixtures(2000);
    // The fixtures touched are needed for both selecting and deselecting; a pure Clear skips the
    // lookups.
    if (flags & (Select | Deselect))
        forEachId(ids, [&](std::uint32_t element) {
            Pellin::safeBitvectorSet(fixtures, fixtureOfElement(element), false);
        });
    // All touched fixtures are released here, whether or not they were fully selected before.
    if (flags & Deselect) {
        selectIds(Fixtures, fixtures, Deselect);
        selectIds(FixtureInstances, instancesOf(fixtures), Deselect);
    }
    selectIds(FixtureElements, ids, flags);
    if (flags & Select) {
        // Walks a copy, because the callback removes the incomplete fixtures from the original.
        // Say elements 4 and 5 make up fixture 1, and 9 is one of two elements of fixture 2.
        // Selecting {4, 5, 9} starts with fixtures {1, 2} and, if the other element of 2 is
        // unselected, ends with {1}.
        forEachId(Set(fixtures), [&](std::uint32_t fixture) {
            if (areAllElementsSelected(fixture))
                m_pendingFixtureOrder.push_back(fixture);
            else
                fixtures.reset(fixture);
        });
        selectIds(Fixtures, fixtures, Select);
        selectIds(FixtureInstances, instancesOf(fixtures), Select);
    }
}

void VeskoSelectionManager::selectFixtureInstance(std::uint32_t id, int flags)
{
    if (id == Pellin::NoId)
        return;
    Batch batch(*this);
    flags = filtered(FixtureInstances, id, flags);
    prepareSelection(FixtureInstances, flags, true);
    // The instances are left out here because the base call below carries the Clear flag for their
    // array itself.
    if (flags & Clear)
        clearFixtureKinds(false);
    SelectionManager::select(FixtureInstances, id, flags);
    const std::uint32_t fixture = fixtureOfInstance(id);
    if (fixture == Pellin::NoId)
        return;
    // One selected instance is enough to select the fixture with its elements; its other instances
    // stay as they are. Deselecting releases the fixture only when no instance of it is left,
    // which is why the instance is written first. With instances 10 and 11 selected, deselecting
    // 10 keeps the fixture and deselecting 11 then releases it. After Clear the fixture kinds are
    // already empty.
    if (flags & Select)
        selectFixtureWithElements(fixture, flags);
    else if ((flags & Deselect) && !(flags & Clear) && !(instancesOf(fixture) & selection(FixtureInstances)).any())
        selectFixtureWithElements(fixture, flags);
}

void VeskoSelectionManager::selectFixtureInstances(const Set& ids, int flags)
{
    Batch batch(*this);
    flags = filtered(FixtureInstances, ids, flags);
    prepareSelection(FixtureInstances, flags, ids.any());
    if (flags & Clear)
        clearFixtureKinds(false);
    selectIds(FixtureInstances, ids, flags);
    Set fixtures(2000);
    forEachId(ids, [&](std::uint32_t instance) {
        Pellin::safeBitvectorSet(fixtures, fixtureOfInstance(instance), false);
    });
    if (flags & Select) {
        selectFixturesWithElements(fixtures, flags);
    } else if ((flags & Deselect) && !(flags & Clear)) {
        // Read after the instances were written, so it holds what remains. A fixture is released
        // only if none of its instances is among them.
        const Set& selected = selection(FixtureInstances);
        Set released(2000);
        forEachId(fixtures, [&](std::uint32_t fixture) {
            if (!(instancesOf(fixture) & selected).any())
                released.set(fixture);
        });
        // Passes Deselect alone, and only for the released fixtures; those with an instance left
        // keep their fixture and element bits.
        if (released.any())
            selectFixturesWithElements(released, Deselect);
    }
}

void VeskoSelectionManager::selectInstancesOfFixture(std::uint32_t fixture, int flags)
{
    // Changes the instance selection alone; the fixture and its elements keep their state.
    selectIds(FixtureInstances, instancesOf(fixture), flags);
}

void VeskoSelectionManager::selectInstancesOfFixtures(const Set& fixtures, int flags)
{
    selectIds(FixtureInstances, instancesOf(fixtures), flags);
}

void VeskoSelectionManager::selectFixturesInSpace(std::uint32_t space, int flags)
{
    Set fixtures =
        projectOpen() ? UsageTracker::getFixturesInSpace(space, UsageTracker::SubSpaceMode::Children) : Set();
    // Without a project the set has size 0. After the resize selectFixtures gets a full-size empty
    // set, which changes nothing with Select alone and empties the fixture kinds with Clear.
    fixtures.resize(capacity(Fixtures));
    selectFixtures(fixtures, flags);
}

void VeskoSelectionManager::selectGroupFixtures(std::uint32_t group, int flags)
{
    // It is the fixtures that get selected, not the group. Since groups conflict with fixtures, a
    // selected group is dropped when fixtures are selected this way.
    selectFixtures(fixturesOfGroup(group), flags);
}

// ---- remote devices and stations ----

void VeskoSelectionManager::selectRemoteDevice(std::uint32_t id, int flags)
{
    // Ids from 40 upwards are ignored, since the bit set below has no place for them. A valid id
    // takes the set operation, which keeps the rules for devices with and without station in one
    // place.
    if (id >= capacity(RemoteDevices))
        return;
    Set ids(capacity(RemoteDevices));
    ids.set(id);
    selectRemoteDevices(ids, flags);
}

void VeskoSelectionManager::selectRemoteDevices(const Set& ids, int flags)
{
    Batch batch(*this);
    flags = filtered(RemoteDevices, ids, flags);
    // A device is bound when it has a station. The selection holds either bound devices together
    // with their stations or unbound devices alone, and the steps below keep the two apart.
    Set bound(ids.size());
    forEachId(ids, [&](std::uint32_t device) {
        if (stationOfDevice(device) != Pellin::NoId)
            bound.set(device);
    });
    const bool allBound = ids.size() == capacity(RemoteDevices) && ids == bound;
    if ((flags & Select) && ids.any()) {
        clearConflictingSelections(RemoteDevices, flags);
        // Asks whether any station is selected, so it must come before the stations are cleared. A
        // change between bound and unbound devices drops the earlier devices. Let devices 1 and 2
        // have stations 5 and 6, and device 3 none. With 1 and 5 selected, adding {2} keeps device
        // 1, while adding {3} drops it.
        if (allBound != isSelected(Stations, Pellin::NoId))
            SelectionManager::clearSelection(RemoteDevices);
        SelectionManager::clearSelection(Stations);
        chooseContext(RemoteDevices);
    }
    // A set that mixes bound and unbound devices selects the unbound ones only.
    const Set handled = allBound ? ids : (ids - bound);
    selectIds(RemoteDevices, handled, flags);
    // When selecting, the stations were cleared above, so they are rebuilt from all selected
    // devices and not just the new ones. In the example, adding {2} to device 1 must give stations
    // 5 and 6. When deselecting, only the stations of the handled devices are released.
    selectStationsOfDevices((flags & Select) ? selection(RemoteDevices) : handled, flags);
}

void VeskoSelectionManager::selectStationsOfDevices(const Set& devices, int flags)
{
    Set stations(capacity(Stations));
    forEachId(devices, [&](std::uint32_t device) {
        Pellin::safeBitvectorSet(stations, stationOfDevice(device), false);
    });
    selectIds(Stations, stations, flags);
}

// Has to run before the new station is written, or the test for selected stations would find that
// one. The conflict list of Stations does not name RemoteDevices, so this step takes care of them.
void VeskoSelectionManager::prepareStationSelection(int flags, bool anyId)
{
    if (!(flags & Select) || !anyId)
        return;
    // Devices picked alone give way to stations; devices of selected stations stay.
    if (!isSelected(Stations, Pellin::NoId))
        SelectionManager::clearSelection(RemoteDevices);
    prepareSelection(Stations, flags, anyId);
}

void VeskoSelectionManager::selectObject(std::uint32_t arrayId, std::uint32_t objectId, int flags)
{
    switch (arrayId) {
    case Fixtures: selectFixture(objectId, flags); break;
    case FixtureInstances: selectFixtureInstance(objectId, flags); break;
    case Groups: selectGroup(objectId, flags); break;
    case MediaClips: selectMediaClip(objectId, flags); break;
    case RemoteDevices: selectRemoteDevice(objectId, flags); break;
    case Scenes: selectScene(objectId, flags); break;
    case Spaces: selectSpace(objectId, flags); break;
    case Stations: selectStation(objectId, flags); break;
    default: SelectionManager::select(arrayId, objectId, flags); break;
    }
}

void VeskoSelectionManager::selectStation(std::uint32_t id, int flags)
{
    if (id == Pellin::NoId)
        return;
    Batch batch(*this);
    flags = filtered(Stations, id, flags);
    prepareStationSelection(flags, true);
    SelectionManager::select(Stations, id, flags);
    selectDeviceOfStation(id, flags);
}

void VeskoSelectionManager::selectStations(const Set& ids, int flags)
{
    Batch batch(*this);
    flags = filtered(Stations, ids, flags);
    prepareStationSelection(flags, ids.any());
    selectIds(Stations, ids, flags);
    selectDevicesOfStations(ids, flags);
}

void VeskoSelectionManager::selectDevicesOfStations(const Set& stations, int flags)
{
    Set devices(capacity(RemoteDevices));
    forEachId(stations, [&](std::uint32_t station) {
        Pellin::safeBitvectorSet(devices, deviceOfStation(station), false);
    });
    // Written in one call even if no station had a device, so a Clear in the flags still reaches
    // the device array.
    selectIds(RemoteDevices, devices, flags);
}

void VeskoSelectionManager::selectDeviceOfStation(std::uint32_t station, int flags)
{
    const std::uint32_t device = deviceOfStation(station);
    if (device != Pellin::NoId)
        SelectionManager::select(RemoteDevices, device, flags);
}

// ---- controllers and universes ----

void VeskoSelectionManager::selectController(std::uint32_t id, int flags)
{
    Batch batch(*this);
    flags = filtered(Controllers, id, flags);
    // The unqualified call uses the clearSelection of this class, so the stations go together with
    // the devices. No context is chosen, as controllers have none.
    if (flags & Select)
        clearSelection(RemoteDevices);
    SelectionManager::select(Controllers, id, flags);
}

void VeskoSelectionManager::selectUniverse(std::uint32_t id, int flags)
{
    Batch batch(*this);
    SelectionManager::select(Universes, id, filtered(Universes, id, flags));
    // Follows the write, because only then is it known whether a universe is left. Deselecting the
    // last one thus brings the default universe back.
    fallBackToDefaultUniverse();
}

void VeskoSelectionManager::selectUniverses(const Set& ids, int flags)
{
    Batch batch(*this);
    selectIds(Universes, ids, filtered(Universes, ids, flags));
    fallBackToDefaultUniverse();
}

std::uint32_t VeskoSelectionManager::defaultUniverse()
{
    return Commands::defaultUniverse();
}

void VeskoSelectionManager::selectDefaultUniverse()
{
    const std::uint32_t universe = defaultUniverse();
    if (universe == Pellin::NoId)
        return;
    Batch batch(*this);
    // The filter is asked here too. If it refuses the default universe, only Clear remains and no
    // universe is selected.
    SelectionManager::select(Universes, universe, filtered(Universes, universe, ClearAndSelect));
}

void VeskoSelectionManager::fallBackToDefaultUniverse()
{
    // Selecting the default universe goes through the base only, never back
    // into the universe operations, and once per outermost operation.
    if (m_universeFallbackUsed || isSelected(Universes, Pellin::NoId))
        return;
    // Set before selecting, so that a universe operation started in the meantime finds the
    // fallback used and does not repeat it. The end of the outermost Batch resets it.
    m_universeFallbackUsed = true;
    selectDefaultUniverse();
}

// ---- clearing and filters ----

void VeskoSelectionManager::clearSelection(std::uint32_t kind)
{
    Batch batch(*this);
    // Kinds that are selected together are cleared together. Clearing fixtures alone, for example,
    // would leave their elements and instances selected without them.
    switch (kind) {
    case Fixtures:
    case FixtureElements:
    case FixtureInstances: clearFixtureKinds(true); break;
    case RemoteDevices:
    case Stations:
        SelectionManager::clearSelection(RemoteDevices);
        SelectionManager::clearSelection(Stations);
        break;
    default: SelectionManager::clearSelection(kind); break;
    }
}

void VeskoSelectionManager::clearConflictingSelections(std::uint32_t kind, int flags)
{
    if (!(flags & Select))
        return;
    // Base calls are enough here, because the lists name complete families: whenever one fixture
    // kind is listed, the other two are as well, and the same holds for devices and stations.
    for (std::uint32_t arrayId : conflictsOf(kind))
        SelectionManager::clearSelection(arrayId);
}

void VeskoSelectionManager::setSelectionFilter(std::unique_ptr<SelectionFilter> filter)
{
    // Takes ownership of the filter; null removes filtering. The current selection is not checked
    // again, so a new filter affects later operations only.
    m_filter = std::move(filter);
}

// ---- active space ----

void VeskoSelectionManager::setActiveSpace(std::uint32_t spaceId)
{
    if (spaceId == m_activeSpace)
        return;
    Batch batch(*this);
    SelectionManager::clearSelection(Spaces);
    // The conflict list of Spaces does not contain Spaces itself, hence the separate call above.
    // Select is passed because without that flag nothing would be cleared.
    clearConflictingSelections(Spaces, Select);
    // The signal goes out while the batch still holds the lock. When the lock is released,
    // updateActiveSpace finds the located kinds empty and keeps the space set here.
    moveActiveSpace(spaceId);
}

void VeskoSelectionManager::setActiveSpaceId(std::uint32_t spaceId)
{
    // Unlike setActiveSpace, this leaves the selection as it is.
    moveActiveSpace(spaceId);
}

void VeskoSelectionManager::moveActiveSpace(std::uint32_t spaceId)
{
    if (spaceId == m_activeSpace)
        return;
    const std::uint32_t old = m_activeSpace;
    // Stored before the signal, so a receiver already finds the new space and a repeated call with
    // it ends at the test above.
    m_activeSpace = spaceId;
    emit activeSpaceChanged(old, spaceId);
}

std::uint32_t VeskoSelectionManager::selectedSpaceId() const
{
    if (isSelected(Spaces, Pellin::NoId)) {
        const Set& spaces = selection(Spaces);
        // Several selected spaces give NoId, even if one of them encloses the others.
        return spaces.count() == 1 ? std::uint32_t(spaces.find_first()) : Pellin::NoId;
    }
    // The first kind with a selection decides.
    for (const auto& [arrayId, spaceOf] : {std::pair{FixtureInstances, &spaceOfInstance},
                                           std::pair{Scenes, &spaceOfScene}, std::pair{Stations, &spaceOfStation}}) {
        const Set& objects = selection(arrayId);
        if (objects.none())
            continue;
        // All objects have to be in the very same space, and NoId counts as a value of its own.
        // Spaces 3 and 3 give 3, while 3 and 4, or 3 and NoId, give NoId. The separate flag marks
        // the first object, since that one may itself have no space and leave shared at NoId.
        std::uint32_t shared = Pellin::NoId;
        bool first = true;
        bool mixed = false;
        // The binding by init-capture: clang 14 cannot capture a structured binding.
        forEachId(objects, [&, spaceOf = spaceOf](std::uint32_t id) {
            const std::uint32_t space = spaceOf(id);
            if (first)
                shared = space;
            else if (space != shared)
                mixed = true;
            first = false;
        });
        return mixed ? Pellin::NoId : shared;
    }
    return Pellin::NoId;
}

void VeskoSelectionManager::updateActiveSpace(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // The change sets only tell whether a kind with a location was touched; the space itself is
    // worked out from the current selection.
    bool touched = false;
    for (std::uint32_t arrayId : {FixtureInstances, Scenes, Spaces, Stations})
        touched = touched || deselected.containsArray(arrayId) || selected.containsArray(arrayId);
    // Without a project there is no space to make active.
    if (!touched || !projectOpen())
        return;
    if (isSelected(Spaces, Pellin::NoId)) {
        // Selected spaces take precedence over the spaces of other objects. If they have no common
        // space, the active one stays.
        const std::uint32_t space = TarnelOperations::commonSpace(selection(Spaces));
        if (space != Pellin::NoId)
            moveActiveSpace(space);
        return;
    }
    // A later kind overrides an earlier one; an empty selection keeps the space.
    for (const auto& [arrayId, spaceOf] : {std::pair{FixtureInstances, &spaceOfInstance},
                                           std::pair{Scenes, &spaceOfScene}, std::pair{Stations, &spaceOfStation}}) {
        const Set& objects = selection(arrayId);
        if (objects.none())
            continue;
        // In contrast to selectedSpaceId, objects in different spaces still count: the space that
        // holds them all becomes active.
        const std::uint32_t space = commonSpaceOf(objects, spaceOf);
        if (space != Pellin::NoId)
            moveActiveSpace(space);
    }
}

// ---- queries ----

bool VeskoSelectionManager::areAllElementsSelected(std::uint32_t fixture) const
{
    const Set elements = elementsOf(fixture);
    // A fixture without elements answers true, because the empty set is a subset of any selection.
    return elements.is_subset_of(selection(FixtureElements));
}

bool VeskoSelectionManager::areAllInstancesSelected(std::uint32_t fixture) const
{
    return instancesOf(fixture).is_subset_of(selection(FixtureInstances));
}

Set VeskoSelectionManager::spaceInstances(std::uint32_t space) const
{
    Set instances = projectOpen() ? UsageTracker::getSpaceFixtureBits(space) : Set();
    // Brought to the size of the instance selection, which the subset and intersection tests of
    // the callers need.
    instances.resize(capacity(FixtureInstances));
    return instances;
}

bool VeskoSelectionManager::areAllSpaceInstancesSelected(std::uint32_t space) const
{
    Set instances = spaceInstances(space);
    // Without the any() test a space with no instances would count as fully selected.
    return instances.any() && instances.is_subset_of(selection(FixtureInstances));
}

bool VeskoSelectionManager::isAnySpaceInstanceSelected(std::uint32_t space) const
{
    return spaceInstances(space).intersects(selection(FixtureInstances));
}

bool VeskoSelectionManager::isGroupSelected(std::uint32_t group) const
{
    // The answer comes from the fixtures and not from the Groups selection: a group counts as
    // selected once all its fixtures are. A group without fixtures answers false.
    const Set fixtures = fixturesOfGroup(group);
    return fixtures.any() && fixtures.is_subset_of(selection(Fixtures));
}

bool VeskoSelectionManager::areGroupFixturesSelected(std::uint32_t group) const
{
    // Differs from isGroupSelected for a group without fixtures, which answers true here.
    return fixturesOfGroup(group).is_subset_of(selection(Fixtures));
}

// ---- project steps ----

void VeskoSelectionManager::initialiseForProject()
{
    // The batch spans all steps, so the nested operations run under one lock.
    Batch batch(*this);
    moveActiveSpace(0);
    // A project opened from an incomplete file may lack its main controller.
    if (committed<Controller>(0))
        selectController(0, ClearAndSelect);
    const std::uint32_t universe = defaultUniverse();
    if (universe != Pellin::NoId)
        selectUniverse(universe, ClearAndSelect);
}

void VeskoSelectionManager::clearAll()
{
    SelectionManager::clearSelection(Pellin::NoId);
    // Set directly, so no activeSpaceChanged is emitted. It also makes the next
    // initialiseForProject see a change: moving to space 0 then emits the signal even if 0 was
    // active before.
    m_activeSpace = Pellin::NoId;
}

// ---- hooks ----

void VeskoSelectionManager::lockReleased()
{
    if (!m_batchContext)
        return;
    const VeskoContext context = *m_batchContext;
    // Emptied before setContext, whose signal can lead a receiver to select something. That
    // selection must be able to note a context of its own, and the old one must not be applied
    // twice.
    m_batchContext.reset();
    // Such a selection can bring control back here while setContext is still running. Only the
    // outermost call lowers the flag, so it stays set until the first change is finished.
    const bool outer = !m_settingContext;
    m_settingContext = true;
    m_context.setContext(context);
    if (outer)
        m_settingContext = false;
}

void VeskoSelectionManager::aboutToEmitChanges(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Deselected fixtures leave both lists, so a fixture that was queued but is gone by now does
    // not enter the order.
    deselected.forArray(Fixtures, [&](const Set& fixtures) {
        auto gone = [&](std::uint32_t id) { return Pellin::safeBitvectorTest(fixtures, id); };
        m_fixtureOrder.erase(std::remove_if(m_fixtureOrder.begin(), m_fixtureOrder.end(), gone), m_fixtureOrder.end());
        m_pendingFixtureOrder.erase(std::remove_if(m_pendingFixtureOrder.begin(), m_pendingFixtureOrder.end(), gone),
                                    m_pendingFixtureOrder.end());
    });
    // A fixture already in the order keeps its place, and new ones go to the end. With order {3,
    // 7}, fixture 3 deselected and 9 and 7 queued, the result is {7, 9}.
    for (std::uint32_t id : m_pendingFixtureOrder)
        if (std::find(m_fixtureOrder.begin(), m_fixtureOrder.end(), id) == m_fixtureOrder.end())
            m_fixtureOrder.push_back(id);
    m_pendingFixtureOrder.clear();
    updateActiveSpace(deselected, selected);
}
