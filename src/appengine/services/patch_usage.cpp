/*
 * Keeps the last announced patch figures of the first controller and recounts them when the patch
 * or the controller changes. Patch changes renew the used channels and the DALI figures,
 * controller changes the capacity and the awaiting flag. New figures are stored before
 * usageChanged is emitted, so a slot can read the rest through the getters.
 */
#include "appengine/services/patch_usage.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "model/output/controller.h"
#include "model/output/universe.h"

#include <algorithm>

PatchUsage::PatchUsage(const PatchCache& cache, QObject* parent)
    : QObject(parent)
    , m_cache(cache)
{
    // Queued: the recount runs after the emission has returned.
    connect(&m_cache, &PatchCache::patchChanged, this, &PatchUsage::onPatchChanged, Qt::QueuedConnection);
}

PatchUsage::~PatchUsage() = default;

int PatchUsage::countUsed() const
{
    // Without the controller nothing counts as used, and the usage tracker is not asked.
    if (!Archive::ConstObjectPtr<Controller>(
            Archive::getFromContext(Controller::_getArrayId(), Controller::FirstControllerId)))
        return 0;
    return int(UsageTracker::getControllerPatchUsage(Controller::FirstControllerId, m_cache));
}

PatchUsage::DaliCount PatchUsage::countDali() const
{
    DaliCount count;
    if (!Archive::ConstObjectPtr<Controller>(
            Archive::getFromContext(Controller::_getArrayId(), Controller::FirstControllerId)))
        return count;
    const auto universes = UsageTracker::getControllerUniverses(Controller::FirstControllerId);
    for (const std::uint32_t id : universes) {
        const Archive::ConstObjectPtr<Universe> universe(Archive::getFromContext(Universe::_getArrayId(), id));
        // An id that no longer resolves to a universe is skipped like one of another protocol.
        if (!universe || universe->getAddress().getProtocol() != OutputProtocol::Dali)
            continue;
        // The patch's entries never overlap: their spans add up to the addresses taken.
        const int used = m_cache.usedChannels(std::int32_t(id));
        // A bus without patched addresses is left out of the bus count too.
        if (used <= 0)
            continue;
        // Each bus adds at most its 64 addresses: buses with 10 and 70 used channels give 10 + 64
        // = 74 addresses on 2 buses.
        count.used += std::min(used, DaliBusAddresses);
        ++count.buses;
    }
    return count;
}

int PatchUsage::countTotal()
{
    const Archive::ConstObjectPtr<Controller> controller(
        Archive::getFromContext(Controller::_getArrayId(), Controller::FirstControllerId));
    return controller ? int(controller->getPatchCapacity()) : 0;
}

bool PatchUsage::countAwaitsUnit()
{
    const Archive::ConstObjectPtr<Controller> controller(
        Archive::getFromContext(Controller::_getArrayId(), Controller::FirstControllerId));
    // A missing controller gives false: there is nothing to assign a unit to.
    return controller && controller->getSerialNumber(0).isEmpty();
}

void PatchUsage::onPatchChanged()
{
    const int used = countUsed();
    const DaliCount dali = countDali();
    // The DALI figures are compared as well, so a change in them alone is announced even though
    // the signal then carries the same two numbers.
    if (used == m_used && dali == m_dali)
        return;
    m_used = used;
    m_dali = dali;
    emit usageChanged(m_used, m_total);
}

void PatchUsage::onControllerChanged()
{
    const int total = countTotal();
    const bool awaits = countAwaitsUnit();
    // The awaiting flag can change while the capacity stays equal, and listeners must hear of that
    // too.
    if (total == m_total && awaits == m_awaitsUnit)
        return;
    m_total = total;
    m_awaitsUnit = awaits;
    emit usageChanged(m_used, m_total);
}

void PatchUsage::refresh()
{
    // All four figures are renewed before the single emission, so no slot sees a mix of old and
    // new ones.
    m_used = countUsed();
    m_dali = countDali();
    m_total = countTotal();
    m_awaitsUnit = countAwaitsUnit();
    emit usageChanged(m_used, m_total);
}

void PatchUsage::reset()
{
    m_used = 0;
    m_dali = {};
    emit usageChanged(0, 0);
}
