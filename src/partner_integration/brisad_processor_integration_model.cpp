/*
 * Presents a sorted map of processors as a flat table, with one possible extra row that is not in
 * the map: the paired serial while m_pairedAvailable is false. Row numbers are therefore computed
 * from the map position plus a shift for that row, by serialOfRow in one direction and rowOfSerial
 * in the other. Changes of the reported list and of the stored pairing arrive separately, and each
 * is turned into the smallest row or data signal that fits. m_pairedAvailable must agree with
 * whether the map holds m_pairedSerial, or the row count goes wrong.
 */
#include "partner_integration/brisad_processor_integration_model.h"

#include "archive/access.h"
#include "archive/change_signals.h"
#include "model/output/brisad_config_data.h"
#include "partner_integration/brisad_comms_manager.h"
#include "text_utils/packed_version.h"

#include <QMetaEnum>

#include <iterator>

namespace {

// The paired serial a stored configuration names; empty without a pairing.
QString pairedSerialOf(const Archive::PointerBase& object)
{
    const Archive::ConstObjectPtr<BrisadConfigData> config(object);
    return config ? config->pairedProcessorSerial(0) : QString();
}

} // namespace

BrisadProcessorIntegrationModel::BrisadProcessorIntegrationModel(BrisadCommsManager& comms, QObject* parent)
    : QAbstractTableModel(parent), m_comms(comms)
{
    // Only the reported list is followed from here; reset and onConfigDataChanged are left for the
    // owner to call.
    connect(&m_comms, &BrisadCommsManager::processorsChanged, this,
            &BrisadProcessorIntegrationModel::onProcessorsChanged);
}

BrisadProcessorIntegrationModel::~BrisadProcessorIntegrationModel() = default;

// Also gives the place where a missing serial would go: with A and C in the map, B yields 1. The
// cost is linear, as map iterators are walked one by one.
int BrisadProcessorIntegrationModel::keysBefore(const QString& serial) const
{
    return static_cast<int>(std::distance(m_processors.begin(), m_processors.lower_bound(serial)));
}

const QString* BrisadProcessorIntegrationModel::serialOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    int entry = row;
    // With A, C and E in the map and D as the extra row, the table shows A, C, D, E. Row 2 is D
    // itself, and row 3 steps back to map entry 2, which is E.
    if (hasExtraRow()) {
        const int extra = keysBefore(m_pairedSerial);
        if (row == extra)
            return &m_pairedSerial;
        if (row > extra)
            --entry;
    }
    return &std::next(m_processors.begin(), entry)->first;
}

QModelIndex BrisadProcessorIntegrationModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // The index carries the address of the serial, not a copy. Map entries do not move when others
    // are inserted or erased, so the address of a map key holds as long as its entry exists.
    return createIndex(row, column, const_cast<QString*>(serialOfRow(row)));
}

int BrisadProcessorIntegrationModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_processors.size()) + (hasExtraRow() ? 1 : 0);
}

int BrisadProcessorIntegrationModel::columnCount(const QModelIndex& parent) const
{
    // The count of enum keys serves as the column limit, so the values of Column must run from 0
    // without gaps. A new column also needs its cases in data and headerData.
    static const int columns = QMetaEnum::fromType<Column>().keyCount();
    return parent.isValid() ? 0 : columns;
}

QVariant BrisadProcessorIntegrationModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !index.internalPointer())
        return {};
    const QString& serial = *static_cast<const QString*>(index.internalPointer());
    // No entry is the normal case for the extra row: it shows its serial and an unknown type, is
    // not available, and leaves the other values empty.
    const auto found = m_processors.find(serial);
    const Korv::Processor* processor = found == m_processors.end() ? nullptr : &found->second;
    auto deviceTypeText = [processor] {
        switch (processor ? processor->deviceType : Korv::NodeDeviceType::Unknown) {
        case Korv::NodeDeviceType::IlveraProcessor: return tr("Ilvera Processor");
        case Korv::NodeDeviceType::TeskHub: return tr("Tesk Hub");
        default: return tr("Unknown");
        }
    };
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Serial: return serial;
        case MacAddress: return processor ? QVariant(processor->macAddress) : QVariant();
        case IpAddress: return processor ? QVariant(processor->ipAddress) : QVariant();
        case FirmwareVersion:
            return processor ? QVariant(TextUtils::formatVersion(processor->firmwareVersion)) : QVariant();
        case DeviceType: return deviceTypeText();
        default: return {};
        }
    }
    switch (role) {
    case SerialRole: return serial;
    case MacAddressRole: return processor ? QVariant(processor->macAddress) : QVariant();
    case IpAddressRole: return processor ? QVariant(processor->ipAddress) : QVariant();
    case FirmwareVersionRole:
        return processor ? QVariant(TextUtils::formatVersion(processor->firmwareVersion)) : QVariant();
    case AvailableRole: return processor != nullptr;
    case PairedRole: return serial == m_pairedSerial;
    case DeviceTypeRole: return processor ? QVariant::fromValue(processor->deviceType) : QVariant();
    default: return {};
    }
}

QVariant BrisadProcessorIntegrationModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Serial: return tr("Serial Number");
    case MacAddress: return tr("MAC Address");
    case IpAddress: return tr("IP Address");
    case FirmwareVersion: return tr("Firmware Version");
    case DeviceType: return tr("Device Type");
    default: return {};
    }
}

void BrisadProcessorIntegrationModel::reset(bool load)
{
    beginResetModel();
    m_processors.clear();
    m_pairedSerial.clear();
    m_pairedAvailable = false;
    if (load) {
        for (const auto& [serial, processor] : m_comms.processors()) {
            // An empty m_pairedSerial stands for no pairing, so an empty serial must not become a
            // key.
            if (!serial.isEmpty())
                m_processors.emplace(serial, processor);
        }
        m_pairedSerial = pairedSerialOf(Archive::get(0, BrisadConfigData::ObjectId, 0));
        m_pairedAvailable = m_processors.count(m_pairedSerial) > 0;
    }
    endResetModel();
}

void BrisadProcessorIntegrationModel::onProcessorsChanged(const Korv::ProcessorMap& processors)
{
    // Going from no processors to some, or back, is a full reset. It reads the list from m_comms
    // rather than the argument, which works because the manager stores its list before it emits.
    if (processors.empty() != m_processors.empty()) {
        reset(true);
        return;
    }
    if (processors.empty())
        return;
    // Both lists in key order; the smaller key is handled at each step.
    auto reported = processors.begin();
    auto shown = m_processors.begin();
    // With A and C shown and A, B and D reported, A is updated, B inserted, C removed and D
    // inserted. Each step leaves the model consistent before the next signal goes out.
    while (reported != processors.end() || shown != m_processors.end()) {
        if (shown == m_processors.end() || (reported != processors.end() && reported->first < shown->first)) {
            insertProcessor(reported->first, reported->second);
            shown = m_processors.upper_bound(reported->first);
            ++reported;
        } else if (reported == processors.end() || shown->first < reported->first) {
            // The serial is copied and the iterator moved on first, because erasing the entry
            // destroys the key and invalidates iterators to it.
            const QString serial = shown->first;
            ++shown;
            removeProcessor(serial);
        } else {
            updateProcessor(shown->first, shown->second, reported->second);
            ++shown;
            ++reported;
        }
    }
}

void BrisadProcessorIntegrationModel::announceRow(const QString& serial, int role)
{
    const int row = rowOfSerial(serial);
    if (row < 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {role});
}

void BrisadProcessorIntegrationModel::insertProcessor(const QString& serial, const Korv::Processor& processor)
{
    if (serial.isEmpty())
        return;
    // The map gains an entry just as the extra row disappears, at the same position. The row count
    // stays the same, so no insertion is announced.
    if (serial == m_pairedSerial) {
        // The extra row becomes a full one in its place.
        m_processors.emplace(serial, processor);
        m_pairedAvailable = true;
        announceRow(serial, AvailableRole);
        return;
    }
    // With A and E in the map and C as the extra row, D has one key before it but belongs in row
    // 2, after C.
    int row = keysBefore(serial);
    if (hasExtraRow() && m_pairedSerial < serial)
        ++row;
    beginInsertRows(QModelIndex(), row, row);
    m_processors.emplace(serial, processor);
    endInsertRows();
}

void BrisadProcessorIntegrationModel::removeProcessor(const QString& serial)
{
    // The reverse of the paired case in insertProcessor: the flag falls, the extra row takes the
    // entry's place and the row count holds.
    if (serial == m_pairedSerial) {
        // The row stays, as the paired processor that is not reported.
        m_processors.erase(serial);
        m_pairedAvailable = false;
        announceRow(serial, AvailableRole);
        return;
    }
    const int row = rowOfSerial(serial);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_processors.erase(serial);
    endRemoveRows();
}

void BrisadProcessorIntegrationModel::updateProcessor(const QString& serial, Korv::Processor& shown,
                                                      const Korv::Processor& reported)
{
    // Collects just the values that differ, so an unchanged processor causes no signal.
    QList<int> roles;
    if (shown.macAddress != reported.macAddress) {
        shown.macAddress = reported.macAddress;
        roles.append(MacAddressRole);
    }
    if (shown.ipAddress != reported.ipAddress) {
        shown.ipAddress = reported.ipAddress;
        roles.append(IpAddressRole);
    }
    if (shown.firmwareVersion != reported.firmwareVersion) {
        shown.firmwareVersion = reported.firmwareVersion;
        roles.append(FirmwareVersionRole);
    }
    // The device type stays what it was when the row came, until a reset.
    if (roles.isEmpty())
        return;
    const int row = rowOfSerial(serial);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), roles);
}

void BrisadProcessorIntegrationModel::onConfigDataChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<BrisadConfigData> after(signal.getAfter());
    if (!after) {
        clearPairedSerial();
        return;
    }
    const Archive::ConstObjectPtr<BrisadConfigData> before(signal.getBefore());
    const QString serial = after->pairedProcessorSerial(0);
    // Other edits of the configuration leave the pairing alone. A newly created object has no
    // state before and goes on to setPairedSerial.
    if (before && before->pairedProcessorSerial(0) == serial)
        return;
    setPairedSerial(serial);
}

void BrisadProcessorIntegrationModel::setPairedSerial(const QString& serial)
{
    if (serial == m_pairedSerial)
        return;
    // The old extra row must go first, because the row computed below counts map entries only.
    clearPairedSerial();
    if (serial.isEmpty())
        return;
    // A reported processor already has its row, so only its paired mark changes.
    if (m_processors.count(serial)) {
        m_pairedSerial = serial;
        m_pairedAvailable = true;
        announceRow(serial, PairedRole);
        return;
    }
    const int row = keysBefore(serial);
    beginInsertRows(QModelIndex(), row, row);
    // Setting the serial is what makes hasExtraRow true, so it has to happen between the begin and
    // end calls.
    m_pairedSerial = serial;
    m_pairedAvailable = false;
    endInsertRows();
}

void BrisadProcessorIntegrationModel::clearPairedSerial()
{
    if (m_pairedSerial.isEmpty())
        return;
    if (m_pairedAvailable) {
        // Kept because the row is looked up by serial after the member has been cleared.
        const QString former = m_pairedSerial;
        m_pairedSerial.clear();
        m_pairedAvailable = false;
        announceRow(former, PairedRole);
        return;
    }
    // Taken while m_pairedSerial still names the row to be removed.
    const int row = keysBefore(m_pairedSerial);
    beginRemoveRows(QModelIndex(), row, row);
    m_pairedSerial.clear();
    m_pairedAvailable = false;
    endRemoveRows();
}

int BrisadProcessorIntegrationModel::rowOfSerial(const QString& serial) const
{
    if (m_processors.count(serial)) {
        int row = keysBefore(serial);
        if (hasExtraRow() && m_pairedSerial < serial)
            ++row;
        return row;
    }
    if (hasExtraRow() && serial == m_pairedSerial)
        return keysBefore(serial);
    // An empty serial ends here too, since it is neither a key nor an extra row.
    return -1;
}

QModelIndex BrisadProcessorIntegrationModel::indexForSerial(const QString& serial, int column) const
{
    const int row = rowOfSerial(serial);
    return row < 0 ? QModelIndex() : index(row, column);
}
