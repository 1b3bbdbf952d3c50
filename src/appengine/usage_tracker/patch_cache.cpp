/*
 * Mirrors the archive's patch records and derives from them which controller renders which fixture
 * element. A rebuild fills the entries and proxy routes; after that, array change signals edit
 * them under the write lock and mark the affected controllers stale. Element sets are computed
 * lazily: a stale one is rebuilt when a reader next asks for it through lockControllerElements.
 * Universe and controller ids touched by changes pile up until flushChanges announces them in one
 * signal. Where both locks are needed, m_lock is taken before m_elementMutex, and new code must
 * keep that order.
 */
#include "appengine/usage_tracker/patch_cache.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix.h"
#include "model/output/controller.h"
#include "model/output/universe.h"

#include <QMetaType>

namespace {

using ObjectSet = std::set<Archive::ObjectId>;

// Gives a null pointer for a negative id, so the helpers below can pass on an unresolved -1 and
// need one null check for both "no id" and "no such controller".
Archive::ConstObjectPtr<Controller> controllerOf(std::int32_t id)
{
    if (id < 0)
        return {};
    return Archive::ConstObjectPtr<Controller>(Archive::getFromContext(Controller::_getArrayId(), Archive::ObjectId(id)));
}

// Turns the archive's invalid id into -1, the "none" value that the signed ids here are tested for
// with a plain sign check.
std::int32_t asId(std::uint32_t id)
{
    return id == Archive::INVALID_OBJECT ? -1 : std::int32_t(id);
}

// The pixture container of a video controller (model types 4 and 5), else -1.
std::int32_t pixtureContainerOf(std::int32_t controllerId)
{
    const auto controller = controllerOf(controllerId);
    // The null test must come first: a universe without a controller arrives here as -1 and has to
    // end as container -1.
    if (!controller
        || (controller->getModelType() != Controller::ModelHmz
            && controller->getModelType() != Controller::ModelHmzPlus))
        return -1;
    return asId(controller->getPictureContainerId());
}

// The proxy target of a model-type-1 controller, else -1.
std::int32_t proxyTargetOf(const Controller& controller)
{
    return controller.getModelType() == Controller::ModelKdr ? asId(controller.getPairedControllerId()) : -1;
}

// The extension flag of a model-type-3 controller (it still renders what it lends).
std::uint8_t extensionFlagOf(std::int32_t controllerId)
{
    const auto controller = controllerOf(controllerId);
    return controller && controller->getModelType() == Controller::ModelWjx && controller->getIoFeaturesEnabled() ? 1
                                                                                                                  : 0;
}

std::int32_t videoMatrixOf(const Controller& controller)
{
    return controller.getModelType() == Controller::ModelKdrX ? asId(controller.getVideoMatrixId()) : -1;
}

// Accepts 0 to 39, the indexes of the per-controller arrays and of the stale bits; -1 and 40 fail.
bool validController(std::int32_t id)
{
    return id >= 0 && std::size_t(id) < PatchCache::ControllerCount;
}

// Works because both sets are sorted by the same order; the results arrive ascending, so the end
// is the right insertion hint. {1, 2, 3} minus {2, 4} gives {1, 3}.
template <typename Record>
std::set<Record> minus(const std::set<Record>& a, const std::set<Record>& b)
{
    std::set<Record> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

} // namespace

PatchCache::PatchCache()
{
    // Queued connections look argument types up by name, so the name registered must match the
    // spelling in the patchChanged declaration.
    qRegisterMetaType<ObjectSet>("std::set<Archive::ObjectId>");
}

// Defaulted here and not in the header, because destroying the relay's unique_ptr needs the full
// ArrayTransponder type, which the header only forward-declares.
PatchCache::~PatchCache() = default;

PatchCache& PatchCache::instance()
{
    // The thread that makes the first call becomes the QObject's thread, where its queued
    // deliveries run.
    static PatchCache* cache = new PatchCache; // lives until the process ends
    return *cache;
}

// Sets a flag and computes nothing; lockControllerElements does the work later. Ids out of range,
// -1 included, are ignored, so callers need not check. The caller holds the write lock, which
// keeps readers from testing the flag meanwhile.
void PatchCache::markStale(std::int32_t controllerId)
{
    if (validController(controllerId))
        m_staleControllers.set(std::size_t(controllerId));
}

// Leaves the changed-id sets alone, so a later flushChanges does not announce this replacement.
void PatchCache::setUniverseEntries(std::int32_t universeId, const std::vector<PatchRecordContainer::Entry>& entries)
{
    WriteHolder lock(m_lock);
    m_entries.removeUniverse(universeId);
    for (PatchRecordContainer::Entry entry : entries) {
        // The loop works on a copy, so the caller's entries keep their own universe id while the
        // stored ones all get the given one.
        entry.universeId = universeId;
        m_entries.append(entry);
    }
    // Which controllers render the universe is the usage tracker's to say.
    m_staleControllers.set();
}

// Adds routes and pixel-matrix sets without dropping old ones: a caller that wants a fresh result
// empties both first, as onControllerArrayChanged does. The caller holds the write lock, since
// readers build element sets from this data.
void PatchCache::rebuildControllerRoutes()
{
    for (auto it = Archive::getIteratorFromContext(Controller::_getArrayId()); it.next();) {
        const auto controller = it.getAs<Controller>();
        if (!controller)
            continue;
        const std::int32_t id = asId(it.getObjectId());
        if (!validController(id))
            continue;
        const std::int32_t matrixId = videoMatrixOf(*controller);
        if (matrixId >= 0) {
            const Archive::ConstObjectPtr<PixelMatrix> matrix(
                Archive::getFromContext(PixelMatrix::_getArrayId(), Archive::ObjectId(matrixId)));
            if (matrix) {
                // The cell cache is built on a copy: the stored matrix stays as it is.
                PixelMatrix copy(*matrix);
                // An empty bit vector stands for "no matrix" in lockControllerElements, so a set
                // is sized only once a matrix was found. The resize afterwards restores 2000 bits
                // whatever size the fill left.
                m_pixelMatrixElements[std::size_t(id)] = Pellin::Bitvector(ElementCount);
                copy.getFixelContents(m_pixelMatrixElements[std::size_t(id)], DatabasePixelMatrixContext());
                m_pixelMatrixElements[std::size_t(id)].resize(ElementCount);
            }
        }
        // Example: controller 3 has proxy target 7, and 7 owns universe 12 at kind 1, number 0.
        // The route stored is 12 -> {proxy 3, target 7, flag of 7}.
        const std::int32_t target = proxyTargetOf(*controller);
        if (target >= 0) {
            const std::uint32_t universe =
                UsageTracker::findUniverseByAddress(std::uint32_t(target), UsageRecords::UniverseAddressKey{1, 0, 0});
            // The first controller met keeps the route; a second one with the same target does not
            // replace it.
            if (universe != Archive::INVALID_OBJECT && !m_routes.count(asId(universe)))
                m_routes[asId(universe)] = ProxyRoute{id, target, extensionFlagOf(target)};
        }
        // Every existing controller is marked, with or without a matrix or route, because a route
        // also changes what its target renders.
        markStale(id);
    }
}

void PatchCache::rebuild()
{
    // The relay exists before the first read, and its callback takes the write lock itself.
    m_controllerRelay = std::make_unique<Archive::ArrayTransponder>(Controller::_getArrayId(),
                                                                    Archive::getCurrentDatabase());
    m_controllerRelay->callback = [this](const Archive::ArrayChangeSignal& signal) { onControllerArrayChanged(signal); };
    WriteHolder lock(m_lock);
    rebuildControllerRoutes();
    for (auto it = Archive::getIteratorFromContext(Universe::_getArrayId()); it.next();) {
        const auto universe = it.getAs<Universe>();
        if (!universe)
            continue;
        const std::int32_t id = asId(it.getObjectId());
        if (!universe->getPatchRecords().empty())
            m_entries.addPatchRecords(id, universe->getPatchRecords());
        // Video entries carry the pixture container of the universe's controller, and removal
        // matches on it, so it is looked up when the records are added.
        if (!universe->getHmzPatchRecords().empty())
            m_entries.addHmzPatchRecords(pixtureContainerOf(asId(universe->getControllerId())), id,
                                         universe->getHmzPatchRecords());
    }
}

void PatchCache::clear()
{
    // The relay goes first, so that no controller change refills the cache after it has been
    // emptied.
    m_controllerRelay.reset();
    WriteHolder lock(m_lock);
    std::lock_guard elements(m_elementMutex);
    m_entries.clear();
    m_routes.clear();
    for (Pellin::Bitvector& set : m_pixelMatrixElements)
        set.clear();
    // reset clears the bits but keeps the size. An emptied set therefore still counts as built and
    // reads as "no elements" until its controller is marked stale again.
    for (Pellin::Bitvector& set : m_controllerElements)
        set.reset();
    m_staleControllers.reset();
}

// Gives a newly created universe its route without recomputing the others. Nothing happens unless
// the address kind is 1 and some controller names the owner as its proxy target.
void PatchCache::addRouteFor(std::int32_t universeId, std::int32_t controllerId, std::uint32_t addressKind)
{
    if (addressKind != 1 || controllerId < 0)
        return;
    const Pellin::Bitvector targets = UsageTracker::getDmxProxyBits();
    // The size test protects the bit test, as the bit vector may be shorter than the id.
    if (std::size_t(controllerId) >= targets.size() || !targets.test(std::size_t(controllerId)))
        return;
    if (m_routes.count(universeId))
        return;
    const std::uint32_t proxy = UsageTracker::findControllerByDmxProxyNumber(std::uint32_t(controllerId), true);
    if (proxy == Archive::INVALID_OBJECT)
        return;
    m_routes[universeId] = ProxyRoute{asId(proxy), controllerId, extensionFlagOf(controllerId)};
}

// Compares each object's state before and after: created, deleted or edited. Entries change at
// once, element sets are marked stale, and ids are noted for flushChanges.
void PatchCache::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.getChanges())
        return;
    WriteHolder lock(m_lock);
    for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
        const std::int32_t u = asId(change.objectId);
        const Archive::ConstObjectPtr<Universe> before(change.before);
        const Archive::ConstObjectPtr<Universe> after(change.after);
        if (!before && after) {
            const std::int32_t c = asId(after->getControllerId());
            if (!after->getPatchRecords().empty()) {
                m_entries.addPatchRecords(u, after->getPatchRecords());
                m_changedUniverseIds.insert(change.objectId);
            }
            // Without a controller there is no element set to mark, no pixture container to look
            // up and no route to add.
            if (c < 0)
                continue;
            if (!after->getPatchRecords().empty()) {
                markStale(c);
                m_changedControllerIds.insert(Archive::ObjectId(c));
            }
            if (!after->getHmzPatchRecords().empty()) {
                m_entries.addHmzPatchRecords(pixtureContainerOf(c), u, after->getHmzPatchRecords());
                m_changedUniverseIds.insert(change.objectId);
                m_changedControllerIds.insert(Archive::ObjectId(c));
                markStale(c);
            }
            addRouteFor(u, c, std::uint32_t(after->getProtocol()));
        } else if (before && !after) {
            const std::int32_t c = asId(before->getControllerId());
            if (c >= 0) {
                markStale(c);
                m_changedControllerIds.insert(Archive::ObjectId(c));
            }
            // Drops fixture and video entries together, since both are filed under the universe
            // id.
            m_entries.removeUniverse(u);
            m_changedUniverseIds.insert(change.objectId);
            if (const auto route = m_routes.find(u); route != m_routes.end()) {
                // The proxy carried this universe too, so its element set is stale along with the
                // owner's.
                markStale(route->second.proxyControllerId);
                m_routes.erase(route);
            }
        } else if (before && after) {
            const std::int32_t co = asId(before->getControllerId());
            const std::int32_t cn = asId(after->getControllerId());
            bool changed = co != cn;
            if (changed) {
                // Either id may be -1 when the universe gains or loses its controller; markStale
                // ignores that one.
                markStale(co);
                markStale(cn);
            }
            // A record edited so that it compares differently is in both results, its old form in
            // removed and its new form in added. Unchanged records are in neither and their
            // entries stay untouched.
            const auto removed = minus(before->getPatchRecords(), after->getPatchRecords());
            const auto added = minus(after->getPatchRecords(), before->getPatchRecords());
            if (!removed.empty()) {
                // By the whole record: another footprint at the same address stays.
                m_entries.removePatchRecords(u, removed);
                markStale(cn);
                m_changedUniverseIds.insert(change.objectId);
                changed = true;
            }
            if (!added.empty()) {
                m_entries.addPatchRecords(u, added);
                markStale(cn);
                m_changedUniverseIds.insert(change.objectId);
                changed = true;
            }
            const auto removedHmz = minus(before->getHmzPatchRecords(), after->getHmzPatchRecords());
            const auto addedHmz = minus(after->getHmzPatchRecords(), before->getHmzPatchRecords());
            if (!removedHmz.empty()) {
                // Only the video records' entries: the universe's fixture entries stay.
                m_entries.removeHmzPatchRecords(pixtureContainerOf(co), u, removedHmz);
                m_changedUniverseIds.insert(change.objectId);
                markStale(co);
                changed = true;
            }
            if (!addedHmz.empty()) {
                m_entries.addHmzPatchRecords(pixtureContainerOf(cn), u, addedHmz);
                m_changedUniverseIds.insert(change.objectId);
                markStale(cn);
                changed = true;
            }
            // Both the old and the new controller are announced, also when just the records
            // changed and the two are the same; the set then keeps one id. The sign checks keep -1
            // from becoming an unsigned object id.
            if (changed) {
                if (co >= 0)
                    m_changedControllerIds.insert(Archive::ObjectId(co));
                if (cn >= 0)
                    m_changedControllerIds.insert(Archive::ObjectId(cn));
            }
        }
    }
}

// Rebuilds routes and matrix sets when a change touches a property they depend on; other
// controller edits end at the routesChanged test without taking a lock.
void PatchCache::onControllerArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.getChanges())
        return;
    bool routesChanged = false;
    for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
        const Archive::ConstObjectPtr<Controller> before(change.before);
        const Archive::ConstObjectPtr<Controller> after(change.after);
        // Collects the properties that matter into one comparable tuple. A missing controller gets
        // placeholder values, so creation and deletion go through the same comparison as edits.
        const auto key = [](const Archive::ConstObjectPtr<Controller>& c) {
            if (!c)
                return std::make_tuple(-1, -1, false, std::uint32_t(0xFFFFFFFFu), std::uint8_t(0));
            return std::make_tuple(proxyTargetOf(*c), videoMatrixOf(*c), c->getIoFeaturesEnabled(),
                                   c->getPictureContainerId(), c->getModelType());
        };
        if (key(before) != key(after))
            routesChanged = true;
    }
    if (!routesChanged)
        return;
    // Routes and pixel-matrix sets depend on several controllers at once:
    // recompute them all (40 controllers at most).
    WriteHolder lock(m_lock);
    // Taken after m_lock, the same order as in clear and lockControllerElements; the reverse order
    // could deadlock.
    std::lock_guard elements(m_elementMutex);
    m_routes.clear();
    for (Pellin::Bitvector& set : m_pixelMatrixElements)
        set.clear();
    rebuildControllerRoutes();
    // The recomputation does not track which controllers came out different, so every existing one
    // is announced.
    for (std::size_t id = 0; id < ControllerCount; ++id) {
        if (controllerOf(std::int32_t(id)))
            m_changedControllerIds.insert(Archive::ObjectId(id));
    }
}

void PatchCache::flushChanges()
{
    if (m_changedUniverseIds.empty() && m_changedControllerIds.empty())
        return;
    // The sets are emptied before the signal goes out: a change noted by a directly connected slot
    // starts a new batch instead of being lost or sent twice. No lock is taken here, so slots are
    // free to take one.
    const ObjectSet universes = std::exchange(m_changedUniverseIds, {});
    const ObjectSet controllers = std::exchange(m_changedControllerIds, {});
    emit patchChanged(universes, controllers);
}

bool PatchCache::isFixturePatched(std::int32_t fixtureId) const
{
    return !m_entries.entriesOfFixture(fixtureId).empty();
}

bool PatchCache::isAnyFixturePatched(const Pellin::Bitvector& fixtureIds) const
{
    for (std::size_t id = fixtureIds.find_first(); id != Pellin::Bitvector::npos; id = fixtureIds.find_next(id)) {
        if (isFixturePatched(std::int32_t(id)))
            return true;
    }
    return false;
}

// Both filters must pass. If an element has entries in universes 4 and 9 and the controller owns
// just 4, the count is 1, or 2 with controllerId -1.
unsigned PatchCache::countEntries(std::int32_t elementId, std::int64_t patchPoint, std::int32_t controllerId) const
{
    UsageTracker::IdSet universes;
    if (controllerId != -1) {
        universes = UsageTracker::getControllerUniverses(std::uint32_t(controllerId));
        // A controller without universes can match nothing, so the entries are not walked.
        if (universes.empty())
            return 0;
    }
    unsigned count = 0;
    for (const PatchRecordContainer::Entry& entry : m_entries.entriesOfElement(elementId)) {
        if (patchPoint != -1 && entry.patchPoint != std::uint64_t(patchPoint))
            continue;
        if (controllerId != -1 && !universes.count(std::uint32_t(entry.universeId)))
            continue;
        ++count;
    }
    return count;
}

// Adds up channel counts, not occupied addresses: two entries of 3 and 4 channels that overlap
// give 7.
int PatchCache::usedChannels(std::int32_t universeId) const
{
    int sum = 0;
    for (const PatchRecordContainer::Entry& entry : m_entries.entriesOfUniverse(universeId))
        sum += entry.channelCount;
    return sum;
}

// Returns a reference into the cache together with the read lock that keeps it unchanged. While
// the caller keeps the result, writers wait, so it should be short-lived.
PatchCache::ControllerElements PatchCache::lockControllerElements(std::int32_t controllerId)
{
    static const Pellin::Bitvector none(ElementCount);
    // The archive is read before the cache's lock is taken: a writer may hold
    // archive locks while it waits for ours, so ours is never held around theirs.
    UsageTracker::IdSet ownUniverses;
    UsageTracker::IdSet targetUniverses;
    std::int32_t target = -1;
    if (validController(controllerId)) {
        ownUniverses = UsageTracker::getControllerUniverses(std::uint32_t(controllerId));
        if (const auto controller = controllerOf(controllerId)) {
            target = proxyTargetOf(*controller);
            if (target >= 0)
                targetUniverses = UsageTracker::getControllerUniverses(std::uint32_t(target));
        }
    }
    ReadHolder holder(m_lock);
    // An unknown controller gets the shared empty set, but the result still holds the read lock.
    if (!validController(controllerId))
        return ControllerElements{none, std::move(holder)};
    // Readers share m_lock, so two of them could build the same set at once; this mutex lets one
    // build while the other waits and finds it done.
    std::lock_guard elements(m_elementMutex);
    const auto r = std::size_t(controllerId);
    // The size test catches a controller whose set was never built, even if no change has marked
    // it stale.
    if (m_staleControllers.test(r) || m_controllerElements[r].size() != ElementCount) {
        Pellin::Bitvector set = m_pixelMatrixElements[r].size() ? m_pixelMatrixElements[r] : Pellin::Bitvector(ElementCount);
        set.resize(ElementCount);
        const auto addUniverse = [&](std::uint32_t universe) {
            for (const PatchRecordContainer::Entry& entry : m_entries.entriesOfUniverse(std::int32_t(universe))) {
                // Video entries have element id -1 and are left out here, as is an id of 2000 or
                // more, which has no bit.
                if (entry.elementId >= 0 && std::size_t(entry.elementId) < ElementCount)
                    set.set(std::size_t(entry.elementId));
            }
        };
        for (const std::uint32_t universe : ownUniverses) {
            const auto route = m_routes.find(std::int32_t(universe));
            // A lent universe is left to its proxy unless the owner's flag is 1. With route 12 ->
            // {3, 7, 0}, controller 7 skips universe 12; with flag 1 it renders it as well.
            if (route != m_routes.end() && route->second.targetControllerId == controllerId &&
                route->second.targetRendersLocally != 1)
                continue;
            addUniverse(universe);
        }
        // The proxy's side of the same route: controller 3 takes from 7's universes just those
        // routed through it, here 12.
        for (const std::uint32_t universe : targetUniverses) {
            const auto route = m_routes.find(std::int32_t(universe));
            if (route != m_routes.end() && route->second.proxyControllerId == controllerId)
                addUniverse(universe);
        }
        // This replaces a set that other readers may have used, but stale flags are set under the
        // write lock alone, so nobody still holds a reference to the old content.
        m_controllerElements[r] = std::move(set);
        m_staleControllers.reset(r);
    }
    return ControllerElements{m_controllerElements[r], std::move(holder)};
}
