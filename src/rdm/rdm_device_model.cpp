/*
 * Keeps a table of the RDM devices reported on one universe and relates them to fixture types and
 * patched fixtures. addDevice adds or updates a row; fillRow looks up the linked fixture, the
 * names and the type match, and updateMismatch condenses the differences into flags that the
 * colours, tool tips and patch plan read. m_channels holds the footprints of the rows for finding
 * clashes and has to follow their addresses. Edits of address and personality go out through the
 * link, and a row takes them over only when the link reports the change.
 */
#include "rdm/rdm_device_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "fixture_library/fixture_library.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_point_data.h"
#include "pellin_core/log_message.h"
#include "rdm/rdm_personality.h"
#include "rdm/rdm_universe_comms_interface.h"

#include <QColor>

namespace {

// The channels of a DMX universe, and so the highest start address, as addresses count from 1.
constexpr std::uint16_t MaxAddress = 512;

// A device outside 1 to 512 has no usable address: it shows "-", takes no channels in m_channels,
// cannot clash and is left out of the patch plan.
bool hasStart(const Rdm::DeviceInfo& device)
{
    return device.startAddress >= 1 && device.startAddress <= MaxAddress;
}

QString flagsTextOf(std::uint16_t flags)
{
    QStringList parts;
    if (flags & Rdm::DeviceInfo::IsProxy)
        parts << RdmDeviceModel::tr("Proxy");
    if (flags & Rdm::DeviceInfo::HasSubDevices)
        parts << RdmDeviceModel::tr("Sub devices");
    if (flags & Rdm::DeviceInfo::BehindProxy)
        parts << RdmDeviceModel::tr("Proxied");
    return parts.join(QStringLiteral(", "));
}

// The single patch point of a model, or 256 when it has none or several.
std::uint64_t singleModeOf(const FixtureModel& model)
{
    const FixtureModel::PatchMap& map = model.getPatchMap();
    return map.size() == 1 ? map.front().first : NoPatchPoint;
}

} // namespace

RdmDeviceModel::RdmDeviceModel(const Rdm::UniverseKey& universe, const RdmDeviceModelContext& context,
                               NodeController& controller, QObject* parent)
    : QAbstractTableModel(parent), m_context(context), m_comms(std::make_shared<RdmUniverseCommsInterface>(controller))
{
    m_comms->setUniverseKey(universe);
    connect(m_comms.get(), &RdmUniverseCommsInterface::deviceStartAddressChanged, this,
            &RdmDeviceModel::onStartAddressChanged);
    connect(m_comms.get(), &RdmUniverseCommsInterface::devicePersonalityChanged, this,
            &RdmDeviceModel::onPersonalityChanged);
    // displayData asks the link for descriptions each time it is called and nothing is stored in
    // the rows, so an arriving text only needs its column to be drawn again. The same holds for
    // the model description below.
    connect(m_comms.get(), &RdmUniverseCommsInterface::devicePersonalityDescriptionChanged, this,
            [this] { columnChanged(PersonalityColumn); });
    connect(m_comms.get(), &RdmUniverseCommsInterface::deviceModelDescriptionChanged, this,
            [this] { columnChanged(ModelColumn); });
}

RdmDeviceModel::~RdmDeviceModel()
{
    // A device left identifying would go on after the table is gone, so it is switched off while
    // the link is still there.
    sendIdentify(false);
    disconnect(m_comms.get(), nullptr, this, nullptr);
}

void RdmDeviceModel::setNodeKey(const NodeKey& key)
{
    m_comms->setNodeKey(key);
}

// The personality is part of the key, so a type remembered for a device in one personality does
// not apply to the same model in another.
RdmKey RdmDeviceModel::typeKeyOf(const Rdm::DeviceInfo& device)
{
    RdmKey key;
    key.manufacturerId = device.device.manufacturer();
    key.modelId = device.deviceModel;
    key.personality = device.personality;
    return key;
}

RdmTypeMatch RdmDeviceModel::matchOf(const FixtureModelKey& key, bool automatic) const
{
    RdmTypeMatch match;
    match.key = key;
    match.automatic = automatic;
    // An invalid key is not looked up. Without a definition the match keeps the key but gets no
    // name, mode or footprint.
    if (const FixtureModel* definition = key.isValid() ? m_context.library.findDefinition(key) : nullptr) {
        match.typeName = definition->getSpec().displayName();
        match.mode = singleModeOf(*definition);
        // The footprint is read for a definite patch point only; a type with none or several keeps
        // the footprint a new match starts with.
        if (match.mode != NoPatchPoint)
            match.footprint = definition->getChannelCount(match.mode, true);
    }
    return match;
}

void RdmDeviceModel::readFixture(Row& row) const
{
    // Everything about the fixture is reset first, because each early return below has to leave a
    // row without traces of an earlier link.
    row.fixtureId = -1;
    row.fixtureModelKey = FixtureModelKey();
    row.fixtureTypeName.clear();
    row.fixtureName.clear();
    row.fixtureFootprint = 0;
    const std::uint32_t id = UsageTracker::getFixtureByRdmUid(row.info.device.toNumber());
    // fixtureId is signed and uses -1 for no fixture, so an id above 2147483647 does not fit and
    // counts as not linked.
    if (id > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return;
    const Archive::ConstObjectPtr<Fixture> fixture(id, m_context.database);
    if (!fixture)
        return;
    row.fixtureId = static_cast<std::int32_t>(id);
    const UserObjectId& user = fixture->getUserId();
    row.fixtureName = user.userName.isEmpty() ? tr("Fixture %1").arg(user.userNumber) : user.userName;
    const Archive::ConstObjectPtr<FixtureModel> model(fixture->getModelId(), m_context.database);
    // A fixture whose type cannot be found stays linked by id and name, with an empty type and a
    // footprint of 0.
    if (!model)
        return;
    row.fixtureModelKey = model->getSpec().key;
    row.fixtureTypeName = model->getSpec().displayName();
    const std::uint64_t mode = singleModeOf(*model);
    // Unlike matchOf, a type without a single patch point is measured over all its patch points
    // here, since the fixture occupies them together.
    row.fixtureFootprint = model->getChannelCount(mode == NoPatchPoint ? AllPatchPoints : mode, true);
}

// Computes the flags anew from the row, so it has to run after each change to the fixture, the
// match or the device footprint. A linked row is judged against its fixture, an unlinked one
// against its match. A device with footprint 12 linked to a fixture with 10 gets FootprintDiffers,
// whatever the footprint of its match.
void RdmDeviceModel::updateMismatch(Row& row)
{
    std::uint32_t flags = 0;
    if (row.fixtureId >= 0) {
        // Without a match there is no type to compare, so a linked device of unknown type is
        // judged by footprint alone.
        if (row.match.isPresent() && !(row.match.key == row.fixtureModelKey))
            flags |= TypeDiffers;
        if (row.fixtureFootprint != row.info.footprint)
            flags |= FootprintDiffers;
    } else {
        if (!row.match.isPresent())
            flags |= TypeUnknown;
        if (row.match.footprint != row.info.footprint)
            flags |= FootprintDiffers;
    }
    row.mismatch = flags;
}

void RdmDeviceModel::fillRow(Row& row) const
{
    readFixture(row);
    const RdmKey key = typeKeyOf(row.info);
    row.manufacturer = m_context.library.getManufacturerNameWithRdmKey(key);
    if (row.manufacturer.isEmpty())
        row.manufacturer =
            tr("Unknown (id: 0x%1)").arg(QString::number(row.info.device.manufacturer(), 16).rightJustified(4, u'0'));
    row.modelIdText = QStringLiteral("0x%1").arg(QString::number(row.info.deviceModel, 16).rightJustified(4, u'0'));
    row.flagsText = flagsTextOf(row.info.flags);
    const auto remembered = m_context.typeMemory.find(key);
    // A remembered choice goes before the library. It is not automatic, so the type stays
    // editable, whereas a type found in the library is automatic and flags locks it.
    if (remembered != m_context.typeMemory.end()) {
        row.match = matchOf(remembered->second, false);
    } else {
        const FixtureModelKey found = m_context.library.getFixtureModelSpecWithRdmKey(key).key;
        row.match = matchOf(found, found.isValid());
    }
    updateMismatch(row);
}

// Starts again from an empty map, so the channels a device has left do not stay occupied.
// Addresses count from 1 and channels from 0: address 1 with footprint 4 takes channels 0 to 3.
void RdmDeviceModel::rebuildChannels()
{
    m_channels.clear();
    for (const Row& row : m_rows) {
        if (hasStart(row.info))
            m_channels.addFootprint(row.info.startAddress - 1u, row.info.footprint);
    }
}

void RdmDeviceModel::addDevice(const Rdm::DeviceInfo& device)
{
    if (const std::optional<int> existing = rowOf(device.device)) {
        // The controller reports a device again (a second discovery, or a
        // repeated report): one row per device, brought up to date.
        Row& row = m_rows[static_cast<std::size_t>(*existing)];
        row.info = device;
        fillRow(row);
        rebuildChannels();
        // The row is repainted whole, then the address colour of all rows, since the new footprint
        // may cause or resolve clashes elsewhere.
        emit dataChanged(index(*existing, 0), index(*existing, ColumnCount - 1));
        columnChanged(StartAddressColumn, Qt::ForegroundRole);
        return;
    }
    // Only new devices meet the limit; one that already has a row is still updated when the table
    // is full.
    if (m_rows.size() >= static_cast<std::size_t>(MaxDevices)) {
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "RDM device %s dropped: the table is full",
                   device.device.toString().toUtf8().constData());
        return;
    }
    const int at = static_cast<int>(m_rows.size());
    // Qt wants the row added between beginInsertRows and endInsertRows. The channels are added
    // before the end as well, so a view that reads the new row at once already sees its clashes.
    beginInsertRows(QModelIndex(), at, at);
    Row row;
    row.info = device;
    fillRow(row);
    m_rows.push_back(row);
    if (hasStart(device))
        m_channels.addFootprint(device.startAddress - 1u, device.footprint);
    endInsertRows();
    // A new footprint may make earlier devices clash.
    columnChanged(StartAddressColumn, Qt::ForegroundRole);
}

void RdmDeviceModel::clear()
{
    // Sent before the rows go, since no cell would be left to switch the device off with.
    sendIdentify(false);
    beginResetModel();
    m_rows.clear();
    m_channels.clear();
    endResetModel();
}

// A linear search by device id. Rows are only appended or cleared together, so a row number stays
// valid until clear.
std::optional<int> RdmDeviceModel::rowOf(const Rdm::DeviceId& device) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].info.device == device)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

QModelIndex RdmDeviceModel::indexOf(const Rdm::DeviceId& device, int column) const
{
    const std::optional<int> row = rowOf(device);
    return row ? index(*row, column) : QModelIndex();
}

// Sends only when the state changes, so repeated calls put nothing on the link. Both requests go
// to m_identified, so it must still name the old device when switching off and already name the
// new one when switching on.
void RdmDeviceModel::sendIdentify(bool on)
{
    if (!on && m_identifyOn) {
        m_comms->identify(m_identified, false);
        m_identifyOn = false;
    } else if (on && !m_identifyOn) {
        m_comms->identify(m_identified, true);
        m_identifyOn = true;
    }
}

void RdmDeviceModel::setIdentifiedDevice(const std::optional<Rdm::DeviceId>& device)
{
    if (device && m_identifyOn && m_identified == *device)
        return;
    // At most one device identifies at a time. Going from device A to B sends off to A, stores B,
    // then sends on to B; an empty argument stops after the first step.
    sendIdentify(false);
    if (device) {
        m_identified = *device;
        sendIdentify(true);
    }
    columnChanged(IdentifyColumn);
}

std::optional<Rdm::DeviceId> RdmDeviceModel::identifiedDevice() const
{
    return m_identifyOn ? std::optional<Rdm::DeviceId>(m_identified) : std::nullopt;
}

// Looks up only the fixtures again, after a change to the patch for example, and keeps the type
// matches. The flags depend on both, so they are computed anew.
void RdmDeviceModel::refreshFixtures()
{
    for (Row& row : m_rows) {
        readFixture(row);
        updateMismatch(row);
    }
    columnChanged(FixtureColumn);
    columnChanged(TypeColumn);
}

bool RdmDeviceModel::hasProblems() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.mismatch != 0; });
}

std::uint32_t RdmDeviceModel::mismatchFlags(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].mismatch : 0;
}

void RdmDeviceModel::unlinkMismatchedFixtures()
{
    for (Row& row : m_rows) {
        // Only the row forgets its fixture here; a later readFixture looks the link up again. Once
        // unlinked, the row is judged by its type match, so it may still have flags afterwards.
        if (row.fixtureId >= 0 && (row.mismatch & (TypeDiffers | FootprintDiffers))) {
            row.fixtureId = -1;
            row.fixtureModelKey = FixtureModelKey();
            row.fixtureTypeName.clear();
            row.fixtureName.clear();
            row.fixtureFootprint = 0;
            updateMismatch(row);
        }
    }
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int RdmDeviceModel::countDifferentTypes(const RdmKey& key, const FixtureModelKey& type) const
{
    // Counts the rows that applyTypeToSimilar would give another type: unlinked, with the same
    // manufacturer, model and personality, and not of that type yet.
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [&](const Row& row) {
        return row.fixtureId < 0 && typeKeyOf(row.info) == key && !(row.match.key == type);
    }));
}

void RdmDeviceModel::applyTypeToSimilar(const RdmKey& key, const FixtureModelKey& type)
{
    for (Row& row : m_rows) {
        if (row.fixtureId < 0 && typeKeyOf(row.info) == key) {
            // Only the type changes; whether it was found automatically is kept, and with it
            // whether the cell can be edited. Linked rows are passed over because their fixture
            // determines the type shown.
            row.match = matchOf(type, row.match.automatic);
            updateMismatch(row);
        }
    }
    columnChanged(TypeColumn);
}

bool RdmDeviceModel::hasClash(const Rdm::DeviceInfo& device) const
{
    // hasStart comes first, since address 0 minus 1 would wrap around. If one device holds
    // addresses 1 to 10 and another starts at 10, they share channel 9 and both clash.
    return hasStart(device) && ChannelUsageMap::anySet(m_channels.clashes(), device.startAddress - 1u, device.footprint);
}

RdmPatchPlan RdmDeviceModel::buildPatchPlan() const
{
    RdmPatchPlan plan;
    for (const Row& row : m_rows) {
        // A device without an address in the universe cannot be patched where it is.
        if (row.mismatch != 0 || !hasStart(row.info))
            continue;
        // The plan counts channels from 0, so a device at address 101 starts at 100. A linked
        // fixture is moved there, while an unlinked device becomes a new fixture that carries the
        // device's UID.
        const std::uint32_t start = row.info.startAddress - 1u;
        if (row.fixtureId >= 0)
            plan.addReaddress(row.fixtureId, start, row.fixtureFootprint);
        else if (row.match.isPresent() && row.match.footprint == row.info.footprint
                 && row.match.mode != RdmTypeMatch::NoSingleMode)
            plan.addNewFixture(start, row.match.footprint, row.match.mode, row.match.key, row.info.device.toNumber());
    }
    return plan;
}

void RdmDeviceModel::columnChanged(int column, int role)
{
    // An empty table has no last row to name, so index(rowCount() - 1, column) would be invalid.
    if (m_rows.empty())
        return;
    // A negative role gives an empty list, which Qt reads as all roles changed.
    const QList<int> roles = role < 0 ? QList<int>() : QList<int>{role};
    emit dataChanged(index(0, column), index(rowCount() - 1, column), roles);
}

void RdmDeviceModel::onStartAddressChanged(const Rdm::DeviceId& uid, uint address)
{
    const std::optional<int> at = rowOf(uid);
    if (!at)
        return;
    // Limited before the cast to 16 bits, which would turn 65537 into the valid address 1.
    m_rows[static_cast<std::size_t>(*at)].info.startAddress = static_cast<std::uint16_t>(std::min<uint>(address, 0xFFFF));
    // The map has to be current before the signals go out, because views answer them by asking
    // hasClash. The colour is refreshed for all rows, the value for this one only.
    rebuildChannels();
    columnChanged(StartAddressColumn, Qt::ForegroundRole);
    const QModelIndex cell = index(*at, StartAddressColumn);
    emit dataChanged(cell, cell);
}

void RdmDeviceModel::onPersonalityChanged(const Rdm::DeviceId& uid, uint personality)
{
    const std::optional<int> at = rowOf(uid);
    if (!at)
        return;
    // Limited like the address: a cast of 256 to 8 bits would give 0.
    m_rows[static_cast<std::size_t>(*at)].info.personality = static_cast<std::uint8_t>(std::min<uint>(personality, 0xFF));
    const QModelIndex cell = index(*at, PersonalityColumn);
    emit dataChanged(cell, cell);
}

int RdmDeviceModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RdmDeviceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Several flags can be set at once and only the first is explained, the type before the footprint:
// an unknown type usually leaves no footprint worth comparing.
QString RdmDeviceModel::typeWarning(const Row& row) const
{
    if (row.mismatch & TypeUnknown)
        return tr("The device's type is unknown.");
    if (row.mismatch & TypeDiffers)
        return tr("The device's type doesn't match %1.").arg(row.fixtureName);
    if (row.mismatch & FootprintDiffers)
        return tr("The device's footprint doesn't match the footprint of %1.")
            .arg(row.fixtureId >= 0 ? row.fixtureName : row.match.typeName);
    return QString();
}

QVariant RdmDeviceModel::displayData(const Row& row, int column) const
{
    const Rdm::DeviceInfo& info = row.info;
    switch (column) {
    case IdentifyColumn:
        return m_identifyOn && m_identified == info.device ? tr("Yes") : QString();
    case DeviceColumn: {
        // Eight hexadecimal digits, with the sub-device appended if there is one: device 0x1a2b
        // shows as "00001a2b", its sub-device 3 as "00001a2b:3".
        QString text = QString::number(info.device.device(), 16).rightJustified(8, u'0');
        if (info.device.subDevice() != 0)
            text += QStringLiteral(":%1").arg(info.device.subDevice());
        return text;
    }
    case FixtureColumn:
        return row.fixtureName;
    case ManufacturerColumn:
        return row.manufacturer;
    case ModelColumn: {
        // Until the link has a description, the cell shows the model id in hexadecimal.
        const QString description = m_comms->modelDescription(Rdm::DeviceVariant::of(info));
        return description.isEmpty() ? row.modelIdText : description;
    }
    case PersonalityColumn:
        return m_comms->personalityDescription(Rdm::DeviceVariant::of(info), info.personality);
    case TypeColumn:
        if (row.fixtureId >= 0)
            return row.fixtureTypeName;
        return row.match.isPresent() ? row.match.typeName : tr("Unknown");
    case FootprintColumn:
        // A footprint larger than a universe is left blank here, though the edit and sort roles
        // still return the number.
        return info.footprint <= MaxAddress ? QVariant(uint(info.footprint)) : QVariant();
    case StartAddressColumn:
        return hasStart(info) ? QVariant(uint(info.startAddress)) : QVariant(QStringLiteral("-"));
    case FlagsColumn:
        return row.flagsText;
    default:
        return QVariant();
    }
}

QVariant RdmDeviceModel::editData(const Row& row, int column) const
{
    const Rdm::DeviceInfo& info = row.info;
    switch (column) {
    case IdentifyColumn:
        return m_identifyOn && m_identified == info.device;
    case PersonalityColumn: {
        RdmPersonality personality;
        personality.current = info.personality;
        personality.count = info.personalityCount;
        const Rdm::DeviceVariant variant = Rdm::DeviceVariant::of(info);
        // Personalities count from 1, so the description of personality n is at position n - 1 of
        // the list.
        for (unsigned i = 1; i <= info.personalityCount; ++i)
            personality.descriptions << m_comms->personalityDescription(variant, i);
        return QVariant::fromValue(personality);
    }
    case TypeColumn:
        return QVariant::fromValue(row.match);
    case FootprintColumn:
        return uint(info.footprint);
    case StartAddressColumn:
        return uint(info.startAddress);
    default:
        return QVariant();
    }
}

QVariant RdmDeviceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return QVariant();
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayData(row, column);
    case Qt::EditRole:
        return editData(row, column);
    case Qt::ToolTipRole:
        if (column == StartAddressColumn && hasClash(row.info))
            return tr("The device's address clashes with another discovered device.");
        if (column == TypeColumn && row.mismatch != 0)
            return typeWarning(row);
        return QVariant();
    case Qt::ForegroundRole:
        // The conditions match those of the tool tips above, so a red cell has an explanation.
        if ((column == StartAddressColumn && hasClash(row.info)) || (column == TypeColumn && row.mismatch != 0))
            return QColor(Qt::red);
        return QVariant();
    case DeviceInfoRole:
        return QVariant::fromValue(row.info);
    case FixtureIdRole:
        return row.fixtureId;
    // Numbers are returned as numbers, since as text 10 would sort before 9. The remaining columns
    // sort by what they display.
    case SortRole:
        switch (column) {
        case DeviceColumn:
            // The sub-device takes the low 16 bits, so sub-devices follow their own device: device
            // 1 with sub-device 2 gives 65538, and device 2 starts at 131072.
            return (qulonglong(row.info.device.device()) << 16) + row.info.device.subDevice();
        case PersonalityColumn:
            return uint(row.info.personality);
        case FootprintColumn:
            return uint(row.info.footprint);
        case StartAddressColumn:
            return uint(row.info.startAddress);
        case FlagsColumn:
            return uint(row.info.flags);
        default:
            return displayData(row, column);
        }
    case TypeMemoryKeyRole:
        return QVariant::fromValue(typeKeyOf(row.info));
    case TypeMatchRole:
        return QVariant::fromValue(row.match);
    default:
        return QVariant();
    }
}

bool RdmDeviceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Being enabled is enough to pass, because the identify column is not editable but is still
    // switched through setData. The cases that depend on the row test for editable themselves.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()
        || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsEnabled)))
        return false;
    Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case IdentifyColumn:
        if (value.metaType() != QMetaType::fromType<bool>())
            return false;
        // setIdentifiedDevice announces the change for the whole column, as the device identified
        // before may be in another row. False is returned whether or not anything was switched.
        setIdentifiedDevice(value.toBool() ? std::optional<Rdm::DeviceId>(row.info.device) : std::nullopt);
        return false;
    case PersonalityColumn: {
        if (!(flags(index) & Qt::ItemIsEditable) || !value.canConvert<RdmPersonality>()
            || value.metaType() != QMetaType::fromType<RdmPersonality>())
            return false;
        const RdmPersonality chosen = value.value<RdmPersonality>();
        if (chosen.current == row.info.personality || chosen.current < 1
            || chosen.current > row.info.personalityCount)
            return false;
        // The row is not changed here. It follows in onPersonalityChanged once the link reports
        // the new personality, so the cell shows the old one until then.
        return m_comms->setPersonality(row.info.device, chosen.current);
    }
    case TypeColumn: {
        if (!(flags(index) & Qt::ItemIsEditable))
            return false;
        FixtureModelKey key;
        if (value.metaType() == QMetaType::fromType<FixtureModelKey>())
            key = value.value<FixtureModelKey>();
        else if (value.metaType() == QMetaType::fromType<RdmTypeMatch>())
            key = value.value<RdmTypeMatch>().key;
        else
            return false;
        if (key == row.match.key)
            return false;
        row.match = matchOf(key, row.match.automatic);
        updateMismatch(row);
        // Remembered by manufacturer, model and personality, so fillRow can find the choice for
        // further devices of this kind. Rows already in the table are left to applyTypeToSimilar.
        m_context.typeMemory[typeKeyOf(row.info)] = key;
        emit dataChanged(index, index);
        return true;
    }
    case StartAddressColumn: {
        bool ok = false;
        const uint address = value.toUInt(&ok);
        if (!ok || address < 1 || address > MaxAddress || address == row.info.startAddress)
            return false;
        // The link takes the address counted from 0, so 1 is sent as 0 and 512 as 511. As with the
        // personality, the row waits for the report.
        return m_comms->setStartAddress(row.info.device, static_cast<std::uint16_t>(address - 1));
    }
    default:
        return false;
    }
}

QVariant RdmDeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case IdentifyColumn:
        return tr("Identify");
    case DeviceColumn:
        return tr("Device");
    case FixtureColumn:
        return tr("Fixture");
    case ManufacturerColumn:
        return tr("Manufacturer");
    case ModelColumn:
        return tr("Model");
    case PersonalityColumn:
        return tr("Personality");
    case TypeColumn:
        return tr("Type");
    case FootprintColumn:
        return tr("Footprint");
    case StartAddressColumn:
        return tr("Start Address");
    case FlagsColumn:
        return tr("Flags");
    default:
        return QVariant();
    }
}

Qt::ItemFlags RdmDeviceModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::ItemIsEnabled;
    // Enabled but not selectable or editable, so a click on it selects nothing and opens no
    // editor.
    if (index.column() == IdentifyColumn)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case PersonalityColumn:
        // With fewer than two personalities there is nothing to choose.
        if (row.info.personalityCount >= 2)
            result |= Qt::ItemIsEditable;
        break;
    case TypeColumn:
        // A linked fixture or the library already settles the type; only a device with neither is
        // left to the user.
        if (row.fixtureId < 0 && !row.match.automatic)
            result |= Qt::ItemIsEditable;
        break;
    case StartAddressColumn:
        result |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return result;
}
