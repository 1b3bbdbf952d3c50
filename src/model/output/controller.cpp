/*
 * Holds one controller's settings, units and model-specific block, and converts them to and from
 * the project archive. Reading follows the archive's version through many branches and hands data
 * that no longer has a place here to a legacy record, while writing knows one layout. The model
 * type steers nearly everything: it selects which part of the shared block is streamed, which
 * values a change of model takes along, and which accessors answer. Getters of settings that the
 * current model lacks give a neutral value and their setters do nothing. The type and capacity
 * must be read first, and the units before the model block.
 */
#include "model/output/controller.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/hardware.h"
#include "model/output/controller_screen_settings.h"
#include "model/output/controller_unit.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/gpio_input_config.h"
#include "model/output/serial_port_settings.h"

#include <QCoreApplication>

namespace {

// A linear search, which suits the short literal lists passed in. An empty list gives false.
bool isOneOf(std::uint8_t type, std::initializer_list<std::uint8_t> types)
{
    for (std::uint8_t t : types)
        if (t == type)
            return true;
    return false;
}

// Models with a refresh rate and an alternate address.
bool hasOutputSettings(std::uint8_t type)
{
    // Types 1 to 5, 7 and 10 are exactly the VLAN-tag models and the video models of the next
    // helpers taken together. The address accessors rely on that, because both groups have an
    // address and differ only in the switch that goes with it.
    return (type >= 1 && type <= 5) || type == 7 || type == 10;
}

// Models whose units carry VLAN tags; they also keep their digital inputs across a model change.
bool hasVlanTags(std::uint8_t type)
{
    return isOneOf(type, {1, 3, 7, 10});
}

bool isVideoModel(std::uint8_t type)
{
    // These models store the alternate address with a "disabled" switch, the reverse of the "use"
    // switch of the VLAN-tag models.
    return isOneOf(type, {2, 4, 5});
}

bool isLegacyTouchPanel(std::uint8_t type)
{
    return isOneOf(type, {6, 8, 9});
}

// Archives up to 111 and from 120 to 124 hold a 32-bit value after the alternate address.
bool hasDroppedAddressWord(quint16 v)
{
    // Two separate ranges: version 111 has the word, 115 does not, 122 has it again and 125 does
    // not. The callers must still consume the word, or every later field would be read four bytes
    // off.
    return v <= 111 || (v >= 120 && v <= 124);
}

// Archives from 153 to 185 hold the VLAN tag of unit 0 in the model block.
bool hasBlockVlanTag(quint16 v)
{
    // The range ends at 185 because from 186 loadUnits reads a tag with each unit. Reading it in
    // both places would shift the stream.
    return v >= 153 && v <= 185;
}

// Stands in for the screen settings of models without a screen. It is a static object because
// getScreenSettings returns a reference, which must outlive the call.
const ControllerScreenSettings& noScreen()
{
    static const ControllerScreenSettings none{0, 0, 0, 0, false, false};
    return none;
}

// Reads one value and returns it, which allows const locals and lets a caller consume an obsolete
// field by ignoring the result. The type argument fixes how the field is read, so it must match
// the stored width.
template <class T>
T read(Archive::InStream& in)
{
    T value{};
    in >> value;
    return value;
}

// The smallest stored unit: its index, tag, empty serial number and VLAN tag.
constexpr quint64 MinStoredUnitSize = 4 + 2 + 4 + 2;
// The smallest stored index-and-string entry.
constexpr quint64 MinStoredSerialEntrySize = 4 + 4;
// The smallest stored pass-through bus entry: key, tag, identity, protocol and universe.
constexpr quint64 MinStoredBusEntrySize = 4 + 2 + 2 + 4 + 4 + 1 + 2;
// The smallest stored video target: key, tag and the fixed fields.
constexpr quint64 MinStoredVideoTargetSize = 1 + 2 + 16 + 8 + 4 + 16 + 8 + 16;

} // namespace

// ---- ControllerUnit ----

void ControllerUnit::load(Archive::InStream& in)
{
    in >> serialNumber >> vlanTag;
}

// The field order must match load, since nothing in the stream names the fields.
void ControllerUnit::save(Archive::OutStream& out) const
{
    out << serialNumber << vlanTag;
}

// ---- load and save ----

void Controller::load(Archive::InStream& in)
{
    // Whatever was here before is gone; the object id stays.
    *this = Controller();

    // Each version test below describes the layout of that archive. Where a field is absent, the
    // default from the reset above stays unless a branch sets another value.
    const quint16 v = in.version;
    // The shared pointer must live until the end of load, because the raw pointer taken from it is
    // passed to the helpers. That pointer can be null, so the helpers read the old fields in any
    // case and test it only before storing them.
    const std::shared_ptr<LegacyOutputData> legacyRecord = LegacyOutputData::fromStream(in);
    LegacyOutputData* legacy = legacyRecord.get();
    const Archive::ObjectId id = LegacyCoreData::loadingObjectId(in);

    in >> m_modelType >> m_patchCapacity;
    // Needs m_modelType, which was read just before, to decide whether an old value belongs to a
    // touch panel.
    loadIdentity(in, legacy, id);
    loadUnits(in);

    // Old codes are widened to two bytes. Up to version 693 a stored 255 becomes 0xFFFF and a
    // stored 5 becomes 0x105; from 694 to 713 only the 0x100 bit is added, so 255 becomes 0x1FF.
    // Later archives hold the final value, and archives before 81 hold none.
    if (v >= 81) {
        quint32 code = 0;
        in >> code;
        if (v <= 693)
            code = code == 255 ? 0xFFFFu : (code | 0x100u);
        else if (v <= 713)
            code |= 0x100u;
        m_twoByteCode = code;
    }

    // The archive keeps parity as one byte. It goes through a local of that width here, and save
    // casts it back to the same width.
    quint8 parity = 0;
    in >> m_serialPort.baudRate >> m_serialPort.dataBits >> m_serialPort.stopBits >> parity;
    m_serialPort.parity = parity;
    in >> m_auxIdentifier;
    // The number of inputs is not stored, so the size of m_gpioInputs is part of the archive
    // layout.
    for (GpioInputConfig& input : m_gpioInputs)
        in >> input.type >> input.low >> input.high;

    // Must follow loadUnits: the block of some versions carries the VLAN tag of unit 0, and
    // loadUnits clears the units before it fills them.
    loadModelBlock(in, legacy, id);
    if (!(isOneOf(m_modelType, {4, 5}) && v < 62))
        loadPassThroughBuses(in, legacy, id);

    in >> m_artnetUnicastOnly;
    // These tests follow the order of the fields in the stream and not the order of the versions:
    // the poll switch needs 257 but stands before the two sync switches that need only 78. Sorting
    // the tests by version would misread the data.
    if (v >= 257)
        in >> m_artnetPollDisabled;
    if (v >= 78)
        in >> m_artnetSync >> m_kinetSync;
    if (v >= 302)
        in >> m_trailingWord;
}

// Reads the number and name of the controller in one of four layouts: the old pair below version
// 135, a 32-bit value and then the old pair from 135 to 299, that value and then a record from 300
// to 617, and the record alone from 618.
void Controller::loadIdentity(Archive::InStream& in, LegacyOutputData* legacy, Archive::ObjectId id)
{
    const quint16 v = in.version;
    auto readOldIdentity = [&] {
        const quint16 number = read<quint16>(in);
        const QString name = read<QString>(in);
        userId = UserObjectId(number, name);
    };
    if (v < 135) {
        readOldIdentity();
        return;
    }
    if (v <= 617) {
        // This word is in the stream for every model type, so it is read before the type is
        // tested. Only touch panels keep it, both in the block and in the legacy record.
        const quint32 value = read<quint32>(in);
        if (isLegacyTouchPanel(m_modelType)) {
            m_block.touchPanel.value = value;
            if (legacy)
                legacy->touchPanelSettings(id).value = value;
        }
        if (v < 300) {
            readOldIdentity();
            return;
        }
    }
    Archive::readRecord(in, userId);
}

// Fills m_units from one of three layouts: a single serial number up to version 137, serial
// numbers by index from 138 to 185, and full unit records with VLAN tags from 186.
void Controller::loadUnits(Archive::InStream& in)
{
    const quint16 v = in.version;
    m_units.clear();
    if (v <= 137) {
        // These archives know one serial number for the whole controller, which becomes that of
        // unit 0.
        unit(0).serialNumber = read<QString>(in);
    } else if (v <= 185) {
        // The serial numbers of the units, by index; they become the units.
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinStoredSerialEntrySize);
        for (quint32 i = 0; i < count; ++i) {
            const quint32 index = read<quint32>(in);
            unit(index).serialNumber = read<QString>(in);
        }
        in.endTag(Archive::TagMap);
    } else {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinStoredUnitSize);
        for (quint32 i = 0; i < count; ++i) {
            const quint32 index = read<quint32>(in);
            Archive::readRecord(in, unit(index));
        }
        in.endTag(Archive::TagMap);
    }
    // The stored map may be empty or lack index 0, but the rest of the class counts on unit 0
    // being there.
    ensureUnitZero();
}

// Reads the fields that belong to the model type already held in m_modelType. Each case mirrors
// the same case in saveModelBlock for the newest version, and the version tests add or skip what
// older archives had. A new field needs a version test here and a matching place in the save.
void Controller::loadModelBlock(Archive::InStream& in, LegacyOutputData* legacy, Archive::ObjectId id)
{
    const quint16 v = in.version;
    ModelBlock& b = m_block;

    switch (m_modelType) {
    case ModelKdr: {
        in >> b.dmxRefreshRate >> b.auxByte;
        if (v >= 104)
            in >> b.carriedWordA >> b.carriedWordB;
        in >> b.carriedFlagA;
        // Archives before 126 have no such flag and count as having it on. From 126 the stored
        // value replaces the true set here.
        b.carriedFlagB = true;
        if (v >= 126)
            in >> b.carriedFlagB;
        in >> b.useAlternateIp >> b.alternateIpAddress >> b.alternateSubnetMask;
        if (hasDroppedAddressWord(v))
            read<quint32>(in);
        // Versions 153 to 185 put the tag in the middle of the block. It goes to unit 0, which
        // loadUnits has already created.
        if (hasBlockVlanTag(v))
            unit(0).vlanTag = read<quint16>(in);
        in >> b.pairedControllerId;
        // Up to version 690 the input settings of two ports lie in the block. All five values are
        // read before any is stored, because the option comes last yet applies to both ports, and
        // because the bytes must be consumed even without a legacy record.
        if (v <= 690) {
            const quint8 protocol1 = read<quint8>(in);
            const quint16 universe1 = read<quint16>(in);
            const quint8 protocol2 = read<quint8>(in);
            const quint16 universe2 = read<quint16>(in);
            const quint16 option = read<quint16>(in);
            if (legacy) {
                EdmxPassThroughBus& port1 = legacy->passThroughBus(id, 1);
                port1.setInputProtocol(protocol1);
                port1.setInputUniverse(universe1);
                port1.setInputOption(option);
                EdmxPassThroughBus& port2 = legacy->passThroughBus(id, 2);
                port2.setInputProtocol(protocol2);
                port2.setInputUniverse(universe2);
                port2.setInputOption(option);
            }
        }
        in >> b.carriedKind >> b.carriedIndex;
        const quint8 selector = read<quint8>(in);
        // The meaning of 3 changed at version 766: a 3 from version 765 becomes 4, while a 3 from
        // version 766 stays 3. Other values pass unchanged.
        b.selectorValue = (selector == 3 && v < 766) ? 4 : selector;
        // Older archives do not hold the mirror switch, so it is derived from the capacity read at
        // the start of load: on when the capacity is exactly one universe, off otherwise.
        // setPatchCapacity applies the same link when the capacity is set to one universe.
        if (v >= 713)
            in >> b.dmxMirrored;
        else
            b.dmxMirrored = m_patchCapacity == ChannelsPerUniverse;
        break;
    }
    case ModelKdrX: {
        in >> b.dmxRefreshRate;
        // The second port counts as enabled unless the archive says otherwise. The switch is
        // stored from version 56 on, except in version 62, which lacks it; reading a byte there
        // would shift the rest of the block.
        b.serialPort2.enabled = true;
        if (v >= 56 && v != 62)
            in >> b.serialPort2.enabled;
        // The four port values are read into locals of the stored widths first, then assigned, so
        // the archive layout does not depend on the field types of the settings.
        const quint32 baud = read<quint32>(in);
        const quint8 dataBits = read<quint8>(in);
        const quint8 stopBits = read<quint8>(in);
        const quint8 parity = read<quint8>(in);
        b.serialPort2.baudRate = baud;
        b.serialPort2.dataBits = dataBits;
        b.serialPort2.stopBits = stopBits;
        b.serialPort2.parity = parity;
        in >> b.alternateIpAddress >> b.alternateSubnetMask;
        if (hasDroppedAddressWord(v))
            read<quint32>(in);
        in >> b.alternateIpDisabled >> b.videoMatrixId >> b.videoSetting1 >> b.videoSetting2 >> b.videoSetting3;
        // This setting stands between older fields, so its test must stay here. The fifth setting
        // comes after the carried kind and index for the same reason.
        if (v >= 134)
            in >> b.videoSetting4;
        in >> b.carriedKind >> b.carriedIndex;
        if (v >= 192)
            in >> b.videoSetting5;
        if (v >= 69)
            in >> b.customResolution >> b.videoWidth >> b.videoHeight;
        if (v >= 483)
            in >> b.videoSetting6 >> b.videoSetting7 >> b.videoSetting8;
        break;
    }
    case ModelWjx: {
        in >> b.dmxRefreshRate >> b.useAlternateIp >> b.alternateIpAddress >> b.alternateSubnetMask;
        if (hasDroppedAddressWord(v))
            read<quint32>(in);
        if (hasBlockVlanTag(v))
            unit(0).vlanTag = read<quint16>(in);
        in >> b.carriedKind >> b.carriedIndex;
        // This model has one port where the block above has two. Archives up to version 9 hold
        // nothing for it, so the legacy bus receives protocol 0, universe 0xFFFF and option 0.
        if (v <= 690) {
            quint8 protocol = 0;
            quint16 universe = 0xFFFF;
            quint16 option = 0;
            if (v > 9)
                in >> protocol >> universe >> option;
            if (legacy) {
                EdmxPassThroughBus& port1 = legacy->passThroughBus(id, 1);
                port1.setInputProtocol(protocol);
                port1.setInputUniverse(universe);
                port1.setInputOption(option);
            }
        }
        ControllerScreenSettings& screen = b.screen;
        in >> screen.brightness >> screen.inactiveBrightness >> screen.inactiveTimeout >> screen.offTimeout;
        // The two switches are stored as bytes, and any value other than 0 counts as on.
        screen.inactiveEnabled = read<quint8>(in) != 0;
        screen.offEnabled = read<quint8>(in) != 0;
        in >> b.ioFeaturesEnabled >> b.daliInterfaceId;
        // The carried words and flags come near the end of this block, whereas ModelKdr has them
        // near its start. The two cases cannot share one reading order.
        if (v >= 104)
            in >> b.carriedWordA >> b.carriedWordB;
        in >> b.carriedFlagA;
        // On by default as for ModelKdr, but here the flag is stored from version 129 and not from
        // 126.
        b.carriedFlagB = true;
        if (v >= 129)
            in >> b.carriedFlagB;
        in >> b.interfaceConfigurationId;
        break;
    }
    case ModelHmz:
    case ModelHmzPlus: {
        if (v >= 66) {
            in >> b.dmxRefreshRate >> b.alternateIpAddress >> b.alternateSubnetMask;
            if (hasDroppedAddressWord(v))
                read<quint32>(in);
            in >> b.alternateIpDisabled;
        } else {
            // Before version 66 these models had no address fields, so the address is set to
            // unused. One 32-bit value is still in the stream and is read only to get past it.
            b.dmxRefreshRate = 1;
            b.alternateIpAddress = 0;
            b.alternateSubnetMask = 0;
            read<quint32>(in);
            b.alternateIpDisabled = true;
        }
        if (v >= 124)
            in >> b.videoSwitch >> b.videoSetting1 >> b.videoSetting2 >> b.videoSetting3 >> b.videoSetting4;
        if (v >= 66)
            in >> b.carriedKind >> b.carriedIndex;
        if (v >= 192)
            in >> b.videoSetting5;
        if (v >= 582)
            in >> b.videoSetting6 >> b.videoSetting7 >> b.videoSetting8;
        in >> b.pictureContainerId;
        // Versions 62 to 171 end the block with a keyed list of video targets. They go to the
        // legacy record when there is one and are otherwise read and dropped, so that the stream
        // stands at the next field.
        if (v >= 62 && v <= 171) {
            in.beginTag(Archive::TagMap);
            const quint32 count = in.readCount(MinStoredVideoTargetSize);
            for (quint32 i = 0; i < count; ++i) {
                const quint8 key = read<quint8>(in);
                LegacyOutputData::ContentMask target;
                Archive::readRecord(in, target);
                if (legacy)
                    legacy->addVideoTarget(id, key, target);
            }
            in.endTag(Archive::TagMap);
        }
        break;
    }
    case ModelKvq:
    case ModelKwtz9:
        in >> b.dmxRefreshRate;
        // The mirror switch came with version 400, later than the words and flags of version 366,
        // yet it lies ahead of them in the stream.
        if (v >= 400)
            in >> b.dmxMirrored;
        in >> b.useAlternateIp >> b.alternateIpAddress >> b.alternateSubnetMask >> b.daliInterfaceId;
        if (v >= 366)
            in >> b.carriedWordA >> b.carriedWordB >> b.carriedFlagA >> b.carriedFlagB;
        break;
    case ModelGjf:
    case ModelGjf5:
    case ModelGjf8: {
        // The fields are read straight into the block through this reference. The legacy record
        // then gets a copy of the complete settings, replacing whatever loadIdentity put there.
        LegacyOutputData::TouchPanelSettings& panel = b.touchPanel;
        in >> panel.brightness >> panel.inactiveBrightness >> panel.inactiveTimeout >> panel.offTimeout
            >> panel.inactiveEnabled >> panel.offEnabled >> panel.value;
        if (legacy)
            legacy->touchPanelSettings(id) = panel;
        break;
    }
    // Other types have no block in the stream, and saveModelBlock writes none for them.
    default:
        break;
    }
}

// Brings in the pass-through buses by version: nothing is stored here up to 690, whole buses from
// 691 to 699, and a set of bus ids from 700. Only the last form ends up in m_passThroughBuses.
void Controller::loadPassThroughBuses(Archive::InStream& in, LegacyOutputData* legacy, Archive::ObjectId id)
{
    const quint16 v = in.version;
    if (v <= 690)
        return; // the per-port settings came with the model block
    if (v <= 699) {
        // Buses kept inside the controller, by key; left to the conversion of old archives.
        in.beginTag(Archive::TagMap);
        // Each entry is a key followed by a tagged bus. The tag is opened and closed by hand
        // around load, and the bus is read in full even if no legacy record takes it.
        const quint32 count = in.readCount(MinStoredBusEntrySize);
        for (quint32 i = 0; i < count; ++i) {
            const qint32 key = read<qint32>(in);
            EdmxPassThroughBus bus;
            in.beginTag(EdmxPassThroughBus::_getClassTag());
            bus.load(in);
            in.endTag(EdmxPassThroughBus::_getClassTag());
            if (legacy)
                legacy->passThroughBus(id, key) = bus;
        }
        in.endTag(Archive::TagMap);
        // Versions 691 to 696 have one more 16-bit value after the map. It is consumed so that the
        // network switches that follow in load are read from the right place.
        if (v <= 696)
            read<quint16>(in);
        return;
    }
    in >> m_passThroughBuses;
}

// Writes the newest layout without version tests, so the order must match the path that load,
// loadIdentity and loadUnits take for the highest versions. A field added here without its
// counterpart there makes every later field unreadable.
void Controller::save(Archive::OutStream& out) const
{
    out << m_modelType << m_patchCapacity;
    Archive::writeRecord(out, userId);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_units.size());
    // The count is written ahead of the entries, and each entry is the index and then a unit
    // record, as the last branch of loadUnits expects.
    for (const auto& [index, unit] : m_units) {
        out << index;
        Archive::writeRecord(out, unit);
    }
    out.endTag(Archive::TagMap);

    out << m_twoByteCode;
    out << m_serialPort.baudRate << m_serialPort.dataBits << m_serialPort.stopBits
        << static_cast<quint8>(m_serialPort.parity);
    out << m_auxIdentifier;
    for (const GpioInputConfig& input : m_gpioInputs)
        out << input.type << input.low << input.high;

    saveModelBlock(out);

    // These are ids of bus objects and not the buses themselves, which are kept in an array of
    // their own.
    out << m_passThroughBuses;
    out << m_artnetUnicastOnly << m_artnetPollDisabled << m_artnetSync << m_kinetSync;
    out << m_trailingWord;
}

// Writes just the fields of the current model. Values that other models would use may sit in the
// same block, but they are not saved.
void Controller::saveModelBlock(Archive::OutStream& out) const
{
    const ModelBlock& b = m_block;
    switch (m_modelType) {
    case ModelKdr:
        // The selector is stored as one byte, so only values from 0 to 255 come back unchanged;
        // 256 would be read as 0.
        out << b.dmxRefreshRate << b.auxByte << b.carriedWordA << b.carriedWordB << b.carriedFlagA << b.carriedFlagB
            << b.useAlternateIp << b.alternateIpAddress << b.alternateSubnetMask << b.pairedControllerId
            << b.carriedKind << b.carriedIndex << static_cast<quint8>(b.selectorValue) << b.dmxMirrored;
        break;
    case ModelKdrX:
        out << b.dmxRefreshRate << b.serialPort2.enabled << b.serialPort2.baudRate << b.serialPort2.dataBits
            << b.serialPort2.stopBits << static_cast<quint8>(b.serialPort2.parity) << b.alternateIpAddress
            << b.alternateSubnetMask << b.alternateIpDisabled << b.videoMatrixId << b.videoSetting1
            << b.videoSetting2 << b.videoSetting3 << b.videoSetting4 << b.carriedKind << b.carriedIndex
            << b.videoSetting5 << b.customResolution << b.videoWidth << b.videoHeight << b.videoSetting6
            << b.videoSetting7 << b.videoSetting8;
        break;
    case ModelWjx:
        // The screen switches are cast to bytes because load reads them as bytes and compares them
        // with 0.
        out << b.dmxRefreshRate << b.useAlternateIp << b.alternateIpAddress << b.alternateSubnetMask
            << b.carriedKind << b.carriedIndex << b.screen.brightness << b.screen.inactiveBrightness
            << b.screen.inactiveTimeout << b.screen.offTimeout << static_cast<quint8>(b.screen.inactiveEnabled)
            << static_cast<quint8>(b.screen.offEnabled) << b.ioFeaturesEnabled << b.daliInterfaceId
            << b.carriedWordA << b.carriedWordB << b.carriedFlagA << b.carriedFlagB << b.interfaceConfigurationId;
        break;
    case ModelHmz:
    case ModelHmzPlus:
        out << b.dmxRefreshRate << b.alternateIpAddress << b.alternateSubnetMask << b.alternateIpDisabled
            << b.videoSwitch << b.videoSetting1 << b.videoSetting2 << b.videoSetting3 << b.videoSetting4
            << b.carriedKind << b.carriedIndex << b.videoSetting5 << b.videoSetting6 << b.videoSetting7
            << b.videoSetting8 << b.pictureContainerId;
        break;
    case ModelKvq:
    case ModelKwtz9:
        out << b.dmxRefreshRate << b.dmxMirrored << b.useAlternateIp << b.alternateIpAddress
            << b.alternateSubnetMask << b.daliInterfaceId << b.carriedWordA << b.carriedWordB << b.carriedFlagA
            << b.carriedFlagB;
        break;
    case ModelGjf:
    case ModelGjf5:
    case ModelGjf8:
        // What the load of these types reads, so that a saved project opens again.
        out << b.touchPanel.brightness << b.touchPanel.inactiveBrightness << b.touchPanel.inactiveTimeout
            << b.touchPanel.offTimeout << b.touchPanel.inactiveEnabled << b.touchPanel.offEnabled
            << b.touchPanel.value;
        break;
    default:
        break;
    }
}

std::unique_ptr<Archive::ObjectBase> Controller::clone() const
{
    return std::make_unique<Controller>(*this);
}

// ---- display name ----

QString Controller::getDisplayName(std::uint32_t controllerId, bool withNumber, int modelForm, bool* outUsedDefault,
                                   Archive::DatabaseId databaseId)
{
    // The id that stands for no controller gives an empty text before the database is touched. An
    // id that cannot be found gives the same result.
    if (controllerId == NoId)
        return QString();
    Archive::ConstObjectPtr<Controller> controller;
    try {
        controller = Archive::get(_getArrayId(), controllerId, databaseId);
    } catch (const Archive::archive_exception&) {
        return QString(); // no such database or array
    }
    if (!controller)
        return QString();

    // The name comes first and the number and model are added around it. Number 3 without a name,
    // asked for with its number, gives "3: Controller 3" and then the model name in brackets.
    QString text = controller->getUserName();
    const bool usedDefault = text.isEmpty();
    if (usedDefault)
        text = QCoreApplication::translate("Controller", "Controller") + QLatin1Char(' ')
               + QString::number(controller->getUserNumber());
    // Written only once a controller was found. On the early returns the caller's variable keeps
    // its value, so it should be initialised before the call.
    if (outUsedDefault)
        *outUsedDefault = usedDefault;
    if (withNumber)
        text = QString::number(controller->getUserNumber()) + QStringLiteral(": ") + text;
    // The value 6 means no model name at all. Other values are passed on, cut to one byte, to
    // choose the form of the hardware name.
    if (modelForm != 6)
        text += QStringLiteral(" (")
                + Hardware::hardwareTypeName(controller->getModelType(), static_cast<std::uint8_t>(modelForm))
                + QLatin1Char(')');
    return text;
}

// ---- units ----

void Controller::ensureUnitZero()
{
    // try_emplace leaves an existing unit 0 as it is, so this may be called at any time without
    // losing its serial number or tag.
    m_units.try_emplace(0);
}

QString Controller::getSerialNumber(std::uint32_t index) const
{
    // Looks the unit up without creating it, so asking for an unknown index gives an empty text
    // and leaves the units unchanged.
    const auto found = m_units.find(index);
    return found == m_units.end() ? QString() : found->second.serialNumber;
}

std::map<std::uint32_t, QString> Controller::getSerialNumbers() const
{
    std::map<std::uint32_t, QString> numbers;
    for (const auto& [index, unit] : m_units)
        numbers.emplace(index, unit.serialNumber);
    return numbers;
}

void Controller::setSerialNumber(std::uint32_t index, const QString& serialNumber)
{
    unit(index).serialNumber = serialNumber;
}

// Updates the units that exist and adds none. With units 0 and 1 and a map holding 1 and 2, unit 0
// loses its serial number, unit 1 gets the new one, and the entry for 2 is ignored.
void Controller::assignSerialNumbers(const std::map<std::uint32_t, QString>& serialNumbers)
{
    for (auto& [index, unit] : m_units) {
        const auto found = serialNumbers.find(index);
        unit.serialNumber = found == serialNumbers.end() ? QString() : found->second;
    }
}

void Controller::removeUnit(std::uint32_t index)
{
    // Unit 0 must stay, so removing it only clears its serial number and keeps its VLAN tag. Other
    // units are erased whole.
    if (index == 0)
        unit(0).serialNumber.clear();
    else
        m_units.erase(index);
}

void Controller::resetUnits()
{
    m_units.clear();
    ensureUnitZero();
}

// Finds a unit of this controller only when the model type matches as well. An empty serial number
// is not special: it matches a unit that has none yet.
std::uint32_t Controller::findUnitBySerialNumber(std::uint8_t modelType, const QString& serialNumber) const
{
    if (modelType != m_modelType)
        return NoId;
    for (const auto& [index, unit] : m_units)
        if (unit.serialNumber == serialNumber)
            return index;
    return NoId;
}

std::uint16_t Controller::getVlanTag(std::uint32_t index) const
{
    // Models without tags answer 0 whatever the units hold. A missing unit also gives 0 and is not
    // created.
    if (!hasVlanTags(m_modelType))
        return 0;
    const auto found = m_units.find(index);
    return found == m_units.end() ? 0 : found->second.vlanTag;
}

void Controller::setVlanTag(std::uint32_t index, std::uint16_t tag)
{
    if (hasVlanTags(m_modelType))
        unit(index).vlanTag = tag;
}

// ---- model and capacity ----

void Controller::setModelType(std::uint8_t modelType)
{
    // Setting the same type again returns before anything is reset, so the block, the inputs and
    // the capacity survive.
    const std::uint8_t oldType = m_modelType;
    if (modelType == oldType)
        return;
    m_modelType = modelType;

    // What the old block hands on to the new one.
    struct Carried
    {
        bool useAlternateIp = false;
        std::uint32_t address = 0;
        std::uint32_t mask = 0;
        std::uint16_t wordA = 0;
        std::uint16_t wordB = 0;
        bool flagA = false;
        bool flagB = false;
        std::uint8_t kind = 0;
        std::uint16_t index = 0xFFFF;
    } carried;
    // This is a reference to the live block, not a copy. Whatever should survive has to be in
    // carried before the switch below assigns a new block.
    const ModelBlock& old = m_block;
    if (isOneOf(oldType, {1, 3, 7, 10})) {
        carried.useAlternateIp = old.useAlternateIp;
        carried.address = old.alternateIpAddress;
        carried.mask = old.alternateSubnetMask;
        carried.wordA = old.carriedWordA;
        carried.wordB = old.carriedWordB;
        carried.flagA = old.carriedFlagA;
        carried.flagB = old.carriedFlagB;
        // Types 7 and 10 have no carried kind or index, so the neutral pair of 0 and 0xFFFF stays
        // for them.
        if (oldType == 1 || oldType == 3) {
            carried.kind = old.carriedKind;
            carried.index = old.carriedIndex;
        }
    } else if (oldType == 2) {
        // Type 2 stores the reverse switch, which is turned into the "use" form here. An address
        // that was disabled is dropped: with the switch set, address and mask are carried as 0.
        carried.useAlternateIp = !old.alternateIpDisabled;
        carried.address = old.alternateIpDisabled ? 0 : old.alternateIpAddress;
        carried.mask = old.alternateIpDisabled ? 0 : old.alternateSubnetMask;
        carried.kind = old.carriedKind;
        carried.index = old.carriedIndex;
    }

    // Decided by the old model and not the new one: coming from a model outside the VLAN-tag
    // group, every input returns to the same start values.
    if (!hasVlanTags(oldType))
        for (GpioInputConfig& input : m_gpioInputs)
            input = GpioInputConfig{2, 0, 50};

    // The three helpers write what was carried into a fresh block. Each case calls those that suit
    // the new model, so anything not mentioned gets the block's default.
    auto carryOutputSettings = [&](ModelBlock& b) {
        b.useAlternateIp = carried.useAlternateIp;
        b.alternateIpAddress = carried.address;
        b.alternateSubnetMask = carried.mask;
    };
    // The address of a video model is kept only while it is used.
    auto carryVideoAddress = [&](ModelBlock& b) {
        b.alternateIpAddress = carried.useAlternateIp ? carried.address : 0;
        b.alternateSubnetMask = carried.useAlternateIp ? carried.mask : 0;
        b.alternateIpDisabled = !carried.useAlternateIp;
    };
    auto carryWords = [&](ModelBlock& b) {
        b.carriedWordA = carried.wordA;
        b.carriedWordB = carried.wordB;
        b.carriedFlagA = carried.flagA;
        b.carriedFlagB = carried.flagB;
    };

    // As an example, a change from type 2 with its address in use to ModelKdr keeps the address,
    // mask, kind and index and turns the "use" switch on. The words and flags start at zero and
    // the capacity becomes 1024.
    switch (modelType) {
    case ModelKdr: {
        ModelBlock b;
        carryWords(b);
        carryOutputSettings(b);
        b.carriedKind = carried.kind;
        b.carriedIndex = carried.index;
        m_block = b;
        m_patchCapacity = 1024;
        break;
    }
    case ModelKdrX: {
        ModelBlock b;
        carryVideoAddress(b);
        b.carriedKind = carried.kind;
        b.carriedIndex = carried.index;
        m_block = b;
        m_patchCapacity = 10240;
        break;
    }
    case ModelWjx: {
        ModelBlock b;
        carryOutputSettings(b);
        // Kind 1 is not taken over by this model. It is replaced by the neutral pair, and the
        // index goes with it because it has no meaning without its kind.
        if (carried.kind == 1) {
            b.carriedKind = 0;
            b.carriedIndex = 0xFFFF;
        } else {
            b.carriedKind = carried.kind;
            b.carriedIndex = carried.index;
        }
        carryWords(b);
        m_block = b;
        m_patchCapacity = 512;
        break;
    }
    case ModelHmz:
    case ModelHmzPlus:
        // Between types 4 and 5 the block stays, so the video settings and the picture container
        // survive. Going from 5 to 4 clears the last three settings, while going from 4 to 5
        // changes nothing in it.
        if (oldType == 5) {
            m_block.videoSetting6 = 0;
            m_block.videoSetting7 = 0;
            m_block.videoSetting8 = 0;
        } else if (oldType != 4) {
            ModelBlock b;
            carryVideoAddress(b);
            b.carriedKind = carried.kind;
            b.carriedIndex = carried.index;
            m_block = b;
        }
        break;
    case ModelKvq:
    case ModelKwtz9:
        // Types 7 and 10 share one block layout, so a change between them keeps every setting.
        if (oldType != 7 && oldType != 10) {
            ModelBlock b;
            carryOutputSettings(b);
            carryWords(b);
            m_block = b;
            m_patchCapacity = 512;
        }
        break;
    // The remaining types, touch panels among them, start from an empty block. Nothing is handed
    // over, even between two touch panels.
    default:
        m_block = ModelBlock();
        break;
    }

    // Units are saved with their tags whatever the model is. Clearing the tags here keeps an old
    // one from coming back when the controller later returns to a model that uses them; the serial
    // numbers stay.
    if (hasVlanTags(oldType) && !hasVlanTags(modelType))
        for (auto& [index, unit] : m_units)
            unit.vlanTag = 0;
}

// Stores the number as given, without checking it against the choices or the maximum. Setting a
// ModelKdr to exactly one universe also switches mirroring on, even if it had been switched off
// before.
void Controller::setPatchCapacity(std::uint32_t channels)
{
    m_patchCapacity = channels;
    if (channels == ChannelsPerUniverse && m_modelType == ModelKdr)
        m_block.dmxMirrored = true;
}

std::uint32_t Controller::getDefaultPatchCapacity(std::uint8_t modelType)
{
    switch (modelType) {
    case ModelKdr:
        return 1024;
    case ModelKdrX:
        return 10240;
    case ModelWjx:
        return 512;
    case ModelHmz:
    case ModelHmzPlus:
        return 256000;
    default:
        return 0;
    }
}

std::uint32_t Controller::getMaximumPatchCapacity(std::uint8_t modelType)
{
    switch (modelType) {
    case ModelKdr:
        return 2048;
    case ModelKdrX:
    case ModelHmz:
    case ModelHmzPlus:
        // The choices count universes, so the largest one is multiplied to get channels. This
        // relies on the lists being in ascending order and not empty, which holds for the three
        // types handled here.
        return getPatchCapacityChoices(modelType).back() * ChannelsPerUniverse;
    case ModelWjx:
        return 512;
    default:
        return 0;
    }
}

// Gives the selectable capacities in universes, not channels. The lists are static, so the
// returned reference stays valid, and a model without choices gets an empty list.
const std::vector<std::uint32_t>& Controller::getPatchCapacityChoices(std::uint8_t modelType)
{
    static const std::vector<std::uint32_t> none;
    static const std::vector<std::uint32_t> type2{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    static const std::vector<std::uint32_t> type4{50, 100, 250, 500, 1000, 1500};
    static const std::vector<std::uint32_t> type5{50, 100, 250, 500, 1000, 1500, 3000};
    switch (modelType) {
    case ModelKdrX:
        return type2;
    case ModelHmz:
        return type4;
    case ModelHmzPlus:
        return type5;
    default:
        return none;
    }
}

std::uint32_t Controller::getMaxRemoteDevices(std::uint8_t modelType)
{
    switch (modelType) {
    case ModelKdr:
    case ModelWjx:
        return 64;
    case ModelKdrX:
    case ModelHmz:
    case ModelHmzPlus:
        return 100;
    default:
        return 0;
    }
}

std::uint32_t Controller::getMaxDaliInterfaces(std::uint8_t modelType, std::uint32_t patchCapacity)
{
    switch (modelType) {
    case ModelKdr:
        // Only this model depends on the capacity: 2048 gives 64, 1024 gives 32 and any other
        // value gives 16.
        return patchCapacity == 2048 ? 64 : patchCapacity == 1024 ? 32 : 16;
    case ModelKdrX:
    case ModelHmz:
    case ModelHmzPlus:
        return 100;
    case ModelWjx:
        return 16;
    default:
        return 0;
    }
}

QSize Controller::getTouchScreenSize() const
{
    return Hardware::touchScreenSize(m_modelType);
}

// Gives an even number of universes, two for every full 512 channels, up to 200. 1000 channels
// give 1000 / 256 = 3, and clearing the lowest bit leaves 2; 511 channels give 0.
std::uint32_t Controller::getDoubledUniverseCount(std::uint32_t channels)
{
    if (channels >= 51200)
        return 200;
    return (channels / 256) & ~1u;
}

// The question has a direction. A controller without a model accepts any type, but one that has a
// model refuses NoModel. The two Hmz types form a closed group that the first three models do not
// mix with.
bool Controller::isCompatibleModelType(std::uint8_t modelType) const
{
    if (m_modelType == NoModel)
        return true;
    if (modelType == NoModel)
        return false;
    switch (m_modelType) {
    case ModelKdr:
    case ModelKdrX:
    case ModelWjx:
        return modelType != ModelHmz && modelType != ModelHmzPlus;
    case ModelHmz:
    case ModelHmzPlus:
        return modelType == ModelHmz || modelType == ModelHmzPlus;
    case ModelKvq:
        return modelType == ModelKwtz9;
    default:
        return false;
    }
}

// Scans the controllers of the current database and stops at the first match. Without a database
// or a controller array the exception is caught and the answer is false.
bool Controller::projectHasHmzController()
{
    try {
        Archive::ArrayIterator controllers = Archive::getIterator(_getArrayId());
        while (controllers.next()) {
            const Archive::ConstObjectPtr<Controller> controller = controllers.getAs<Controller>();
            if (controller && isOneOf(controller->getModelType(), {4, 5}))
                return true;
        }
    } catch (const Archive::archive_exception&) {
        // no database open, or it has no controller array
    }
    return false;
}

// ---- model block ----

DmxRefreshRate Controller::getDmxOutputMode() const
{
    // The type test comes first because the block can hold a rate that has no meaning for the
    // current model. Such models report None, and the setter ignores them.
    return hasOutputSettings(m_modelType) ? static_cast<DmxRefreshRate>(m_block.dmxRefreshRate) : DmxRefreshRate::None;
}

void Controller::setDmxOutputMode(DmxRefreshRate rate)
{
    if (hasOutputSettings(m_modelType))
        m_block.dmxRefreshRate = static_cast<std::uint8_t>(rate);
}

// Serves the models with a "use" switch. Video models always give false here, so for them
// getAlternateIpDisabled has to be asked.
bool Controller::getUseAlternateIp() const
{
    return hasVlanTags(m_modelType) && m_block.useAlternateIp;
}

void Controller::setUseAlternateIp(bool use)
{
    if (hasVlanTags(m_modelType))
        m_block.useAlternateIp = use;
}

// The counterpart for video models, with the opposite sense. For other models false only means
// that there is no such switch, not that an alternate address is in use.
bool Controller::getAlternateIpDisabled() const
{
    return isVideoModel(m_modelType) && m_block.alternateIpDisabled;
}

void Controller::setAlternateIpDisabled(bool disabled)
{
    if (isVideoModel(m_modelType))
        m_block.alternateIpDisabled = disabled;
}

// Returns the stored address whether or not the model's switch is on, so callers must look at the
// switch that fits the model as well.
std::uint32_t Controller::getAlternateIpAddress() const
{
    return hasOutputSettings(m_modelType) ? m_block.alternateIpAddress : 0;
}

void Controller::setAlternateIpAddress(std::uint32_t address)
{
    if (hasOutputSettings(m_modelType))
        m_block.alternateIpAddress = address;
}

std::uint32_t Controller::getAlternateSubnetMask() const
{
    return hasOutputSettings(m_modelType) ? m_block.alternateSubnetMask : 0;
}

void Controller::setAlternateSubnetMask(std::uint32_t mask)
{
    if (hasOutputSettings(m_modelType))
        m_block.alternateSubnetMask = mask;
}

namespace {

// Mirroring belongs to model type 1 only while its capacity is one universe, and to types 7 and 10.
bool servesMirroring(std::uint8_t type, std::uint32_t capacity)
{
    return (type == 1 && capacity == Controller::ChannelsPerUniverse) || type == 7 || type == 10;
}

} // namespace

bool Controller::getDmxMirrored() const
{
    // The flag in the block is hidden, not cleared, when the capacity or model no longer allows
    // mirroring.
    return servesMirroring(m_modelType, m_patchCapacity) && m_block.dmxMirrored;
}

bool Controller::offersDmxMirroring() const
{
    return servesMirroring(m_modelType, m_patchCapacity);
}

void Controller::setDmxMirrored(bool mirrored)
{
    if (servesMirroring(m_modelType, m_patchCapacity))
        m_block.dmxMirrored = mirrored;
}

std::uint8_t Controller::getAuxByte() const
{
    return m_modelType == ModelKdr ? m_block.auxByte : 0;
}

void Controller::setAuxByte(std::uint8_t value)
{
    if (m_modelType == ModelKdr)
        m_block.auxByte = value;
}

std::int32_t Controller::getSelectorValue() const
{
    // The setter takes a 32-bit value, but the archive keeps one byte of it.
    return m_modelType == ModelKdr ? m_block.selectorValue : 0;
}

void Controller::setSelectorValue(std::int32_t value)
{
    if (m_modelType == ModelKdr)
        m_block.selectorValue = value;
}

std::uint32_t Controller::getPairedControllerId() const
{
    return m_modelType == ModelKdr ? m_block.pairedControllerId : NoId;
}

void Controller::setPairedControllerId(std::uint32_t controllerId)
{
    if (m_modelType == ModelKdr)
        m_block.pairedControllerId = controllerId;
}

namespace {

// Type 10 streams the carried words and flags but does not answer them.
bool servesCarriedWords(std::uint8_t type)
{
    return type == 1 || type == 3 || type == 7;
}

// Types 7 and 10 are left out: setModelType does not take the kind and index from them, and their
// block does not store these.
bool servesCarriedKind(std::uint8_t type)
{
    return type >= 1 && type <= 5;
}

} // namespace

std::uint16_t Controller::getCarriedWordA() const
{
    // The word itself is also stored for type 10 and handed on by setModelType, but it cannot be
    // read or changed through these accessors there.
    return servesCarriedWords(m_modelType) ? m_block.carriedWordA : 0;
}

void Controller::setCarriedWordA(std::uint16_t value)
{
    if (servesCarriedWords(m_modelType))
        m_block.carriedWordA = value;
}

std::uint16_t Controller::getCarriedWordB() const
{
    return servesCarriedWords(m_modelType) ? m_block.carriedWordB : 0;
}

void Controller::setCarriedWordB(std::uint16_t value)
{
    if (servesCarriedWords(m_modelType))
        m_block.carriedWordB = value;
}

bool Controller::getCarriedFlagA() const
{
    return servesCarriedWords(m_modelType) && m_block.carriedFlagA;
}

void Controller::setCarriedFlagA(bool value)
{
    if (servesCarriedWords(m_modelType))
        m_block.carriedFlagA = value;
}

bool Controller::getCarriedFlagB() const
{
    return servesCarriedWords(m_modelType) && m_block.carriedFlagB;
}

void Controller::setCarriedFlagB(bool value)
{
    if (servesCarriedWords(m_modelType))
        m_block.carriedFlagB = value;
}

std::uint8_t Controller::getCarriedKind() const
{
    return servesCarriedKind(m_modelType) ? m_block.carriedKind : 0;
}

void Controller::setCarriedKind(std::uint8_t kind)
{
    if (servesCarriedKind(m_modelType))
        m_block.carriedKind = kind;
}

std::uint16_t Controller::getCarriedIndex() const
{
    // Other models answer 0 here, not the 0xFFFF that setModelType uses for no index. Check the
    // kind before treating the result as an index.
    return servesCarriedKind(m_modelType) ? m_block.carriedIndex : 0;
}

void Controller::setCarriedIndex(std::uint16_t index)
{
    if (servesCarriedKind(m_modelType))
        m_block.carriedIndex = index;
}

std::uint32_t Controller::getVideoMatrixId() const
{
    return m_modelType == ModelKdrX ? m_block.videoMatrixId : NoId;
}

void Controller::setVideoMatrixId(std::uint32_t matrixId)
{
    if (m_modelType == ModelKdrX)
        m_block.videoMatrixId = matrixId;
}

std::uint32_t Controller::getPictureContainerId() const
{
    return isOneOf(m_modelType, {4, 5}) ? m_block.pictureContainerId : NoId;
}

void Controller::setPictureContainerId(std::uint32_t containerId)
{
    if (isOneOf(m_modelType, {4, 5}))
        m_block.pictureContainerId = containerId;
}

bool Controller::getVideoSwitch() const
{
    return isOneOf(m_modelType, {4, 5}) && m_block.videoSwitch;
}

void Controller::setVideoSwitch(bool value)
{
    if (isOneOf(m_modelType, {4, 5}))
        m_block.videoSwitch = value;
}

// Creates a getter and a setter for one numbered video setting. The number is pasted into both the
// method name and the block field, so the two must share it; otherModels is the answer for models
// without video.
#define VIDEO_SETTING(n, Type, otherModels)                                                                  \
    Type Controller::getVideoSetting##n() const                                                              \
    {                                                                                                        \
        return isVideoModel(m_modelType) ? m_block.videoSetting##n : Type(otherModels);                      \
    }                                                                                                        \
    void Controller::setVideoSetting##n(Type value)                                                          \
    {                                                                                                        \
        if (isVideoModel(m_modelType))                                                                       \
            m_block.videoSetting##n = value;                                                                 \
    }

// The third setting answers 1 on models without video, and the others answer 0. The types must
// agree with the fields, because the streamed width follows from the field type.
VIDEO_SETTING(1, std::int32_t, 0)
VIDEO_SETTING(2, std::int32_t, 0)
VIDEO_SETTING(3, std::uint16_t, 1)
VIDEO_SETTING(4, std::uint8_t, 0)
VIDEO_SETTING(5, std::uint8_t, 0)
VIDEO_SETTING(6, std::uint8_t, 0)
VIDEO_SETTING(7, std::uint8_t, 0)
VIDEO_SETTING(8, std::uint8_t, 0)

#undef VIDEO_SETTING

const ControllerScreenSettings& Controller::getScreenSettings() const
{
    // Returns a reference into the block for ModelWjx, so the values seen through it change with
    // the setters and with setModelType. Other models get the shared object with everything zero
    // and off.
    return m_modelType == ModelWjx ? m_block.screen : noScreen();
}

// The getters go through getScreenSettings and so inherit its zero values for other models. The
// setters test the model themselves, because the shared object must not be written.
#define SCREEN_SETTING(Name, field, Type)                                                                              \
    Type Controller::getScreen##Name() const                                                                           \
    {                                                                                                                  \
        return getScreenSettings().field;                                                                              \
    }                                                                                                                  \
    void Controller::setScreen##Name(Type value)                                                                       \
    {                                                                                                                  \
        if (m_modelType == ModelWjx)                                                                                   \
            m_block.screen.field = value;                                                                              \
    }

SCREEN_SETTING(Brightness, brightness, std::uint8_t)
SCREEN_SETTING(InactiveBrightness, inactiveBrightness, std::uint8_t)
SCREEN_SETTING(InactiveTimeout, inactiveTimeout, std::uint32_t)
SCREEN_SETTING(OffTimeout, offTimeout, std::uint32_t)
SCREEN_SETTING(InactiveEnabled, inactiveEnabled, bool)
SCREEN_SETTING(OffEnabled, offEnabled, bool)

#undef SCREEN_SETTING

bool Controller::getIoFeaturesEnabled() const
{
    return m_modelType == ModelWjx && m_block.ioFeaturesEnabled;
}

void Controller::setIoFeaturesEnabled(bool enabled)
{
    if (m_modelType == ModelWjx)
        m_block.ioFeaturesEnabled = enabled;
}

bool Controller::hasIoFeatures() const
{
    // Two models have these features at all times, and ModelWjx has them only while its switch is
    // on.
    return m_modelType == ModelKdr || m_modelType == ModelKdrX || getIoFeaturesEnabled();
}

std::uint32_t Controller::getInterfaceConfigurationId() const
{
    return m_modelType == ModelWjx ? m_block.interfaceConfigurationId : NoId;
}

void Controller::setInterfaceConfigurationId(std::uint32_t configurationId)
{
    if (m_modelType == ModelWjx)
        m_block.interfaceConfigurationId = configurationId;
}

std::uint32_t Controller::getDaliInterfaceId() const
{
    // The pairs differ from the streamed ones: ModelKwtz9 reads and writes this id with its block
    // but answers NoId here.
    return m_modelType == ModelWjx || m_modelType == ModelKvq ? m_block.daliInterfaceId : NoId;
}

void Controller::setDaliInterfaceId(std::uint32_t interfaceId)
{
    if (m_modelType == ModelWjx || m_modelType == ModelKvq)
        m_block.daliInterfaceId = interfaceId;
}

// ---- serial ports ----

SerialPortSettings Controller::getSerialPortSettings(int port) const
{
    // Port 0 belongs to the controller and survives a change of model. Any other number means the
    // second port, which lies in the model block and is saved only for ModelKdrX.
    return port == 0 ? m_serialPort : m_block.serialPort2;
}

void Controller::setSerialPortSettings(int port, const SerialPortSettings& settings)
{
    if (port == 0) {
        // The switch of port 1 is always on.
        const bool enabled = m_serialPort.enabled;
        // The whole structure is taken over and the previous switch put back, so the caller's
        // enabled value has no effect on this port. For the second port it does count.
        m_serialPort = settings;
        m_serialPort.enabled = enabled;
    } else
        m_block.serialPort2 = settings;
}

// ---- digital inputs ----

GpioInputConfig Controller::getGpioInput(int index) const
{
    // An index outside the range gives a default configuration, so callers need no check of their
    // own.
    if (index < 0 || index >= GpioInputCount)
        return GpioInputConfig();
    return m_gpioInputs[static_cast<std::size_t>(index)];
}

// Common path of the three setters below. The byte number selects the field: 0 is the type, 1 the
// low value and any other number the high value. False means that the index was refused and
// nothing was written.
bool Controller::setGpioInputByte(int index, int byte, std::uint8_t value)
{
    // ModelKvq lets only inputs 0 and 1 be changed. getGpioInput does not apply this limit and
    // still returns the stored values of the others.
    const int bound = m_modelType == ModelKvq ? 2 : GpioInputCount;
    if (index < 0 || index >= bound)
        return false;
    GpioInputConfig& input = m_gpioInputs[static_cast<std::size_t>(index)];
    (byte == 0 ? input.type : byte == 1 ? input.low : input.high) = value;
    return true;
}

void Controller::setGpioInputType(int index, std::uint8_t type)
{
    // The result is dropped here and in the next two setters, so an index out of range is ignored
    // silently.
    setGpioInputByte(index, 0, type);
}

void Controller::setGpioInputLow(int index, std::uint8_t low)
{
    setGpioInputByte(index, 1, low);
}

void Controller::setGpioInputHigh(int index, std::uint8_t high)
{
    setGpioInputByte(index, 2, high);
}

namespace {

// Runs a test over the buses whose ids are set in the bit vector and stops at the first success.
// Ids that lead to no object are skipped, so a stale id does no harm.
template <class Test>
bool anyPassThroughBus(const Pellin::Bitvector& buses, Test&& test)
{
    // The ids are looked up in the current database, so without one there is nothing to test and
    // the answer is false.
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return false;
    try {
        // The position of each set bit is the object id of a bus, and npos marks the end. An empty
        // vector gives npos at once and the loop does not run.
        for (auto id = buses.find_first(); id != Pellin::Bitvector::npos; id = buses.find_next(id)) {
            const Archive::ConstObjectPtr<EdmxPassThroughBus> bus(
                Archive::get(EdmxPassThroughBus::_getArrayId(), static_cast<Archive::ObjectId>(id)));
            if (bus && test(*bus))
                return true;
        }
    } catch (const Archive::archive_exception&) {
        // the database has no bus array
    }
    return false;
}

} // namespace

bool Controller::hasActivePassThroughBus() const
{
    // A bus counts as active when its input protocol is not 0, the value that loadModelBlock also
    // assumes for archives without a stored protocol.
    return anyPassThroughBus(m_passThroughBuses,
                             [](const EdmxPassThroughBus& bus) { return bus.getInputProtocol() != 0; });
}

bool Controller::hasPassThroughBusNumber(std::uint32_t number) const
{
    // Compares the user number of the bus object and not its id in m_passThroughBuses; the two are
    // independent.
    return anyPassThroughBus(m_passThroughBuses,
                             [number](const EdmxPassThroughBus& bus) { return bus.getUserNumber() == number; });
}
