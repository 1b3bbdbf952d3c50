/*
 * Searches for KiNET power supplies on a worker thread and shows them as a table with a row per
 * supply, four fixed columns and a column per port. The worker reads its Scan and posts events;
 * event() turns these into rows, device counts and progress on the model's own thread, so the rows
 * need no lock. A new scan must stop and join the old worker and drop its leftover events before
 * the Scan is replaced. Rows are only appended until the next reset, which keeps the row numbers
 * in m_rowByAddress valid.
 */
#include "kinet/discovered_kinet_power_supplies.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "kinet/kinet_discovery_events.h"
#include "kinet/kinet_power_supply_library.h"
#include "pellin_core/network.h"
#include "pellin_core/thread.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

DiscoveredKinetPowerSupplies::Colours paletteColours()
{
    DiscoveredKinetPowerSupplies::Colours colours{QColor(Qt::lightGray), QColor(Qt::black), QColor(Qt::gray)};
    // A palette needs a QGuiApplication. Without one, or with no application at all, the cast
    // gives null and the fixed colours stay.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        colours.disabledBase = palette.color(QPalette::Disabled, QPalette::Base);
        colours.text = palette.color(QPalette::Active, QPalette::Text);
        colours.disabledText = palette.color(QPalette::Disabled, QPalette::Text);
    }
    return colours;
}

QString ipText(std::uint32_t address)
{
    return QString::asprintf("%d.%d.%d.%d", int(address >> 24), int(address >> 16 & 0xFF), int(address >> 8 & 0xFF),
                             int(address & 0xFF));
}

QString macText(const std::array<std::uint8_t, 6>& mac)
{
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

// The first byte ends up on top, so comparing two values orders the addresses byte by byte; the
// bytes 0x01, 0x02 at the end give 0x0102. Six bytes fill 48 of the 64 bits.
qulonglong macValue(const std::array<std::uint8_t, 6>& mac)
{
    qulonglong value = 0;
    for (std::uint8_t byte : mac)
        value = value << 8 | byte;
    return value;
}

// Registers an event type on first use; 0 means not yet, a number Qt does not hand out for
// registered types.
QEvent::Type registeredType(std::atomic<int>& slot)
{
    int type = slot.load();
    if (type == 0) {
        const int fresh = QEvent::registerEventType();
        // Two threads may both get here with a number of their own. The exchange succeeds for the
        // first only, and reloading the slot makes both return the same type.
        slot.compare_exchange_strong(type, fresh);
        type = slot.load();
    }
    return static_cast<QEvent::Type>(type);
}

} // namespace

QEvent::Type KinetDiscoveryEvent::type()
{
    // Each event class has its own slot, so the two types differ and event() can tell them apart.
    static std::atomic<int> slot{0};
    return registeredType(slot);
}

QEvent::Type KinetDiscoveryStepComplete::type()
{
    static std::atomic<int> slot{0};
    return registeredType(slot);
}

DiscoveredKinetPowerSupplies::DiscoveredKinetPowerSupplies(KinetPowerSupplyLibrary& library, QObject* parent)
    : QAbstractTableModel(parent), m_library(library), m_colours(paletteColours())
{
    // Registered here, on the GUI thread, before any worker posts one.
    KinetDiscoveryEvent::type();
    KinetDiscoveryStepComplete::type();
}

DiscoveredKinetPowerSupplies::~DiscoveredKinetPowerSupplies()
{
    // A running worker would otherwise finish its interface (up to 15 s each)
    // before the join returns.
    stop();
    // The worker reads m_scan and posts to this object, so it must have ended before either is
    // destroyed.
    joinWorker();
}

void DiscoveredKinetPowerSupplies::setEnvironment(const KiNETAPI::Environment& environment)
{
    // A running worker has its own copy; the next scan takes this one.
    m_environment = environment;
}

std::vector<std::uint32_t> DiscoveredKinetPowerSupplies::allInterfaces() const
{
    // An environment may bring its own interface list; otherwise the host's is used.
    return m_environment.interfaces ? m_environment.interfaces() : Network::getInterfaces();
}

void DiscoveredKinetPowerSupplies::joinWorker()
{
    if (m_worker) {
        // The thread has to end before its events are removed, or it could post another one
        // afterwards.
        m_worker->stop();
        m_worker.reset();
        // What the finished worker posted belongs to its scan, not the next.
        QCoreApplication::removePostedEvents(this, KinetDiscoveryEvent::type());
        // A leftover step event would raise m_stepCount of the next scan and shift its progress
        // and current interface.
        QCoreApplication::removePostedEvents(this, KinetDiscoveryStepComplete::type());
    }
}

void DiscoveredKinetPowerSupplies::start(const std::vector<std::uint32_t>& interfaces)
{
    // A new scan replaces a running one: waiting for it to finish on its own
    // would hold the GUI thread for up to 15 s per interface left.
    stop();
    joinWorker();
    // Counts the interfaces finished in this scan; progress and currentInterface start from it, so
    // it is cleared before restart emits anything.
    m_stepCount = 0;
    m_interfaces = interfaces;
    restart();
}

void DiscoveredKinetPowerSupplies::startOnInterface(std::uint32_t interfaceIndex)
{
    start({interfaceIndex});
}

void DiscoveredKinetPowerSupplies::restart()
{
    beginResetModel();
    m_rows.clear();
    // Cleared together with the rows, as its row numbers would otherwise point to rows that are
    // gone.
    m_rowByAddress.clear();
    m_portColumns = 0;
    endResetModel();
    emit progress(0, progressTotal());

    // The next line destroys the old Scan, so no worker may still be reading it.
    joinWorker();
    m_scan = std::make_unique<Scan>();
    m_scan->interfaces = m_interfaces;
    m_scan->receiver = this;
    m_scan->environment = m_environment;
    if (!m_environment.interfaceState) {
        // The host's interface table takes no lock: it is read here, on the
        // GUI thread, and the worker gets the states as they are now.
        std::map<std::uint32_t, KiNETAPI::InterfaceState> states;
        // An index listed twice is kept once, as emplace leaves the first entry alone.
        for (std::uint32_t index : m_interfaces)
            states.emplace(index, KiNETAPI::hostInterfaceState(index));
        // The map is captured by value because the worker calls this after restart has returned.
        // An index outside the map gets a default state.
        m_scan->environment.interfaceState = [states](std::uint32_t index) {
            const auto it = states.find(index);
            return it == states.end() ? KiNETAPI::InterfaceState() : it->second;
        };
    }
    m_worker = std::make_unique<Thread>();
    // Started last, when the Scan is complete. The worker gets a plain pointer, so m_scan must
    // outlive it.
    m_worker->start(&DiscoveredKinetPowerSupplies::workerMain, m_scan.get(), "Thread", Thread::MiddleLevel);
}

std::uint32_t DiscoveredKinetPowerSupplies::workerMain(void* user)
{
    Scan& scan = *static_cast<Scan*>(user);
    const auto post = [&scan](KinetDiscoveryRecord& record) {
        if (scan.receiver) {
            // Created with new because postEvent takes ownership and Qt deletes the event after
            // delivery.
            auto* event = new KinetDiscoveryEvent(record);
            // Pairs with the acquire in event(). It comes before postEvent, since the event may be
            // handled and deleted as soon as it is posted.
            Pellin::threadSanitizerRelease(event);
            QCoreApplication::postEvent(scan.receiver, event);
        }
    };
    for (std::uint32_t interfaceIndex : scan.interfaces) {
        // After a stop the remaining interfaces are skipped, yet each still posts its step event.
        // Stopping during the first of three still gives three steps, so the progress runs to its
        // end.
        if (!scan.stop.load())
            KiNETAPI::discoverSupplies(interfaceIndex, post, scan.environment, &scan.stop);
        if (scan.receiver) {
            auto* event = new KinetDiscoveryStepComplete();
            Pellin::threadSanitizerRelease(event);
            QCoreApplication::postEvent(scan.receiver, event);
        }
    }
    return 0;
}

void DiscoveredKinetPowerSupplies::stop()
{
    // The flag keeps the worker from starting on further interfaces and is also what
    // discoverSupplies was given. Nothing is joined here; joinWorker does that.
    if (m_scan)
        m_scan->stop.store(true);
    KiNETAPI::stop();
}

bool DiscoveredKinetPowerSupplies::isRunning() const
{
    return m_worker && m_worker->isExecuting();
}

std::int64_t DiscoveredKinetPowerSupplies::currentInterface() const
{
    // The number of finished steps is also the index of the interface in work. It grows as events
    // are delivered, so it may lag behind the worker, and the size test covers the moment after
    // the last step.
    if (isRunning() && m_stepCount < static_cast<int>(m_interfaces.size()))
        return m_interfaces[static_cast<std::size_t>(m_stepCount)];
    // The 64-bit result leaves room for -1 beside every 32-bit interface index.
    return -1;
}

bool DiscoveredKinetPowerSupplies::event(QEvent* event)
{
    // The worker's events come through Qt's queue (see thread_sanitizer.h).
    Pellin::threadSanitizerAcquire(event);
    if (event->type() == KinetDiscoveryEvent::type()) {
        const KinetDiscoveryRecord& record = static_cast<KinetDiscoveryEvent*>(event)->record();
        // Each interface counts for 100: with one finished, a value of 40 gives 1 * 100 + 40 =
        // 140. The value is capped at 1000 before it becomes an int.
        if (record.kind == KinetDiscoveryRecord::Progress)
            emit progress(m_stepCount * 100 + static_cast<int>(std::min<std::uint32_t>(record.value, 1000)),
                          progressTotal());
        else
            applyRecord(record);
        return true;
    }
    if (event->type() == KinetDiscoveryStepComplete::type()) {
        // Sent before the count goes up, so the first finished interface reports 0 * 100 + 100 =
        // 100.
        emit progress(m_stepCount * 100 + 100, progressTotal());
        ++m_stepCount;
        return true;
    }
    return QAbstractTableModel::event(event);
}

// Splits text such as "M:A D:B #:12 R:3" into A, B, 12 and 3. The number ends before the blank in
// front of "R:"; without an R part it runs on to the end of the line and descriptionR stays empty.
// Text of another form leaves the row's fields as they were.
void DiscoveredKinetPowerSupplies::parseDescription(const std::string& description, DiscoveredKinetPowerSupply& row)
{
    static const QRegularExpression pattern(QStringLiteral("M:(.+)\\sD:(.+)\\s#:((?:.(?!R:))*)(?:\\sR:(.+))?"));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(description));
    if (!match.hasMatch())
        return;
    row.descriptionM = match.captured(1);
    row.descriptionD = match.captured(2);
    row.descriptionNumber = match.captured(3);
    row.descriptionR = match.captured(4);
}

int DiscoveredKinetPowerSupplies::rowOf(std::uint32_t address) const
{
    const auto it = m_rowByAddress.find(address);
    // -1 means the supply has not been announced in this scan; callers drop the port and device
    // records of such an address.
    return it == m_rowByAddress.end() ? -1 : it->second;
}

void DiscoveredKinetPowerSupplies::applyRecord(const KinetDiscoveryRecord& record)
{
    // Highest port this record mentions. It stays 0 when the record is dropped, and then no
    // columns are added.
    std::uint32_t maxPort = 0;
    switch (record.kind) {
    case KinetDiscoveryRecord::SupplyAnnounced: {
        if (rowOf(record.address) >= 0)
            break; // heard again, perhaps on another interface
        DiscoveredKinetPowerSupply row;
        row.address = record.address;
        row.mac = record.mac;
        row.serial = record.serial;
        row.protocolVersion = static_cast<std::uint8_t>(record.value);
        row.name = QString::fromUtf8(record.name);
        parseDescription(record.description, row);
        // The mark as of now; refreshProjectMarks brings it up to date when the project changes.
        row.inProject = UsageTracker::isKinetPowerSupplyUsed(record.address);
        // The upper 16 bits of the serial select the type: 0x00120034 looks up 0x0012.
        const QModelIndex type = m_library.indexOfSerial(static_cast<std::uint16_t>(record.serial >> 16));
        if (type.isValid()) {
            row.typeName = type.data(KinetPowerSupplyLibrary::NameRole).toString();
            row.chromasic = type.data(KinetPowerSupplyLibrary::ChromasicRole).toBool();
            const std::uint32_t ports = type.data(KinetPowerSupplyLibrary::PortCountRole).toUInt();
            // A known type gets its ports at once with a count of 0, so its cells count as present
            // before a device is found. An unknown type has none until a later record names them.
            for (std::uint32_t port = 1; port <= ports; ++port)
                row.ports[port] = 0;
            maxPort = ports;
        }
        const int at = rowCount();
        // Must come before m_rows grows, as Qt requires views to be told of an insertion before it
        // happens.
        beginInsertRows(QModelIndex(), at, at);
        m_rows.push_back(std::move(row));
        m_rowByAddress.emplace(record.address, at);
        endInsertRows();
        break;
    }
    case KinetDiscoveryRecord::PortList: {
        const int at = rowOf(record.address);
        if (at < 0)
            break;
        DiscoveredKinetPowerSupply& row = m_rows[static_cast<std::size_t>(at)];
        for (const auto& [port, value] : record.ports) {
            // A listed port starts again from 0, while ports the record does not list keep their
            // counts.
            row.ports[port] = 0;
            maxPort = std::max<std::uint32_t>(maxPort, port);
        }
        // Signals only the columns that exist already; any beyond m_portColumns are announced by
        // insertPortColumns below.
        if (m_portColumns > 0 && maxPort > 0)
            emitDataChanged(index(at, FirstPortColumn),
                            index(at, static_cast<int>(std::min(maxPort, m_portColumns)) + FirstPortColumn - 1));
        break;
    }
    case KinetDiscoveryRecord::DeviceSeen:
    case KinetDiscoveryRecord::DeviceCount:
    case KinetDiscoveryRecord::Device64:
    case KinetDiscoveryRecord::Device48: {
        const bool wide = record.kind == KinetDiscoveryRecord::Device64 || record.kind == KinetDiscoveryRecord::Device48;
        // Device64 and Device48 carry the port in the lower 16 bits, so 0x00050002 means port 2;
        // the other two carry it alone.
        const std::uint32_t port = wide ? record.value & 0xFFFF : record.value;
        // A DeviceCount record brings a total to add, while each of the others stands for one
        // device.
        const std::uint32_t amount = record.kind == KinetDiscoveryRecord::DeviceCount ? record.count : 1;
        addPortDevices(record.address, port, amount, maxPort);
        break;
    }
    default:
        break;
    }
    insertPortColumns(maxPort);
}

void DiscoveredKinetPowerSupplies::addPortDevices(std::uint32_t address, std::uint32_t port, std::uint32_t amount,
                                                  std::uint32_t& maxPort)
{
    const int at = rowOf(address);
    if (at < 0)
        return;
    // A port not seen before is created here with a count of 0.
    std::uint32_t& count = m_rows[static_cast<std::size_t>(at)].ports[port];
    count += amount;
    maxPort = std::max(maxPort, port);
    // Port 0 has no column, and a port beyond m_portColumns has none yet; it appears with the new
    // columns, already holding this count.
    if (port >= 1 && port <= m_portColumns) {
        const QModelIndex cell = index(at, static_cast<int>(port) + FirstPortColumn - 1);
        emitDataChanged(cell, cell);
    }
}

// Widens the table to maxPort; columns are only added during a scan and go away when restart
// resets the model.
void DiscoveredKinetPowerSupplies::insertPortColumns(std::uint32_t maxPort)
{
    // Ports come from one byte of a reply, so the columns stay below 260.
    if (maxPort <= m_portColumns)
        return;
    // Going from 2 to 4 ports inserts columns 6 and 7, as port 1 is column 4.
    beginInsertColumns(QModelIndex(), static_cast<int>(m_portColumns) + FirstPortColumn,
                       static_cast<int>(maxPort) + FirstPortColumn - 1);
    m_portColumns = maxPort;
    endInsertColumns();
}

void DiscoveredKinetPowerSupplies::refreshProjectMarks()
{
    // Flags the rows whose mark really changed, so that the others are not reported to the views.
    std::vector<bool> changed(m_rows.size(), false);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const bool used = UsageTracker::isKinetPowerSupplyUsed(m_rows[i].address);
        if (used != m_rows[i].inProject) {
            m_rows[i].inProject = used;
            changed[i] = true;
        }
    }
    emitBatchedDataChanged(*this, changed);
}

void DiscoveredKinetPowerSupplies::clearProjectMarks()
{
    std::vector<bool> changed(m_rows.size(), false);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // The old mark is noted before it is cleared: only rows that had one need a signal.
        changed[i] = m_rows[i].inProject;
        m_rows[i].inProject = false;
    }
    emitBatchedDataChanged(*this, changed);
}

// The signal's content is not used; every row is checked against the project again.
void DiscoveredKinetPowerSupplies::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal&)
{
    refreshProjectMarks();
}

// Null for a row out of range. The pointer is for immediate use, since added rows or a reset can
// invalidate it.
const DiscoveredKinetPowerSupply* DiscoveredKinetPowerSupplies::supplyAt(int row) const
{
    return row >= 0 && row < rowCount() ? &m_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Cells have no children: Qt expects a flat table to report 0 rows and columns under a valid
// parent.
int DiscoveredKinetPowerSupplies::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DiscoveredKinetPowerSupplies::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FirstPortColumn + static_cast<int>(m_portColumns);
}

QVariant DiscoveredKinetPowerSupplies::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    switch (section) {
    case TypeColumn: return tr("Type");
    case NameColumn: return tr("Name");
    case AddressColumn: return tr("IP Address");
    case MacColumn: return tr("MAC Address");
    // Column 4 is "Port 1".
    default: return tr("Port %1").arg(section - 3);
    }
}

QString DiscoveredKinetPowerSupplies::typeText(const DiscoveredKinetPowerSupply& row) const
{
    // A supply the library does not know shows the D part of its own description instead.
    return row.typeName.isEmpty() ? row.descriptionD : row.typeName;
}

QVariant DiscoveredKinetPowerSupplies::data(const QModelIndex& index, int role) const
{
    const DiscoveredKinetPowerSupply* supply = index.isValid() ? supplyAt(index.row()) : nullptr;
    if (!supply)
        return {};
    const DiscoveredKinetPowerSupply& row = *supply;
    const int column = index.column();
    const bool portColumn = column >= FirstPortColumn;
    // In the fixed columns column - 3 is zero or negative and becomes port 0 or a huge number;
    // testing portColumn as well keeps such a match from counting.
    const auto port = row.ports.find(static_cast<std::uint32_t>(column - 3));
    const bool hasPort = portColumn && port != row.ports.end();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case TypeColumn: return typeText(row);
        case NameColumn: return row.name;
        case AddressColumn: return ipText(row.address);
        case MacColumn: return macText(row.mac);
        default: return hasPort ? QVariant(static_cast<uint>(port->second)) : QVariant();
        }
    case Qt::BackgroundRole:
        // Greys the cells of ports this supply lacks; a port with a count of 0 is present and
        // keeps the normal background.
        return portColumn && !hasPort ? QVariant(m_colours.disabledBase) : QVariant();
    case Qt::ForegroundRole:
        // The same condition as in flags(), so greyed text and rows that cannot be selected go
        // together.
        return row.inProject || row.ports.empty() ? m_colours.disabledText : m_colours.text;
    case TypeNameRole:
        return typeText(row);
    case HighestPortRole:
        // The map is ordered by port, so its last key is the highest.
        return static_cast<uint>(row.ports.empty() ? 0 : row.ports.rbegin()->first);
    case ProtocolVersionRole:
        return static_cast<int>(row.protocolVersion);
    case ChromasicRole:
        return row.chromasic;
    case AddressRole:
        return static_cast<uint>(row.address);
    // Addresses are sorted as numbers, since as text "10" would come before "9".
    case SortRole:
        switch (column) {
        case TypeColumn:
        case NameColumn: return data(index, Qt::DisplayRole);
        case AddressColumn: return static_cast<uint>(row.address);
        case MacColumn: return macValue(row.mac);
        default: return hasPort ? QVariant(static_cast<uint>(port->second)) : QVariant();
        }
    default:
        return {};
    }
}

Qt::ItemFlags DiscoveredKinetPowerSupplies::flags(const QModelIndex& index) const
{
    const DiscoveredKinetPowerSupply* row = index.isValid() ? supplyAt(index.row()) : nullptr;
    // Supplies already in the project, or without any known port, can be seen but not selected.
    if (!row || row->inProject || row->ports.empty())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void DiscoveredKinetPowerSupplies::emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // An empty role list tells views that any role may have changed, which fits here as a count
    // can also alter a cell's background.
    emit dataChanged(topLeft, bottomRight, {});
}
