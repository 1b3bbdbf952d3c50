/*
 * Keeps a full and a short text for each universe, built lazily: an entry starts blank, and the
 * first read fills it through names() and build(). The change handlers work out which universes an
 * edit affects, partly through the usage tracker's lookups, blank their entries and emit a signal
 * for each. Two flags, recomputed from the remote devices, decide whether local outputs are marked
 * as such, so they must be current before a text is built.
 */
#include "appengine/services/universe_name_cache.h"

#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "pellin_core/calendar_names.h"
#include "text_utils/text_utils.h"

namespace {

constexpr std::uint8_t RemoteDmxType = 114;

// When no controller is found the answer is false, and the first DMX port is then named with its
// number.
bool dmxMirrored()
{
    const auto controller = Archive::findObject<Controller>(0);
    return controller && controller->getDmxMirrored();
}

} // namespace

UniverseNameCache::UniverseNameCache(QObject* parent)
    : QObject(parent)
{
}

UniverseNameCache::~UniverseNameCache() = default;

QString UniverseNameCache::description(Archive::ObjectId universeId)
{
    const Names* entry = names(universeId);
    return entry ? entry->description : QString();
}

QString UniverseNameCache::shortDescription(Archive::ObjectId universeId)
{
    const Names* entry = names(universeId);
    return entry ? entry->shortDescription : QString();
}

// Fills in ids only and emits nothing. With no open database the map stays empty and both flags
// end up false.
void UniverseNameCache::rebuild()
{
    m_entries.clear();
    if (Archive::isDatabaseOpen(0)) {
        for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();)
            m_entries.emplace(it.getObjectId(), Names());
    }
    refreshRemoteDeviceKinds();
}

void UniverseNameCache::clear()
{
    m_entries.clear();
    m_hasRemoteDali = false;
    m_hasRemoteDmx = false;
}

void UniverseNameCache::retranslate()
{
    for (auto& [id, entry] : m_entries)
        entry = Names();
    // Announced only after every text is dropped: a listener may read others.
    std::vector<Archive::ObjectId> ids;
    // The signals run over a copy of the ids, so a listener that causes entries to be added or
    // erased cannot invalidate the iteration.
    ids.reserve(m_entries.size());
    for (const auto& [id, entry] : m_entries)
        ids.push_back(id);
    for (const Archive::ObjectId id : ids)
        emit universeNameChanged(id);
}

// Either side may be null, when the controller is created or removed; a null side counts as not
// mirrored. Only the universe at DMX number 0 has a text that depends on the setting.
void UniverseNameCache::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<Controller> before(signal.getBefore());
    const Archive::ConstObjectPtr<Controller> after(signal.getAfter());
    const bool was = before && before->getDmxMirrored();
    const bool is = after && after->getDmxMirrored();
    if (was != is)
        invalidateAt(std::uint16_t(OutputProtocol::Dmx), 0);
}

void UniverseNameCache::onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& changes)
{
    if (!changes.added.empty() || !changes.removed.empty()) {
        // The flags come first: invalidateAt emits at once, and a listener that reads the name in
        // response would otherwise get a text built from the old flags.
        refreshRemoteDeviceKinds();
        // The local outputs say "Local" only beside remote ones.
        invalidateAt(std::uint16_t(OutputProtocol::Dmx), 0);
        invalidateAt(std::uint16_t(OutputProtocol::Dmx), 1);
        invalidateAt(std::uint16_t(OutputProtocol::Dali), 0);
    }
    for (const auto& [before, after] : changes.modified) {
        if (before->getName() == after->getName() && before->getNumber() == after->getNumber())
            continue;
        // Only a new name or number gets this far. One device can serve several universes, so each
        // bit set in the result is a universe id to invalidate.
        const UsageTracker::IdBits universes = UsageTracker::getRemoteDeviceUniverses(after->getObjectId());
        for (auto id = universes.find_first(); id != UsageTracker::IdBits::npos; id = universes.find_next(id))
            invalidate(Archive::ObjectId(id));
    }
}

void UniverseNameCache::onKinetPowerSupplyArrayChanged(const Archive::ArrayChange<KinetPowerSupply>& changes)
{
    // The changed supplies are collected first and looked up together, so a universe is announced
    // once even when several supplies change in one edit.
    UsageTracker::IdBits supplies;
    for (const auto& [before, after] : changes.modified)
        if (before->getUserName() != after->getUserName() || before->getUserNumber() != after->getUserNumber()
            || before->getIpAddress() != after->getIpAddress() || before->getTypeName() != after->getTypeName())
            Pellin::safeBitvectorSet(supplies, std::uint32_t(after->getObjectId()), true);
    if (supplies.none())
        return;
    const UsageTracker::IdBits universes = UsageTracker::getUniversesOfKinetPowerSupplies(supplies);
    for (auto id = universes.find_first(); id != UsageTracker::IdBits::npos; id = universes.find_next(id))
        invalidate(Archive::ObjectId(id));
}

void UniverseNameCache::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    // An object that is gone, or is no longer a universe, loses its entry; a new universe gets a
    // blank one. Neither case emits a signal. A new object of another type matches no branch.
    for (const Archive::ArrayObjectChange& change : *changes) {
        const bool isUniverse = bool(Archive::ConstObjectPtr<Universe>(change.after));
        if (!change.after.holdsObject() || (!isUniverse && change.before.holdsObject()))
            m_entries.erase(change.objectId);
        else if (!change.before.holdsObject() && isUniverse)
            m_entries[change.objectId] = Names();
        else if (isUniverse)
            // An edited universe (renumbered, given another output) is named
            // by its new address: its texts are made again on their next read.
            invalidate(change.objectId);
    }
}

// The pointer leads into the map and holds until that entry is erased or the map is cleared; both
// callers copy the text out at once.
const UniverseNameCache::Names* UniverseNameCache::names(Archive::ObjectId universeId)
{
    const auto entry = m_entries.find(universeId);
    if (entry == m_entries.end())
        return nullptr;
    // An empty description is the mark for "not built yet". If build finds no universe it returns
    // blank texts, and the next read tries again.
    if (entry->second.description.isEmpty())
        entry->second = build(universeId);
    return &entry->second;
}

// Returns the full text first and the short one second, in the order of the Names fields.
UniverseNameCache::Names UniverseNameCache::build(Archive::ObjectId universeId) const
{
    const auto universe = Archive::findObject<Universe>(universeId);
    if (!universe)
        return {};
    const Universe::Address& address = universe->getAddress();
    const QString protocol = TextUtils::outputProtocolName(std::uint32_t(address.getProtocol()));
    // A lambda, so that only the cases that show the universe's own number look it up.
    const auto numberText = [universeId] { return TextUtils::universeName(universeId, true); };
    switch (address.getProtocol()) {
    case OutputProtocol::Dmx: {
        // With a remote DMX device present, protocol name P and number text 2 give "Local P 2" in
        // full and "P 2" in short; without one, both are "P 2".
        const QString local = m_hasRemoteDmx ? tr("Local") + QLatin1Char(' ') : QString();
        // Mirroring sends the first port's output on every port: that
        // universe is the controller's DMX as a whole. Only its text
        // follows a change of the setting, so only it reads it.
        if ((address.getNumber() & 0xFFFF) == 0 && dmxMirrored())
            return {local + protocol, protocol};
        const QString tail = QLatin1Char(' ') + numberText();
        return {local + protocol + tail, protocol + tail};
    }
    case OutputProtocol::ArtNet: {
        // An Art-Net port address has 15 bits, so the mask drops anything above them: 0x8001 is
        // shown as address 1.
        const QString text = artNetPortAddressText(std::uint16_t(address.getNumber() & 0x7FFF));
        return {protocol + QLatin1Char(' ') + text, text};
    }
    case OutputProtocol::Kinet:
        // Ports count from 0 in the address and from 1 on screen: port 0 reads "Port 1".
        return {numberText(), tr("Port %1").arg(Pellin::numberText(address.getPort() + 1))};
    case OutputProtocol::JdzDmx: {
        const QString port = Pellin::numberText(address.getPort() + 1);
        return {tr("%1 Port %2").arg(TextUtils::remoteDeviceName(address.getNodeId()), port), tr("Port %1").arg(port)};
    }
    case OutputProtocol::Dali: {
        TextUtils::DaliPortName port = TextUtils::daliPortName(address.getNumber());
        // An empty full name means the number yielded no port name; the universe is then named as
        // a local bus, worded according to whether remote DALI units exist.
        if (!port.full.isEmpty())
            return {std::move(port.full), std::move(port.port)};
        return {TextUtils::localDaliBusName(m_hasRemoteDali), protocol};
    }
    case OutputProtocol::CorvaneBrevlox:
        return {protocol, protocol};
    default: {
        const QString text = numberText();
        return {protocol + QLatin1Char(' ') + text, text};
    }
    }
}

void UniverseNameCache::invalidate(Archive::ObjectId universeId)
{
    const auto entry = m_entries.find(universeId);
    if (entry == m_entries.end())
        return;
    // Blanked before the signal, so a listener that reads the name at once gets a newly built
    // text. An id without an entry is passed over silently, while an entry whose text was never
    // read is still announced.
    entry->second = Names();
    emit universeNameChanged(universeId);
}

void UniverseNameCache::invalidateAt(std::uint16_t kind, std::uint32_t number)
{
    // The lookup yields NoId when no universe drives that output, and then nothing is announced.
    const std::uint32_t id = UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{kind, number, 0});
    if (id != UsageRecords::NoId)
        invalidate(id);
}

// The flags are reset before the early return, so they are false without an open database. One
// device of a kind is enough to set its flag. Texts already built are not touched; the caller has
// to invalidate those that depend on the flags.
void UniverseNameCache::refreshRemoteDeviceKinds()
{
    m_hasRemoteDali = false;
    m_hasRemoteDmx = false;
    if (!Archive::isDatabaseOpen(0))
        return;
    for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(); it.next();) {
        m_hasRemoteDali = m_hasRemoteDali || it->getType() == TextUtils::DaliUnitType;
        m_hasRemoteDmx = m_hasRemoteDmx || it->getType() == RemoteDmxType;
    }
}
