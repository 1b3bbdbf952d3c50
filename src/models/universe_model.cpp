/*
 * Turns universes into names, sort keys and address parts, reading the address differently by
 * protocol. The base class keeps an entry per row with its text and object; data() takes that text
 * or computes a role from the object at each call. Rows are filled by reload and then follow array
 * changes, while channel counts come from the patch cache, whose signal refreshes only their role.
 * Where a key needs a device or supply that is not found, it is zero or empty.
 */
#include "models/universe_model.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "models/universe_sort_element.h"
#include "pellin_core/calendar_names.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

namespace {

// The largest 32-bit value stands for no answer, so that 0 can still be returned as a real value.
constexpr std::uint32_t NoUniverseValue = 4294967295u;

QString universeProtocolName(OutputProtocol protocol)
{
    return TextUtils::outputProtocolName(std::uint32_t(protocol));
}

// For these protocols the address number is the object id of a RemoteDevice, not a universe
// number.
bool addressedByDevice(OutputProtocol protocol)
{
    return protocol == OutputProtocol::QvnDmx || protocol == OutputProtocol::JdzDmx || protocol == OutputProtocol::JdzSdi;
}

// What a view shows of the universe's output changed.
bool universeOutputChanged(const Universe& before, const Universe& after)
{
    if (before.getControllerId() != after.getControllerId() || before.getProtocol() != after.getProtocol())
        return true;
    const Universe::Address& a = before.getAddress();
    const Universe::Address& b = after.getAddress();
    switch (after.getProtocol()) {
    case OutputProtocol::Kinet:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return a.getNumber() != b.getNumber() || a.getPort() != b.getPort();
    case OutputProtocol::QvnDmx:
    case OutputProtocol::Dali:
        return a.getNumber() != b.getNumber();
    default:
        // Only the low 16 bits count here: 0x10005 and 0x0005 are the same output.
        return (a.getNumber() & 0xFFFF) != (b.getNumber() & 0xFFFF);
    }
}

// Device protocols pack two numbers into one key, the major one times 256, so the order holds
// within a supply or device as long as the minor number is below 256.
QVariant universePrimarySortKey(const Universe& universe)
{
    const Universe::Address& address = universe.getAddress();
    switch (universe.getProtocol()) {
    case OutputProtocol::Kinet: {
        const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(address.getNumber()), 0);
        // Supply 2 with port 3 gives 2 * 256 + 3 = 515; a supply that is not found gives 0.
        return supply ? supply->getUserNumber() * 256u + address.getPort() : 0u;
    }
    case OutputProtocol::QvnDmx:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi: {
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(address.getNumber()), 0);
        if (!device)
            return 0;
        // Here the device type is the major part, so type 1 number 5 gives 261 and devices group
        // by type.
        if (universe.getProtocol() == OutputProtocol::QvnDmx)
            return int(device->getType()) * 256 + int(device->getNumber());
        return int(device->getNumber()) * 256 + int(address.getPort());
    }
    default:
        return address.getUniverseNumber();
    }
}

UniverseSortElement universeSortElement(const Universe& universe)
{
    const Universe::Address& address = universe.getAddress();
    switch (universe.getProtocol()) {
    case OutputProtocol::Kinet:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return UniverseSortElement{QString(), universePrimarySortKey(universe).toInt()};
    case OutputProtocol::QvnDmx: {
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(address.getNumber()), 0);
        if (!device)
            return {};
        // With a name present operator< compares names alone; the number decides only between
        // unnamed devices, though equality still takes both.
        return UniverseSortElement{device->getName(), int(device->getType()) * 256 + int(device->getNumber())};
    }
    default:
        return UniverseSortElement{QString(), int(address.getUniverseNumber())};
    }
}

} // namespace

UniverseModel::UniverseModel(PatchCache& patchCache, QObject* parent)
    : ArchiveObjectModel(parent), m_patchCache(patchCache)
{
    // The cache may announce from another thread: the refresh comes to this one.
    connect(&m_patchCache, &PatchCache::patchChanged, this, &UniverseModel::onPatchChanged, Qt::QueuedConnection);
}

UniverseModel::~UniverseModel() = default;

// Kinet ports count from zero, so port 0 is named 1; the other protocols use the universe's
// display number.
QString UniverseModel::universeName(const Universe& universe)
{
    // The number in the locale's digits, as the program writes every number
    // it shows.
    if (universe.getProtocol() == OutputProtocol::Kinet)
        return QStringLiteral("%1 %2").arg(universeProtocolName(universe.getProtocol()),
                                           Pellin::numberText(universe.getAddress().getPort() + 1));
    return QStringLiteral("%1 %2").arg(universeProtocolName(universe.getProtocol()),
                                       Pellin::numberText(universe.getDisplayNumber()));
}

int UniverseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant UniverseModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry& entry = entryAt(index.row());
    // Null when the entry holds no universe; the branches that need one then fall back on the
    // cached text or a neutral value.
    const Archive::ConstObjectPtr<Universe> universe(entry.object);
    if (role == Qt::DisplayRole) {
        if (index.column() == 0 || (index.column() == 1 && !universe))
            return entry.text;
        if (!universe)
            return ArchiveObjectModel::data(index.siblingAtColumn(0), role);
        if (index.column() == 1) {
            // An Art-Net port address has 15 bits (net 7, sub-net 4, universe 4), so the top bit
            // is masked off.
            if (universe->getProtocol() == OutputProtocol::ArtNet)
                return artNetPortAddressText(std::uint16_t(universe->getAddress().getUniverseNumber() & 0x7FFF));
            return entry.text;
        }
        return universe->getDisplayNumber();
    }
    // The roles below are answered for the first column alone; other columns ask the base class
    // with the first column's index, past this switch.
    if (index.column() != 0)
        return ArchiveObjectModel::data(index.siblingAtColumn(0), role);
    switch (role) {
    case SortKeyRole:
        return universe ? universePrimarySortKey(*universe) : QVariant(0);
    case DisplaySortKeyRole:
        if (!universe)
            return 0;
        if (universe->getProtocol() == OutputProtocol::Kinet)
            return int(universe->getAddress().getPort()) + 1;
        if (addressedByDevice(universe->getProtocol()))
            return universePrimarySortKey(*universe);
        return universe->getDisplayNumber();
    case ControllerRole:
        return universe ? universe->getControllerId() : NoUniverseValue;
    case OutputTypeRole:
        return universe ? int(universe->getProtocol()) : 0;
    case ArtNetNetRole:
    case ArtNetSubNetRole: {
        if (!universe || universe->getProtocol() != OutputProtocol::ArtNet)
            return NoUniverseValue;
        const std::uint16_t number = universe->getAddress().getUniverseNumber();
        // Number 0x0123 gives net 1 and, with the shift by 4, 0x12: the net bits stay in the
        // second value.
        return int(number >> (role == ArtNetNetRole ? 8 : 4));
    }
    case OwnerRole: {
        if (!universe)
            return NoUniverseValue;
        const Universe::Address& address = universe->getAddress();
        if (universe->getProtocol() == OutputProtocol::Kinet || addressedByDevice(universe->getProtocol()))
            return address.getNumber();
        if (universe->getProtocol() == OutputProtocol::Dali) {
            const auto host = UsageTracker::getDaliInterfaceHost(address.getNumber());
            // An object id has meaning only within its array, so a host outside the RemoteDevice
            // array counts as no owner.
            return host.arrayId == RemoteDevice::_getArrayId() ? host.objectId : NoUniverseValue;
        }
        return NoUniverseValue;
    }
    case SortElementRole:
        return QVariant::fromValue(universe ? universeSortElement(*universe) : UniverseSortElement());
    case PatchTotalRole:
        // The channels the universe's patch uses, as its usage counts them.
        return std::uint32_t(m_patchCache.usedChannels(std::int32_t(entry.objectId)));
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

void UniverseModel::reload()
{
    resetFrom<Universe>(Universe::_getArrayId(), 0, universeName);
}

void UniverseModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    // The first callback names a row from its id, with empty text if the universe is not found;
    // the second decides whether its change is announced.
    applyArrayChange(
        signal,
        [](Archive::ObjectId id) {
            const auto universe = Archive::findObject<Universe>(id, 0);
            return universe ? universeName(*universe) : QString();
        },
        [](const Archive::PointerBase& before, const Archive::PointerBase& after) {
            const Archive::ConstObjectPtr<Universe> old(before);
            const Archive::ConstObjectPtr<Universe> now(after);
            // A missing state on either side counts as a change, and testing it first keeps a null
            // pointer from being dereferenced.
            return !old || !now || universeOutputChanged(*old, *now);
        });
}

void UniverseModel::onPatchChanged()
{
    // An empty model has no last row to point at, so nothing is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {PatchTotalRole});
}
