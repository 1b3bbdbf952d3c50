#include "appengine/simulation/selection_highlighter.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "models/patch_model.h"
#include "node_network/node_controller.h"
#include "output/live_output_frame.h"
#include "pellin_core/log_message.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The kinds whose live-output record the controller addresses by its header:
// a DALI universe is lit by its own commands, a kind without levels not at all.
bool litByRecord(OutputProtocol kind)
{
    switch (kind) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::ArtNet:
    case OutputProtocol::Sacn:
    case OutputProtocol::Kinet:
    case OutputProtocol::QvnDmx:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return true;
    default:
        return false;
    }
}

// Every channel overridden: the highlighted ones carry their levels, all
// others are held dark.
QByteArray darkRecord(OutputProtocol kind, std::int32_t universeId)
{
    QByteArray record = LiveOutputFrame::create(std::uint16_t(kind));
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.data());
    LiveOutputFrame::initFrame(bytes, std::uint16_t(kind), true);
    LiveOutputFrame::fillFrameHeader(bytes, Archive::ObjectId(universeId), 0);
    return record;
}

void putLevels(QByteArray& record, OutputProtocol kind, std::uint16_t address, const std::vector<std::uint8_t>& levels)
{
    const int offset = liveOutputValuesOffset(std::uint16_t(kind));
    const int count = liveOutputValueCount(std::uint16_t(kind));
    if (offset < 0 || address >= count)
        return;
    const std::size_t copied = std::min<std::size_t>(levels.size(), std::size_t(count - address));
    std::memcpy(record.data() + offset + address, levels.data(), copied);
}

// A KiNET universe's supply that has no IP address yet is noted once.
void noteSupplyWithoutAddress(SelectionHighlighter::Lit& lit, std::int32_t universeId)
{
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
    if (!universe)
        return;
    const std::uint32_t supplyId = universe->getAddress().getNumber();
    const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(supplyId));
    if (supply && supply->getIpAddress() != 0)
        return;
    std::vector<std::uint32_t>& noted = lit.suppliesWithoutAddress;
    if (std::find(noted.begin(), noted.end(), supplyId) == noted.end())
        noted.push_back(supplyId);
}

} // namespace

SelectionHighlighter::Lit SelectionHighlighter::lightsOf(const PatchCache& patch,
                                                         const std::vector<std::uint32_t>& fixtures)
{
    Lit lit;
    std::map<std::int32_t, OutputProtocol> kinds;
    auto kindOf = [&kinds](std::int32_t universeId) {
        const auto known = kinds.find(universeId);
        if (known != kinds.end())
            return known->second;
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
        // A universe deleted meanwhile lights nothing, whatever took its number.
        const OutputProtocol kind = universe ? universe->getProtocol() : OutputProtocol::None;
        if (!universe)
            logMessage(LogCategory::Output, LogLevel::Normal, "Highlight on universe %d ignored: the universe is gone",
                       int(universeId));
        return kinds.emplace(universeId, kind).first->second;
    };
    std::vector<PatchRecordContainer::Entry> spans;
    for (const std::uint32_t fixtureId : fixtures) {
        const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(fixtureId), 0);
        if (!fixture)
            continue;
        spans.clear();
        for (const PatchRecordContainer::Entry& entry : patch.entries().entriesOfFixture(std::int32_t(fixtureId)))
            spans.push_back(entry);
        std::sort(spans.begin(), spans.end(), [](const auto& one, const auto& other) {
            return std::tie(one.universeId, one.address) < std::tie(other.universeId, other.address);
        });
        // A fixture's further elements inside its first element's span are
        // lit by that span, as the patch grid shows them.
        std::int32_t universeOfSpan = -1;
        std::uint32_t spanEnd = 0;
        for (const PatchRecordContainer::Entry& entry : spans) {
            if (entry.universeId == universeOfSpan && entry.address < spanEnd)
                continue;
            const OutputProtocol kind = kindOf(entry.universeId);
            if (kind == OutputProtocol::Dali) {
                if (entry.address < 64)
                    lit.daliAddresses[entry.universeId].set(entry.address);
                continue;
            }
            if (!litByRecord(kind))
                continue;
            if (kind == OutputProtocol::Kinet)
                noteSupplyWithoutAddress(lit, entry.universeId);
            const std::vector<std::uint8_t> levels = PatchModel::highlightLevels(*fixture, entry);
            universeOfSpan = entry.universeId;
            spanEnd = std::uint32_t(entry.address) + std::uint32_t(levels.size());
            auto record = lit.records.find(entry.universeId);
            if (record == lit.records.end())
                record = lit.records.emplace(entry.universeId, darkRecord(kind, entry.universeId)).first;
            putLevels(record->second, kind, entry.address, levels);
        }
    }
    return lit;
}

void SelectionHighlighter::holdTheRestDark(Lit& lit)
{
    try {
        for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();) {
            const OutputProtocol kind = it->getProtocol();
            if (!litByRecord(kind))
                continue;
            const auto universeId = std::int32_t(it.getObjectId());
            if (!lit.records.count(universeId))
                lit.records.emplace(universeId, darkRecord(kind, universeId));
        }
    } catch (const Archive::archive_exception&) {
        // No project open: it has no universe to hold.
    }
}

SelectionHighlighter::SelectionHighlighter(NodeController& nodes, const PatchCache& patch, QObject* parent,
                                           std::unique_ptr<HighlightKeepAliveTimer> keepAlive)
    : QObject(parent)
    , m_nodes(nodes)
    , m_patch(patch)
    , m_keepAlive(keepAlive ? keepAlive.release() : new HighlightKeepAliveTimer)
{
    m_keepAlive->setParent(this);
    // Each keep-alive reads the patch anew: whatever changed meanwhile
    // without a word to the highlighter (an output deleted, a universe
    // renumbered) is followed within one interval.
    connect(m_keepAlive, &HighlightKeepAliveTimer::expired, this, &SelectionHighlighter::refresh);
}

SelectionHighlighter::~SelectionHighlighter() = default;

void SelectionHighlighter::setNodeKey(const NodeKey& key)
{
    if (key == m_key)
        return;
    if (m_active)
        releaseAll();
    m_key = key;
    for (auto& [universeId, bus] : m_daliBuses)
        bus.highlighter->setNodeKey(key);
    if (m_active)
        refresh();
}

void SelectionHighlighter::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        refresh();
        return;
    }
    releaseAll();
}

void SelectionHighlighter::setFixtures(std::vector<std::uint32_t> fixtures)
{
    m_fixtures = std::move(fixtures);
    if (m_active)
        refresh();
}

void SelectionHighlighter::refresh()
{
    if (!m_active)
        return;
    const std::vector<std::uint32_t> unlitBefore = m_lit.suppliesWithoutAddress;
    m_lit = lightsOf(m_patch, m_fixtures);
    holdTheRestDark(m_lit);
    sendRecords();
    applyDali();
    if (m_lit.suppliesWithoutAddress != unlitBefore)
        emit unlitChanged();
}

QString SelectionHighlighter::unlitText() const
{
    if (m_lit.suppliesWithoutAddress.empty())
        return {};
    QStringList types;
    for (const std::uint32_t supplyId : m_lit.suppliesWithoutAddress) {
        const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(supplyId));
        if (supply && !supply->getTypeName().isEmpty() && !types.contains(supply->getTypeName()))
            types << supply->getTypeName();
    }
    if (types.isEmpty())
        return tr("Highlight cannot light the selected fixtures on KiNET: their power supply has no IP address.");
    return tr("Highlight cannot light the selected fixtures on KiNET: their power supply (%1) has no IP address.")
        .arg(types.join(QStringLiteral(", ")));
}

void SelectionHighlighter::sendRecords()
{
    if (!m_active)
        return;
    // The new universes are held first, then the ones left let go.
    for (const auto& [universeId, record] : m_lit.records) {
        if (m_nodes.sendDmxOutput(m_key, record))
            m_held.sent(record);
    }
    for (const QByteArray& release : m_held.endPass())
        m_nodes.sendDmxOutput(m_key, release);
    if (m_held.heldCount() > 0)
        m_keepAlive->start(KeepAliveMs);
    else
        m_keepAlive->stop();
}

SelectionHighlighter::DaliBus& SelectionHighlighter::daliBus(std::int32_t universeId)
{
    auto found = m_daliBuses.find(universeId);
    if (found == m_daliBuses.end()) {
        DaliBus bus;
        bus.buffer = std::make_unique<ChannelHighlightBuffer>(64);
        bus.highlighter = std::make_unique<DaliBallastHighlighter>(*bus.buffer, m_nodes);
        bus.highlighter->setNodeKey(m_key);
        found = m_daliBuses.emplace(universeId, std::move(bus)).first;
    }
    return found->second;
}

void SelectionHighlighter::applyDali()
{
    for (auto it = m_daliBuses.begin(); it != m_daliBuses.end();) {
        if (m_lit.daliAddresses.count(it->first)) {
            ++it;
            continue;
        }
        // Only the addresses it lit go off: the rest of the bus keeps its levels.
        it->second.highlighter->setActive(false);
        it = m_daliBuses.erase(it);
    }
    for (const auto& [universeId, addresses] : m_lit.daliAddresses) {
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
        if (!universe)
            continue;
        DaliBus& bus = daliBus(universeId);
        // The highlight goes to the bus of the unit hosting the interface.
        const std::uint32_t interface = universe->getAddress().getNumber();
        const UsageRecords::ObjectRef host = UsageTracker::getDaliInterfaceHost(interface);
        const std::uint32_t busIndex = UsageTracker::getDaliInterfaceHostBus(interface);
        const DaliOutputTarget target = NodeController::resolveOutputTarget(host.arrayId, host.objectId, busIndex);
        if (target.device != bus.highlighter->device() || busIndex != bus.highlighter->bus()) {
            bus.highlighter->setActive(false);
            bus.highlighter->setDevice(target.device, busIndex);
        }
        bus.highlighter->setActive(true);
        for (unsigned address = 0; address < 64; ++address)
            bus.buffer->setChannel(address, addresses.test(address));
    }
}

void SelectionHighlighter::releaseAll()
{
    m_keepAlive->stop();
    for (const QByteArray& release : m_held.releaseAll())
        m_nodes.sendDmxOutput(m_key, release);
    for (auto& [universeId, bus] : m_daliBuses)
        bus.highlighter->setActive(false);
    m_daliBuses.clear();
    const bool wasUnlit = !m_lit.suppliesWithoutAddress.empty();
    m_lit = {};
    if (wasUnlit)
        emit unlitChanged();
}

const DaliBallastHighlighter* SelectionHighlighter::daliHighlighter(std::int32_t universeId) const
{
    const auto found = m_daliBuses.find(universeId);
    return found == m_daliBuses.end() ? nullptr : found->second.highlighter.get();
}
