/*
 * Weighs the channels the project patches to its controller against the capacity a chosen
 * controller reports, and turns the outcome into one undoable assignment. The patched total is
 * read once, at construction; capacity, overflow fixtures and the remaining count are derived from
 * it, in that order, whenever the key or the node's record changes. A new key drops the user's
 * marks, while a changed record keeps the universe marks. refusal() reads the derived values
 * together with the editor's live state, and assign() hands the same marks to the command.
 */
#include "helpers/assign_controller/assign_controller_helper_model.h"

#include "appengine/cloud/cloud_connection_operations.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "commands/assign_device_to_controller_command.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "node_network/node_controller.h"

#include <algorithm>
#include <limits>

namespace {

// Sizes the fixture bit sets and the lookup table in findOverflowFixtures alike, so 1999 is the
// highest fixture id that can be chosen for unpatching.
constexpr std::size_t FixtureIdCapacity = 2000;

// A count of 3,000,000,000 becomes 2,147,483,647; a plain conversion could turn it negative, and
// it would then pass as fitting any capacity.
int clampedChannels(std::uint64_t channels)
{
    return int(std::min<std::uint64_t>(channels, std::uint64_t(std::numeric_limits<int>::max())));
}

} // namespace

AssignControllerHelperModel::AssignControllerHelperModel(NodeController& nodes, UndoFramework& undo,
                                                         const CommandServices& commands,
                                                         std::shared_ptr<CloudConnection> connection,
                                                         QObject* parent)
    : QObject(parent),
      m_editor(nodes),
      m_undo(undo),
      m_commands(commands),
      m_connection(std::move(connection)),
      m_unpatch(UniverseCount)
{
    try {
        m_patched = clampedChannels(
            UsageTracker::getControllerPatchUsage(Controller::FirstControllerId, m_commands.patchCache()));
    } catch (const Archive::archive_exception&) {
        m_patched = 0; // no project open: nothing is patched
    }
    // Nothing is marked yet, so all patched channels remain.
    m_remaining = m_patched;
    const QString serial = projectSerialNumber();
    if (!serial.isEmpty())
        m_editor.setNodeKey(controllerKey(serial));
    // Reads the node the editor follows, so the key has to be set before this, and the overflow
    // search after it needs the capacity.
    m_capacity = readCapacity();
    findOverflowFixtures();
    connect(&m_editor, &NodeWatcher::nodeChanged, this, &AssignControllerHelperModel::onNodeChanged);
}

AssignControllerHelperModel::~AssignControllerHelperModel() = default;

NodeKey AssignControllerHelperModel::controllerKey(const QString& serialNumber)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerHardwareType), serialNumber);
}

// Empty both when no project is open and when the project has no such controller; callers can't
// tell the two apart.
QString AssignControllerHelperModel::projectSerialNumber()
{
    try {
        if (const auto controller = Archive::findObject<Controller>(Controller::FirstControllerId))
            return controller->getSerialNumber(0);
    } catch (const Archive::archive_exception&) {
    }
    return QString();
}

void AssignControllerHelperModel::setNodeKey(const NodeKey& key)
{
    // Should the editor announce the new key during the call, onNodeChanged would recount with the
    // previous controller's marks and emit too early; the flag makes it return at once.
    m_changingKey = true;
    m_editor.setNodeKey(key);
    m_changingKey = false;
    m_capacity = readCapacity();
    // Marks were made against the previous controller's capacity, so both kinds go before the
    // remaining count returns to the full patch.
    m_unpatch.reset();
    m_unpatchOverflow = false;
    m_remaining = m_patched;
    findOverflowFixtures();
    emit excessChannelCountChanged();
}

// A result of 0 means either out of reach or no capacity reported; refusal() tells them apart by
// testing reach first.
int AssignControllerHelperModel::readCapacity() const
{
    // Only a controller the program can reach reports what it holds.
    if (nodeKey().isNull() || !(m_editor.isDirectlyConnected() || m_editor.isInCloudSite()))
        return 0;
    return std::max(0, int(m_editor.nodeInfo().patchCapacity));
}

void AssignControllerHelperModel::onNodeChanged()
{
    if (m_changingKey)
        return;
    // Record changes that leave the capacity alone end here without a signal; whoever needs those
    // listens to the editor's nodeChanged.
    const int capacity = readCapacity();
    if (capacity == m_capacity)
        return;
    m_capacity = capacity;
    const std::vector<std::uint32_t> before = m_overflow;
    findOverflowFixtures();
    // The fixtures chosen to go were those of the old capacity.
    if (m_overflow != before)
        m_unpatchOverflow = false;
    // Counted last, because countRemaining reads both the new overflow list and the flag that may
    // just have been cleared.
    m_remaining = countRemaining();
    emit excessChannelCountChanged();
}

bool AssignControllerHelperModel::awaitsInformation() const
{
    if (!hasNodeKey() || !m_editor.isDirectlyConnected())
        return false;
    const NodeInfo record = m_editor.nodeInfo();
    // Found by discovery, its record carried its capacity; a controller the
    // program does not ask for its status (another network or firmware,
    // security never set up) is judged on those first.
    return (record.flags & DirectConnect) && !(record.flags & (OutsideSubnet | FirmwareMismatch | Uninitialised))
           && record.clockReceivedAt == 0;
}

// The order of the tests matters: each later one takes for granted that the earlier ones passed.
// The network, project and firmware tests apply to a directly connected controller.
AssignControllerHelperModel::Refusal AssignControllerHelperModel::refusal() const
{
    if (nodeKey().isNull())
        return Refusal::NotReached;
    const bool direct = m_editor.isDirectlyConnected();
    if (!direct && !m_editor.isInCloudSite())
        return Refusal::NotReached;
    // A controller found only through the Remote Site is not tested here:
    // the site vouches for it and only its capacity counts.
    if (direct && m_editor.controller().unnamedDirectAddress(nodeKey()) && !m_editor.isInCloudSite())
        return Refusal::AddressDiscarded;
    // Reached at its address and its session closed (the unit stopped, its
    // network cut), or the unit on it still to name itself: the table keeps
    // it a while, but nothing would reach it.
    const std::uint32_t flags = m_editor.nodeInfo().flags;
    if (direct && !m_editor.isInCloudSite() && (flags & DirectConnect)
        && (!(flags & SessionUp) || m_editor.awaitsIdentity()))
        return Refusal::NotReached;
    if (direct && !m_editor.hasProject())
        return Refusal::NoProject;
    if (direct && !m_editor.insideSubnet())
        return Refusal::OutsideSubnet;
    if (direct && !m_editor.firmwareOk())
        return Refusal::Firmware;
    // Must precede the capacity test: a controller yet to send its status may show a capacity of 0
    // and would otherwise be refused as having none.
    if (awaitsInformation())
        return Refusal::Unanswered;
    if (m_capacity <= 0)
        return Refusal::NoCapacity;
    // An exact fit is accepted: 512 channels left on a capacity of 512 give None, 513 give
    // OverCapacity.
    return m_remaining <= m_capacity ? Refusal::None : Refusal::OverCapacity;
}

// A committed connection counts as a change even with the project's own controller chosen.
bool AssignControllerHelperModel::hasChanges() const
{
    return m_cloudCommitted || nodeKey().getSerialNumber() != projectSerialNumber();
}

bool AssignControllerHelperModel::isUniverseUnpatched(int universe) const
{
    return universe >= 0 && std::size_t(universe) < m_unpatch.size() && m_unpatch.test(std::size_t(universe));
}

void AssignControllerHelperModel::setUnpatchUniverse(int universe, bool unpatch)
{
    if (universe < 0 || std::size_t(universe) >= m_unpatch.size())
        return;
    m_unpatch.set(std::size_t(universe), unpatch);
    m_remaining = countRemaining();
    emit excessChannelCountChanged();
}

int AssignControllerHelperModel::countRemaining() const
{
    return countWithout(m_unpatchOverflow ? overflowSet() : Pellin::Bitvector());
}

// Counts what would stay patched if these fixtures and the marked universes went. An entry must
// pass both filters, and one with a negative object id is never held back by the fixture filter.
int AssignControllerHelperModel::countWithout(const Pellin::Bitvector& fixtures) const
{
    PatchUsageCalculator::Filter filter;
    filter.universe = [this](std::uint32_t universe) { return !isUniverseUnpatched(int(universe)); };
    filter.entry = [&fixtures](const PatchRecordContainer::Entry& entry) {
        return entry.objectId < 0 || std::size_t(entry.objectId) >= fixtures.size()
               || !fixtures.test(std::size_t(entry.objectId));
    };
    try {
        return clampedChannels(
            PatchUsageCalculator(Controller::FirstControllerId, &filter, m_commands.patchCache()).channelCount());
    } catch (const Archive::archive_exception&) {
        return 0;
    }
}

// Built from the list when needed, so the list stays the one record of the choice.
Pellin::Bitvector AssignControllerHelperModel::overflowSet() const
{
    Pellin::Bitvector set(FixtureIdCapacity);
    for (const std::uint32_t fixture : m_overflow)
        if (fixture < set.size())
            set.set(fixture);
    return set;
}

// Needs m_patched and m_capacity up to date. With 530 channels on a capacity of 500 and 20
// channels to each of the last fixtures, the excess is 30: one fixture takes off 20, the second
// makes 40, and the walk stops at two unless the recount still exceeds 500.
void AssignControllerHelperModel::findOverflowFixtures()
{
    m_overflow.clear();
    if (m_capacity <= 0 || m_patched <= m_capacity)
        return;
    // The controller's fixtures in patch order, each with the channels its
    // entries take, first seen first.
    std::vector<std::pair<std::uint32_t, int>> order;
    // Maps a fixture id to its place in the order, -1 while unseen. A fixture with entries of 3
    // and 5 channels thus holds one place with 8.
    std::vector<int> placeOf(FixtureIdCapacity, -1);
    try {
        const PatchCache& cache = m_commands.patchCache();
        // Held while the entries are walked and released at the end of the try block, before
        // countWithout passes the same cache to the calculator.
        const PatchCache::ReadHolder lock = cache.readLock();
        for (std::uint32_t universe = 0; universe < UniverseCount; ++universe) {
            const auto found = Archive::findCommittedObject<Universe>(universe);
            if (!found || found->getControllerId() != Controller::FirstControllerId)
                continue;
            for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfUniverse(std::int32_t(universe))) {
                if (entry.objectId < 0 || entry.containerId != -1 || std::size_t(entry.objectId) >= placeOf.size())
                    continue;
                const auto fixture = std::uint32_t(entry.objectId);
                if (placeOf[fixture] < 0) {
                    placeOf[fixture] = int(order.size());
                    order.emplace_back(fixture, 0);
                }
                order[std::size_t(placeOf[fixture])].second += entry.channelCount;
            }
        }
    } catch (const Archive::archive_exception&) {
        // The list was cleared on entry, so a failed read leaves no fixtures chosen.
        return;
    }
    // From the end until the channels taken off cover the excess; the count
    // of what stays then decides, one fixture more at a time (shared
    // footprints and the controller's own rules count in it).
    const int excess = m_patched - m_capacity;
    int taken = 0;
    Pellin::Bitvector cut(FixtureIdCapacity);
    auto next = order.rbegin();
    for (; next != order.rend() && taken < excess; ++next) {
        m_overflow.push_back(next->first);
        cut.set(next->first);
        taken += next->second;
    }
    while (countWithout(cut) > m_capacity && next != order.rend()) {
        m_overflow.push_back(next->first);
        cut.set(next->first);
        ++next;
    }
    if (countWithout(cut) > m_capacity)
        m_overflow.clear(); // beyond what fixture patch can free: universes must go
    // Named in patch order on the page.
    std::reverse(m_overflow.begin(), m_overflow.end());
}

// Marking is refused while the list is empty, as there would be nothing to unpatch; clearing is
// always accepted.
void AssignControllerHelperModel::setUnpatchOverflowFixtures(bool unpatch)
{
    if (unpatch == m_unpatchOverflow || (unpatch && m_overflow.empty()))
        return;
    m_unpatchOverflow = unpatch;
    m_remaining = countRemaining();
    emit excessChannelCountChanged();
}

void AssignControllerHelperModel::commitCloudConnection(std::shared_ptr<CloudConnection> connection)
{
    m_connection = std::move(connection);
    m_cloudCommitted = true;
    // The edit holds its own reference to the connection, so it stays valid even if the runner
    // keeps it beyond this call.
    const auto edit = [connection = m_connection] {
        Archive::doEdit([&connection] { VeskoOperations::setProjectCloudConnection(connection); });
    };
    if (m_directEdit)
        m_directEdit(edit);
    else
        edit();
    emit cloudConnectionChanged(m_connection);
}

bool AssignControllerHelperModel::commit()
{
    // assign() has to stand first: the other way round, a committed connection would short-circuit
    // the test and the assignment would never be pushed.
    return assign() || m_cloudCommitted;
}

bool AssignControllerHelperModel::assign()
{
    std::unique_ptr<AssignDeviceToControllerCommand> command = std::make_unique<AssignDeviceToControllerCommand>(
        nodeKey().getSerialNumber(), std::uint32_t(std::max(0, m_capacity)), m_unpatch, m_commands);
    // Marked universes go with the command in any case, the fixtures just when the user chose to
    // unpatch them.
    if (m_unpatchOverflow)
        command->setFixturesToUnpatch(overflowSet());
    return m_undo.push(command);
}
