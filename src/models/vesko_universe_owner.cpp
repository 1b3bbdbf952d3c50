/*
 * Describes who owns a universe as a kind, an id word and up to two details copied from the
 * archive when the value is made. Equality and order use the stored values only, so they hold
 * still while a value sits in a sorted container. The title is worded anew on each toString() call
 * and so can follow later edits.
 */
#include "models/vesko_universe_owner.h"

#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "pellin_core/network.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QDebug>

#include <mutex>
#include <tuple>

namespace {

// A supply's title names the output whole: its number, its name (its type
// while it has none), the protocol and the address its ports are sent to,
// or in words that it has none yet. "1:" alone named nothing.
QString powerSupplyTitle(std::uint32_t supplyId)
{
    const QString protocol = TextUtils::outputProtocolName(std::uint32_t(OutputProtocol::Kinet));
    const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(supplyId));
    // A supply that is no longer found is titled by its protocol alone.
    if (!supply)
        return protocol;
    const QString name = TextUtils::kinetPowerSupplyName(supplyId, true, true);
    // Address 0 counts as not set and is put into words instead of being printed as an address.
    if (supply->getIpAddress() == 0)
        return QCoreApplication::translate("VeskoUniverseOwner", "%1 (%2, no IP address)",
                                           "a KiNET supply's number and name, then the protocol")
            .arg(name, protocol);
    return QCoreApplication::translate("VeskoUniverseOwner", "%1 (%2 %3)",
                                       "a KiNET supply's number and name, the protocol and the supply's IP address")
        .arg(name, protocol, QString::fromStdString(Network::ipAddressToStdString(supply->getIpAddress())));
}

} // namespace

VeskoUniverseOwner VeskoUniverseOwner::local()
{
    return VeskoUniverseOwner(Local, 0, 0, 0);
}

VeskoUniverseOwner VeskoUniverseOwner::protocol(std::uint16_t outputType)
{
    return VeskoUniverseOwner(Protocol, outputType, 0, 0);
}

VeskoUniverseOwner VeskoUniverseOwner::remoteDevice(std::uint32_t deviceId)
{
    // The leading colons are needed: inside this class the plain name means the owner kind, not
    // the model's device class. A device that is not found gets type 0 and number 0.
    const auto device = Archive::findObject<::RemoteDevice>(Archive::ObjectId(deviceId));
    return VeskoUniverseOwner(RemoteDevice, deviceId, device ? device->getType() : 0u, device ? device->getNumber() : 0u);
}

VeskoUniverseOwner VeskoUniverseOwner::powerSupply(std::uint32_t supplyId)
{
    const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(supplyId));
    // The id is kept for the title, while the user number is what comparisons use.
    return VeskoUniverseOwner(PowerSupply, supplyId, supply ? supply->getUserNumber() : 0u, 0);
}

QString VeskoUniverseOwner::toString() const
{
    switch (m_kind) {
    case Local:
        return QCoreApplication::translate("VeskoUniverseOwner", "Local");
    case RemoteDevice:
        return TextUtils::remoteDeviceName(m_word);
    case PowerSupply:
        return powerSupplyTitle(m_word);
    case Protocol:
    default:
        // Only the low 16 bits carry the output type; both comparisons apply the same mask, so
        // 0x10005 would count as 5 in all three places.
        return TextUtils::outputProtocolName(m_word & 0xFFFFu);
    }
}

// Sets the order of the kinds apart from their enumerator values. A value outside the four ranks
// with the protocols, just as toString() titles it as one.
int VeskoUniverseOwner::rank() const
{
    switch (m_kind) {
    case Local: return 0;
    case RemoteDevice: return 1;
    case Protocol: return 2;
    case PowerSupply: return 3;
    }
    return 2;
}

bool VeskoUniverseOwner::operator==(const VeskoUniverseOwner& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Local: return true;
    // Type and number decide, not the id: devices with ids 7 and 12 that both have type 3 and
    // number 1 are the same owner.
    case RemoteDevice: return m_detail1 == other.m_detail1 && m_detail2 == other.m_detail2;
    case PowerSupply: return m_detail1 == other.m_detail1;
    case Protocol: return (m_word & 0xFFFFu) == (other.m_word & 0xFFFFu);
    }
    return false;
}

// Kinds are ordered by rank first, then by the same fields that equality reads, so two owners of a
// known kind are equal exactly when neither is less. For devices the type outweighs the number:
// type 1 number 9 comes before type 2 number 1.
bool VeskoUniverseOwner::operator<(const VeskoUniverseOwner& other) const
{
    if (rank() != other.rank())
        return rank() < other.rank();
    switch (m_kind) {
    case RemoteDevice: return std::tie(m_detail1, m_detail2) < std::tie(other.m_detail1, other.m_detail2);
    case PowerSupply: return m_detail1 < other.m_detail1;
    case Protocol: return (m_word & 0xFFFFu) < (other.m_word & 0xFFFFu);
    case Local: return false;
    }
    return false;
}

void VeskoUniverseOwner::registerMetaType()
{
    static std::once_flag once;
    // Qt refuses a second converter for the same pair of types, so the registration runs once
    // however often and from whichever thread this is called. The converter lets a QVariant
    // holding an owner give its title as a string.
    std::call_once(once, [] {
        qRegisterMetaType<VeskoUniverseOwner>("VeskoUniverseOwner");
        QMetaType::registerConverter<VeskoUniverseOwner, QString>(&VeskoUniverseOwner::toString);
    });
}

QDebug operator<<(QDebug debug, const VeskoUniverseOwner& owner)
{
    // Restores the stream's settings on return, so that noquote() does not carry over to whatever
    // the caller prints next.
    QDebugStateSaver saver(debug);
    debug.noquote() << owner.toString();
    return debug;
}
