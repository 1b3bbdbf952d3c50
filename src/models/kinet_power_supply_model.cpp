/*
 * Presents KiNET power supplies as a flat table with number, type, name and address columns, plus
 * roles for sorting, warnings and the controllers that use each supply. Rows come from the archive
 * through the base class. The controller sets are kept beside them in m_controllers, derived from
 * the universes found on each supply's ports. reload() builds rows and sets together, and the two
 * array handlers then keep them in step. Because the sets are read through the usage tracker, it
 * must know of a universe change before the handler here runs.
 */
#include "models/kinet_power_supply_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "pellin_core/network.h"
#include "text_utils/text_utils.h"

#include <QStringList>

#include <algorithm>

namespace {

// A universe address holds a 16-bit port: no supply has more ports than that.
constexpr std::uint32_t MaxPorts = 0x10000;

// Used by both reload() and the array handler, so that a row's text has the same form whichever
// path wrote it.
QString supplyName(Archive::ObjectId id)
{
    return TextUtils::kinetPowerSupplyName(std::uint32_t(id), false, false);
}

} // namespace

KinetPowerSupplyModel::KinetPowerSupplyModel(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

KinetPowerSupplyModel::~KinetPowerSupplyModel() = default;

int KinetPowerSupplyModel::columnCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has no columns.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KinetPowerSupplyModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= rowCount())
        return {};
    const Entry& entry = entryAt(index.row());
    if (role == ControllersRole) {
        // A supply without a set has no entry, and the role then falls back to what the base class
        // answers.
        if (const Pellin::Bitvector* controllers = controllersOf(std::uint32_t(entry.objectId)))
            return QVariant::fromValue(*controllers);
        return ArchiveObjectModel::data(index, role);
    }
    const Archive::ConstObjectPtr<KinetPowerSupply> supply(entry.object);
    if (role == ReachWarningRole || role == Qt::ToolTipRole) {
        // The words also as the supply's tip, where a pointer over its card finds them.
        const QString warning = supply ? reachWarning(supply->getIpAddress()) : QString();
        // The warning role is answered even when the text is empty, while an empty tip is passed
        // on to the base class.
        if (role == ReachWarningRole || !warning.isEmpty())
            return warning;
        return ArchiveObjectModel::data(index, role);
    }
    // The columns below answer just the display, edit and sort roles; other roles, and rows whose
    // object is no supply, go to the base class.
    if (!supply || (role != Qt::DisplayRole && role != Qt::EditRole && role != SortKeyRole))
        return ArchiveObjectModel::data(index, role);
    switch (index.column()) {
    case NumberColumn:
        return supply->getUserNumber();
    case TypeColumn:
        return supply->getTypeName();
    case NameColumn:
        // For sorting, a supply with an empty name ranks by its type name; what is displayed stays
        // empty.
        return role == SortKeyRole && entry.text.isEmpty() ? supply->getTypeName() : entry.text;
    case IpAddressColumn:
        // Shown as dotted text, but edited and sorted as a number, so that rows are not ranked
        // character by character.
        if (role == Qt::DisplayRole)
            return QString::fromStdString(Network::ipAddressToStdString(supply->getIpAddress()));
        return supply->getIpAddress();
    default:
        return {};
    }
}

// Null here, which leaves the warning role empty and lets the base class answer for the tip.
QString KinetPowerSupplyModel::reachWarning(std::uint32_t) const
{
    return {};
}

QVariant KinetPowerSupplyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return tr("Number");
    case TypeColumn:
        return tr("Type");
    case NameColumn:
        return tr("Name");
    case IpAddressColumn:
        return tr("IP Address");
    default:
        return {};
    }
}

Qt::ItemFlags KinetPowerSupplyModel::flags(const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only the address is edited in place: the other cells would refuse.
    return index.column() == IpAddressColumn ? flags | Qt::ItemIsEditable : flags;
}

bool KinetPowerSupplyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The check also refuses an index of another model or one outside the table, before its column
    // is used.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    switch (index.column()) {
    case NumberColumn:
        return setNumber(index, value.toUInt());
    case TypeColumn:
        return setType(index, value.toString());
    case NameColumn:
        return setName(index, value.toString());
    case IpAddressColumn: {
        const std::optional<std::uint32_t> address = addressFrom(value);
        // Input that is no address ends here as false, without a call to setAddress().
        return address && setAddress(index, *address);
    }
    default:
        return false;
    }
}

std::optional<std::uint32_t> KinetPowerSupplyModel::addressFrom(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QStringList parts = value.toString().trimmed().split(QLatin1Char('.'));
        // Empty parts are kept by the split, so "10.0.0." has four parts and is refused by the
        // octet check, while "10.0.1" fails here.
        if (parts.size() != 4)
            return std::nullopt;
        std::uint32_t address = 0;
        for (const QString& part : parts) {
            bool ok = false;
            const uint octet = part.toUInt(&ok, 10);
            // The length limit refuses padded octets such as "0010", which would otherwise parse
            // as 10.
            if (!ok || part.isEmpty() || part.size() > 3 || octet > 255)
                return std::nullopt;
            // Each step moves the octets read so far up by one byte: 192, then 192 * 256 + 168 =
            // 49320, and so on.
            address = (address << 8) | octet;
        }
        return address;
    }
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    // Checked while the number still has 64 bits; after the cast a larger one would have wrapped
    // into a valid-looking address.
    if (!ok || number > 0xFFFFFFFFull)
        return std::nullopt;
    // A negative number converts to a huge one; a double must be whole.
    if (value.typeId() == QMetaType::Double && value.toDouble() != double(number))
        return std::nullopt;
    if ((value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) && value.toLongLong() < 0)
        return std::nullopt;
    return std::uint32_t(number);
}

QModelIndex KinetPowerSupplyModel::indexOfPowerSupply(std::uint32_t supplyId) const
{
    const int row = rowOfObject(Archive::ObjectId(supplyId));
    // A negative row means the supply is not in the table.
    return row < 0 ? QModelIndex() : index(row, 0);
}

// Stores nothing and returns false, which setData() passes on to the view; the name, type and
// number setters below do the same.
bool KinetPowerSupplyModel::setAddress(const QModelIndex&, std::uint32_t)
{
    return false;
}

bool KinetPowerSupplyModel::setName(const QModelIndex&, const QString&)
{
    return false;
}

bool KinetPowerSupplyModel::setType(const QModelIndex&, const QString&)
{
    return false;
}

bool KinetPowerSupplyModel::setNumber(const QModelIndex&, std::uint32_t)
{
    return false;
}

void KinetPowerSupplyModel::reload()
{
    resetFrom<KinetPowerSupply>(KinetPowerSupply::_getArrayId(), 0,
                                [](const KinetPowerSupply& supply) { return supplyName(supply.getObjectId()); });
    // Runs after the reset because it takes the supply ids from the new rows.
    for (int row = 0; row < rowCount(); ++row)
        updateControllerSet(std::uint32_t(entryAt(row).objectId));
}

void KinetPowerSupplyModel::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    for (const Archive::ArrayObjectChange& change : *changes) {
        // A supply that is gone loses its set, and one that has just appeared gets its first.
        if (!change.after.holdsObject())
            m_controllers.erase(std::uint32_t(change.objectId));
        else if (!change.before.holdsObject())
            updateControllerSet(std::uint32_t(change.objectId));
    }
    // Comes after the sets are updated, so a view that reacts to a new row can already read its
    // controllers.
    applyArrayChange(signal, supplyName);
}

void KinetPowerSupplyModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    for (const Archive::ArrayObjectChange& change : *changes) {
        const Archive::ConstObjectPtr<Universe> before(change.before);
        const Archive::ConstObjectPtr<Universe> after(change.after);
        // Goes on only for a universe that exists before and after, is now a KiNET one and has
        // moved to another controller.
        if (!before || !after || after->getProtocol() != OutputProtocol::Kinet
            || before->getControllerId() == after->getControllerId())
            continue;
        const std::uint32_t supply = after->getAddress().getNumber();
        // When the universe also came from another KiNET supply, that supply's set is rebuilt too,
        // since it may have lost a controller.
        if (before->getProtocol() == OutputProtocol::Kinet && before->getAddress().getNumber() != supply)
            updateControllerSet(before->getAddress().getNumber());
        // Rebuilt in full instead of clearing one bit, because another port may still use the old
        // controller. If ports 0 and 1 both belong to controller 2 and port 1 moves to 3, the set
        // must become 2 and 3.
        updateControllerSet(supply);
        const int row = rowOfObject(Archive::ObjectId(supply));
        if (row >= 0)
            announceRow(row);
    }
}

// The pointer leads into the map and lasts until that supply's entry is erased or rebuilt, so
// data() copies the set into its result.
const Pellin::Bitvector* KinetPowerSupplyModel::controllersOf(std::uint32_t supplyId) const
{
    const auto it = m_controllers.find(supplyId);
    return it == m_controllers.end() ? nullptr : &it->second;
}

// The old entry goes first, so a supply that no longer exists, or has no universe on its ports,
// ends up without an entry instead of with an outdated one.
void KinetPowerSupplyModel::updateControllerSet(std::uint32_t supplyId)
{
    m_controllers.erase(supplyId);
    const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(supplyId));
    if (!supply)
        return;
    // The cap keeps the loop within the port numbers an address can hold, whatever count the
    // supply reports.
    const std::uint32_t ports = std::min(supply->getPortCount(), MaxPorts);
    for (std::uint32_t port = 0; port < ports; ++port) {
        const std::uint32_t universeId = UsageTracker::findKinetUniverse(supplyId, port);
        if (universeId == Pellin::NoId)
            continue;
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
        if (!universe)
            continue;
        // The first universe found creates the set at full size; later ports get the same one back
        // and add to it.
        Pellin::Bitvector& controllers =
            m_controllers.try_emplace(supplyId, Pellin::Bitvector(ControllerCount)).first->second;
        Pellin::safeBitvectorSet(controllers, universe->getControllerId(), false);
    }
}
