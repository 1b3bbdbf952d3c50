/*
 * Routes each universe of one controller to the driver of its output kind, taken from the
 * universe's protocol. Attaching a universe makes the driver through the factory when its kind has
 * none yet, and the count kept beside the driver decides when it is destroyed. Calls for a
 * universe whose kind has no driver do nothing or report false, so callers need not check first.
 * The calls that go to all drivers walk the map in ascending kind order.
 */
#include "output/controller_output_drivers.h"

#include "model/output/universe.h"
#include "output/art_net_output_driver.h"
#include "output/dmx_output_driver.h"
#include "output/jdz_output_driver.h"
#include "output/kinet_output_driver.h"
#include "output/qvn_dmx_output_driver.h"
#include "output/sacn_output_driver.h"

ControllerOutputDrivers::ControllerOutputDrivers(std::int32_t controllerId, OutputDriverFactory factory,
                                                 const OutputLiveMask& liveMask)
    : m_controllerId(controllerId)
    , m_factory(factory ? factory : &createOutputDriver)
    , m_liveMask(liveMask)
{
}

ControllerOutputDrivers::~ControllerOutputDrivers() = default;

// The count follows calls, not what the driver accepts: a driver may ignore a universe whose
// address it refuses, yet the universe is still counted. Each call therefore needs one matching
// removeUniverse(), made while the universe still has the same protocol.
void ControllerOutputDrivers::addUniverse(const Universe& universe, std::uint8_t flag)
{
    const auto kind = static_cast<std::uint16_t>(universe.getProtocol());
    auto it = m_drivers.find(kind);
    if (it == m_drivers.end()) {
        std::unique_ptr<OutputDriver> driver = m_factory(m_controllerId, kind, m_liveMask);
        // Nothing is stored for a kind the factory has no driver for, so its universes are neither
        // counted nor sent.
        if (!driver)
            return;
        it = m_drivers.emplace(kind, Entry{std::move(driver), 0}).first;
    }
    ++it->second.universes;
    it->second.driver->addUniverse(universe, flag);
}

void ControllerOutputDrivers::removeUniverse(const Universe& universe)
{
    auto it = m_drivers.find(static_cast<std::uint16_t>(universe.getProtocol()));
    if (it == m_drivers.end())
        return;
    // With two universes attached, the first removal leaves 1 and is passed on to the driver; the
    // second reaches 0 and destroys the driver, which gets no removeUniverse() call for that last
    // one.
    if (--it->second.universes > 0)
        it->second.driver->removeUniverse(universe);
    else
        m_drivers.erase(it);
}

OutputDriver* ControllerOutputDrivers::driverOf(const Universe& universe) const
{
    return getDriver(static_cast<std::uint16_t>(universe.getProtocol()));
}

void ControllerOutputDrivers::patchElement(const Universe& universe, std::int32_t fixElementId,
                                           const FixtureModelElement& model, const PatchRecord& record,
                                           const PlayFixElement& element)
{
    if (OutputDriver* driver = driverOf(universe))
        driver->patchElement(universe, fixElementId, model, record, element);
}

void ControllerOutputDrivers::unpatchElement(const Universe& universe, const PatchRecord& record)
{
    if (OutputDriver* driver = driverOf(universe))
        driver->unpatchElement(universe, record);
}

bool ControllerOutputDrivers::getChannels(const Universe& universe, const OutputChannel*& first,
                                          const OutputChannel*& end) const
{
    if (OutputDriver* driver = driverOf(universe))
        return driver->getChannels(universe, first, end);
    // Without a driver both pointers are null, so a caller that walks the range sees it empty.
    first = end = nullptr;
    return false;
}

void ControllerOutputDrivers::swapChannels(const Universe& universe, std::vector<OutputChannel>& channels)
{
    if (OutputDriver* driver = driverOf(universe))
        driver->swapChannels(universe, channels);
}

bool ControllerOutputDrivers::park(const Universe& universe, std::uint32_t channel, std::uint8_t value)
{
    OutputDriver* driver = driverOf(universe);
    // False also when the universe's kind has no driver.
    return driver && driver->park(universe, channel, value);
}

void ControllerOutputDrivers::unpark(const Universe& universe, std::uint32_t channel)
{
    if (OutputDriver* driver = driverOf(universe))
        driver->unpark(universe, channel);
}

bool ControllerOutputDrivers::sendAll()
{
    bool any = false;
    // send() stands left of the || on purpose: the other way round, the first driver returning
    // true would keep all later drivers from sending this tick.
    for (auto& [kind, entry] : m_drivers)
        any = entry.driver->send() || any;
    return any;
}

void ControllerOutputDrivers::publishAll(PublishedChannelValues::Publication& publication) const
{
    for (const auto& [kind, entry] : m_drivers)
        entry.driver->publishValues(publication);
}

void ControllerOutputDrivers::unlinkSources(const std::function<bool(const std::uint8_t*)>& retired)
{
    for (auto& [kind, entry] : m_drivers)
        entry.driver->unlinkSources(retired);
}

void ControllerOutputDrivers::refreshAll()
{
    for (auto& [kind, entry] : m_drivers)
        entry.driver->refreshConfiguration();
}

// The map keeps ownership. The pointer holds only until the last universe of this kind is removed,
// so it should not be stored across removeUniverse().
OutputDriver* ControllerOutputDrivers::getDriver(std::uint16_t kind) const
{
    auto it = m_drivers.find(kind);
    return it == m_drivers.end() ? nullptr : it->second.driver.get();
}

std::int32_t ControllerOutputDrivers::getUniverseCount(std::uint16_t kind) const
{
    auto it = m_drivers.find(kind);
    return it == m_drivers.end() ? 0 : it->second.universes;
}

std::unique_ptr<OutputDriver> createOutputDriver(std::int32_t controllerId, std::uint16_t kind,
                                                 const OutputLiveMask& liveMask)
{
    // The kind is the numeric value of the universe's protocol, as addUniverse() casts it. Two JDZ
    // kinds share one driver class and differ only in the mode passed, yet they are separate map
    // entries with separate drivers and counts.
    switch (static_cast<OutputProtocol>(kind)) {
    case OutputProtocol::Dmx:
        return std::make_unique<DmxOutputDriver>(controllerId, liveMask);
    case OutputProtocol::ArtNet:
        return std::make_unique<ArtNetOutputDriver>(controllerId, liveMask);
    case OutputProtocol::Kinet:
        return std::make_unique<KinetOutputDriver>(controllerId, liveMask);
    case OutputProtocol::Sacn:
        return std::make_unique<SacnOutputDriver>(controllerId, liveMask);
    case OutputProtocol::QvnDmx:
        return std::make_unique<QvnDmxOutputDriver>(controllerId, liveMask);
    case OutputProtocol::JdzDmx:
        return std::make_unique<JdzOutputDriver>(controllerId, liveMask, JdzOutputDriver::Dmx);
    case OutputProtocol::JdzSdi:
        return std::make_unique<JdzOutputDriver>(controllerId, liveMask, JdzOutputDriver::Sdi);
    default:
        return nullptr;
    }
}
