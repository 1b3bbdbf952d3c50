/*
 * Lists the DALI buses that share a controller with a given DALI universe. hostedBus looks up the
 * host of one interface and turns it into a name, a controller id and a sort key. ofUniverse does
 * this for the chosen universe first, then for the other DALI universes, keeps those with the same
 * controller and returns them in key order.
 */
#include "helpers/dali_discovery/dali_bus_list.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/output/universe.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace {

// Marks a bus whose controller is not known. Zero cannot serve as the mark, because a controller
// can have id 0.
constexpr std::uint32_t DaliNoHost = 0xFFFFFFFFu;

struct HostedBus
{
    DaliBus bus;
    std::uint32_t controller = DaliNoHost;
    // 0 the controller's own, 1 a unit's; then the unit and its port.
    std::tuple<int, std::uint32_t, std::uint32_t> order;
};

HostedBus hostedBus(std::uint32_t universeId, std::uint32_t interfaceId)
{
    HostedBus hosted;
    hosted.bus = {universeId, interfaceId, {}};
    const UsageTracker::ObjectRef host = UsageTracker::getDaliInterfaceHost(interfaceId);
    const std::uint32_t port = UsageTracker::getDaliInterfaceHostBus(interfaceId);
    if (host.arrayId == ProjectArrays::Controller) {
        hosted.controller = host.objectId;
        hosted.order = {0, 0, 0};
        // Named as the patch names it.
        hosted.bus.name = TextUtils::localDaliBusName(TextUtils::hasDaliUnits());
    } else if (host.arrayId == ProjectArrays::RemoteDevice) {
        // If the unit is not found, the controller stays DaliNoHost and the bus is not counted to
        // any controller.
        if (const auto device = Archive::findCommittedObject<RemoteDevice>(host.objectId))
            hosted.controller = device->getController();
        // Tuples compare from left to right: {0, 0, 0} comes before {1, 3, 2}, which comes before
        // {1, 4, 1}.
        hosted.order = {1, host.objectId, port};
        hosted.bus.name = TextUtils::daliPortName(interfaceId).full;
    } else {
        hosted.bus.name = QCoreApplication::translate("DaliBusList", "DALI bus without a controller");
    }
    return hosted;
}

} // namespace

std::vector<DaliBus> DaliBusList::ofUniverse(std::uint32_t universeId)
{
    const auto chosen = Archive::findCommittedObject<Universe>(universeId);
    if (!chosen || chosen->getAddress().getProtocol() != OutputProtocol::Dali)
        return {};
    const HostedBus own = hostedBus(universeId, chosen->getAddress().getNumber());
    // Without this return the loop would match DaliNoHost with DaliNoHost and list unrelated buses
    // without a host as one group.
    if (own.controller == DaliNoHost)
        return {own.bus};
    std::vector<HostedBus> hosted;
    auto it = Archive::ObjectIterator<Universe>::begin();
    while (it.next()) {
        if (it->getAddress().getProtocol() != OutputProtocol::Dali)
            continue;
        HostedBus each = hostedBus(std::uint32_t(it.getObjectId()), it->getAddress().getNumber());
        if (each.controller == own.controller)
            hosted.push_back(std::move(each));
    }
    std::stable_sort(hosted.begin(), hosted.end(),
                     [](const HostedBus& a, const HostedBus& b) { return a.order < b.order; });
    std::vector<DaliBus> buses;
    buses.reserve(hosted.size());
    for (HostedBus& each : hosted)
        buses.push_back(std::move(each.bus));
    return buses;
}
