/*
 * Reads, writes and edits remote devices, whose key decides which one of several settings blocks
 * they hold. makeSettings builds that block with its initial values and sizes, and loading and
 * saving then pick the byte layout from the block that is held, not from the type again. No block
 * kind or element count is stored, so a load must have the key before it can read the settings.
 * The accessors look up the block they belong to: on a device with another block, getters return a
 * fixed fallback and setters do nothing. RDKey's own reading and writing is here too.
 */
#include "model/core/remote_device.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/hardware.h"
#include "model/core/rd_key.h"
#include "model/core/user_object_id.h"

namespace {

// The section some writers wrapped the hardware type in.
constexpr std::uint32_t WrappedTypeTag = 730;

// Reverses the four bytes, so 0x00000005 becomes 0x05000000. Applying it twice gives the value
// back, which lets the getter and the setter of the touch interface id share it.
std::uint32_t byteSwapped(std::uint32_t value)
{
    return ((value & 0xFFu) << 24) | ((value & 0xFF00u) << 8) | ((value >> 8) & 0xFF00u) | (value >> 24);
}

// Sizes the button list in makeSettings. The count is not stored in the archive, so changing it
// for a type shifts everything read after the buttons.
int buttonCount(std::uint8_t type)
{
    return type == 104 ? 8 : type == 107 ? 16 : 0;
}

} // namespace

void RDKey::load(Archive::InStream& in)
{
    // Peeking leaves the tag in the stream, so the plain form can still be read from the same
    // position. The device number follows outside the section in both forms.
    if (in.peekTag() == WrappedTypeTag) {
        in.beginTag(WrappedTypeTag);
        quint8 ignored = 0;
        in >> ignored >> type;
        in.endTag(WrappedTypeTag);
    } else {
        in >> type;
    }
    in >> number;
}

// Type first, then number, matching the unwrapped branch of load.
void RDKey::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(type) << static_cast<quint8>(number);
}

// The controller starts as NoObject and the serial number map starts empty; index 0 appears once a
// serial number is set, cleared, reset or loaded.
RemoteDevice::RemoteDevice(const RDKey& key)
    : m_key(key)
    , m_settings(makeSettings(key.type))
{
}

// The one place that ties a hardware type to a settings block. The vectors get their final length
// here, and load, save and the range checks of the accessors all rely on that length.
RemoteDevice::Settings RemoteDevice::makeSettings(std::uint8_t type)
{
    switch (type) {
    case 101:
    case 102:
    case 103:
    case 119: {
        QvnSettings settings;
        // Each new input takes the member defaults: GPIO type 2 and thresholds 0 and 50, which is
        // 0.0 to 5.0 in tenths. Type 119 shares this block with 101 to 103 although its code lies
        // apart.
        settings.inputs.resize(static_cast<std::size_t>(Hardware::getInputCount(type)));
        // Outputs start with GPIO type 1, unlike inputs, which start with 2.
        settings.outputGpioTypes.assign(static_cast<std::size_t>(Hardware::getOutputCount(type)), 1);
        return settings;
    }
    case 104:
    case 107: {
        ButtonSettings settings;
        settings.buttons.assign(static_cast<std::size_t>(buttonCount(type)), {0, 255});
        return settings;
    }
    case 105:
        return QvnhSettings();
    case 106:
    case 115: {
        DaliSettings settings;
        // One entry for each DALI port of the type, unassigned until an interface id is set.
        settings.interfaces.assign(static_cast<std::size_t>(Hardware::getRemoteDeviceDaliPortCount(type)), NoObject);
        return settings;
    }
    case 109:
    case 110:
    case 114:
        return NodeSettings();
    case 111:
    case 112:
    case 113:
        return KvjSettings();
    case 116:
    case 117:
    case 118:
        return GjfSettings();
    default:
        // Type 108, the unset type 255 and unknown codes end here. Such a device still loads and
        // saves its key, name, controller and serial numbers, but no settings bytes.
        return std::monostate();
    }
}

// Reads the key, name, controller and serial numbers, then the type's settings. The version checks
// follow the layout of older archives, and each field has to be consumed in exactly this order.
void RemoteDevice::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    Archive::readRecord(in, m_key);
    // Archives below version 300 hold no name here, so m_name keeps the value it had before the
    // load.
    if (v >= 300)
        in >> m_name;
    in >> m_controller;
    if (v >= 138) {
        Archive::readStringMap(in, m_serialNumbers);
    } else {
        // Before version 138 there was a single serial number, which becomes the device's own at
        // index 0.
        QString serial;
        in >> serial;
        m_serialNumbers.clear();
        m_serialNumbers[0] = serial;
    }
    // Keeps index 0 present even when the stored map lacks it, the same state that
    // resetSerialNumbers and clearSerialNumber leave.
    if (m_serialNumbers.count(0) == 0)
        m_serialNumbers[0] = QString();
    // Must come after the key and before loadSettings: it selects the block and sizes its vectors,
    // which decide how many bytes are read. It also discards settings from an earlier load, so
    // fields missing from an old archive fall back to their initial values.
    m_settings = makeSettings(m_key.type);
    loadSettings(in);
}

// Fills the block that makeSettings has just created. With no block, none of the branches match
// and nothing is read.
void RemoteDevice::loadSettings(Archive::InStream& in)
{
    const quint16 v = in.version;
    const std::uint8_t type = m_key.type;
    if (auto* qvn = settingsAs<QvnSettings>()) {
        in >> qvn->unitBytes[0] >> qvn->unitWord >> qvn->unitBytes[1] >> qvn->unitBytes[2] >> qvn->unitBytes[3];
        for (QvnSettings::Input& input : qvn->inputs)
            in >> input.gpioType >> input.lowThreshold >> input.highThreshold;
        for (std::uint8_t& output : qvn->outputGpioTypes) {
            in >> output;
            // Up to version 750 two more bytes follow each output type. They are read only to stay
            // in step with the stream, and saveSettings does not write them.
            if (v <= 750) {
                quint8 ignored = 0;
                in >> ignored >> ignored;
            }
        }
        // Type 103 stores neither the timeouts nor the startup check, so after a load they have
        // their initial values of 0, 0 and false.
        if (type != 103) {
            if (v >= 104) {
                in >> qvn->heldTimeout >> qvn->repeatInterval;
            } else {
                qvn->heldTimeout = 0;
                qvn->repeatInterval = 0;
            }
            if (v >= 93)
                in >> qvn->checkAtStartup;
            else
                qvn->checkAtStartup = true;
        }
        in >> qvn->portReset;
        if (v >= 126) {
            in >> qvn->configInIndividually >> qvn->configOutIndividually;
        } else {
            // Archives older than version 126 load with both flags on, whereas a newly made block
            // has them off.
            qvn->configInIndividually = true;
            qvn->configOutIndividually = true;
        }
    } else if (auto* buttons = settingsAs<ButtonSettings>()) {
        in >> buttons->panelByte >> buttons->heldTimeout >> buttons->repeatInterval;
        for (auto& [first, second] : buttons->buttons)
            in >> first >> second;
    } else if (auto* qvnh = settingsAs<QvnhSettings>()) {
        in >> qvnh->mode;
        // The mode byte decides which fields follow. Mode 2 has the band before the source, mode 1
        // has the source before the band and adds gain, peak decay and the enabled flag. With
        // another mode only the last byte follows, and the remaining fields keep their initial
        // values.
        if (qvnh->mode == 2) {
            in >> qvnh->freqBand >> qvnh->source;
        } else if (qvnh->mode == 1) {
            quint8 enabled = 0;
            in >> qvnh->source >> qvnh->freqBand >> qvnh->gain >> qvnh->peakDecay >> enabled;
            qvnh->enabled = enabled != 0;
        }
        in >> qvnh->lastByte;
    } else if (auto* dali = settingsAs<DaliSettings>()) {
        // The number of ids comes from the device type, not from the stream.
        for (std::uint32_t& id : dali->interfaces)
            in >> id;
    } else if (auto* node = settingsAs<NodeSettings>()) {
        // The two node bytes exist from version 269 and the hold flag from 394. An older archive
        // leaves them at 0, 0 and false.
        if (v >= 269)
            in >> node->nodeBytes[0] >> node->nodeBytes[1];
        if (v >= 394) {
            quint8 hold = 0;
            in >> hold;
            node->holdLastLook = hold != 0;
        }
    } else if (auto* kvj = settingsAs<KvjSettings>()) {
        in >> kvj->stationId;
    } else if (auto* gjf = settingsAs<GjfSettings>()) {
        // The flags are stored as whole bytes after the timeouts. Any nonzero value counts as
        // true, and saving writes it back as 1.
        quint8 autoBrightness = 0;
        quint8 wake = 0;
        in >> gjf->interfaceField >> gjf->screenBrightness >> gjf->inactiveBrightness >> gjf->inactiveTimeout
            >> gjf->offTimeout >> autoBrightness >> wake;
        gjf->autoBrightness = autoBrightness != 0;
        gjf->wakeOnProximity = wake != 0;
    }
}

// Writes what load reads from a current archive, in the same order. The name and the serial number
// map are written without a version check, so a change here needs a matching version branch in
// load.
void RemoteDevice::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, m_key);
    out << m_name << static_cast<quint32>(m_controller);
    Archive::writeStringMap(out, m_serialNumbers);
    saveSettings(out);
}

// Mirrors the newest branches of loadSettings field by field. The casts fix the stored width of
// the integers, and vector lengths are not written because the type implies them.
void RemoteDevice::saveSettings(Archive::OutStream& out) const
{
    const std::uint8_t type = m_key.type;
    if (const auto* qvn = settingsAs<QvnSettings>()) {
        out << qvn->unitBytes[0] << static_cast<quint32>(qvn->unitWord) << qvn->unitBytes[1] << qvn->unitBytes[2]
            << qvn->unitBytes[3];
        for (const QvnSettings::Input& input : qvn->inputs)
            out << input.gpioType << input.lowThreshold << input.highThreshold;
        for (std::uint8_t output : qvn->outputGpioTypes)
            out << output;
        // The same exception as in loadSettings: for type 103 these three values would shift all
        // that follows.
        if (type != 103)
            out << static_cast<quint16>(qvn->heldTimeout) << static_cast<quint16>(qvn->repeatInterval)
                << qvn->checkAtStartup;
        out << qvn->portReset << qvn->configInIndividually << qvn->configOutIndividually;
    } else if (const auto* buttons = settingsAs<ButtonSettings>()) {
        out << buttons->panelByte << static_cast<quint16>(buttons->heldTimeout)
            << static_cast<quint16>(buttons->repeatInterval);
        for (const auto& [first, second] : buttons->buttons)
            out << first << second;
    } else if (const auto* qvnh = settingsAs<QvnhSettings>()) {
        out << qvnh->mode;
        // The field order differs between the modes and has to match loadSettings, as does the
        // absence of fields for other modes.
        if (qvnh->mode == 2)
            out << qvnh->freqBand << qvnh->source;
        else if (qvnh->mode == 1)
            out << qvnh->source << qvnh->freqBand << qvnh->gain << qvnh->peakDecay
                << static_cast<quint8>(qvnh->enabled ? 1 : 0);
        out << qvnh->lastByte;
    } else if (const auto* dali = settingsAs<DaliSettings>()) {
        for (std::uint32_t id : dali->interfaces)
            out << static_cast<quint32>(id);
    } else if (const auto* node = settingsAs<NodeSettings>()) {
        // unstoredByte is left out, so a node read back has its initial value of 1.
        out << node->nodeBytes[0] << node->nodeBytes[1] << static_cast<quint8>(node->holdLastLook ? 1 : 0);
    } else if (const auto* kvj = settingsAs<KvjSettings>()) {
        out << static_cast<quint32>(kvj->stationId);
    } else if (const auto* gjf = settingsAs<GjfSettings>()) {
        out << static_cast<quint32>(gjf->interfaceField) << gjf->screenBrightness << gjf->inactiveBrightness
            << static_cast<quint32>(gjf->inactiveTimeout) << static_cast<quint32>(gjf->offTimeout)
            << static_cast<quint8>(gjf->autoBrightness ? 1 : 0) << static_cast<quint8>(gjf->wakeOnProximity ? 1 : 0);
    }
}

// The copy is independent of this device, since the settings, the name and the serial numbers are
// held by value.
std::unique_ptr<Archive::ObjectBase> RemoteDevice::clone() const
{
    return std::make_unique<RemoteDevice>(*this);
}

// Types 116 to 118 share one settings block, so the type can change while the settings stay. The
// call is ignored when either the present or the requested type is outside that range.
void RemoteDevice::setGjfType(std::uint8_t type)
{
    if (isGjfType() && type >= 116 && type <= 118)
        m_key.type = type;
}

// The highest device number in the shared range of a type. Types not named here, the touch types
// among them, get 0.
std::uint8_t RemoteDevice::getMaximumSharedNumber(std::uint8_t type)
{
    if ((type >= 101 && type <= 110) || type == 119)
        return 15;
    if (type == 114 || type == 115)
        return 4;
    return 0;
}

bool RemoteDevice::isAddressedManually() const
{
    if (isTouchType())
        return true;
    // For example, number 15 of type 101 is still shared and 16 is manual, while for type 114
    // manual numbers begin at 5.
    return m_key.number > getMaximumSharedNumber(m_key.type);
}

// This and the following type tests look at the key, whereas the settings accessors look at the
// block held. The ranges must therefore agree with the cases in makeSettings.
bool RemoteDevice::isQvn() const
{
    const std::uint8_t t = m_key.type;
    return (t >= 101 && t <= 103) || t == 119;
}

bool RemoteDevice::isButton() const
{
    return m_key.type == 104 || m_key.type == 107;
}

bool RemoteDevice::isQvnh() const
{
    return m_key.type == 105;
}

bool RemoteDevice::isNode() const
{
    return m_key.type == 109 || m_key.type == 110 || m_key.type == 114;
}

bool RemoteDevice::isKvj() const
{
    return m_key.type >= 111 && m_key.type <= 113;
}

bool RemoteDevice::isGjfType() const
{
    return m_key.type >= 116 && m_key.type <= 118;
}

bool RemoteDevice::isTouchType() const
{
    return isKvj() || isGjfType();
}

QSize RemoteDevice::getTouchDeviceResolution() const
{
    return Hardware::getTouchDeviceResolution(m_key.type);
}

// The text is kept as Tarnel::sanitisedUserString returns it, so getName may differ from the
// argument.
void RemoteDevice::setName(const QString& name)
{
    m_name = Tarnel::sanitisedUserString(name);
}

QString RemoteDevice::getSerialNumber(std::uint32_t index) const
{
    // Uses find rather than the index operator, which would insert an entry; a missing index reads
    // as an empty string.
    const auto found = m_serialNumbers.find(index);
    return found == m_serialNumbers.end() ? QString() : found->second;
}

void RemoteDevice::setSerialNumber(const QString& serialNumber, std::uint32_t index)
{
    m_serialNumbers[index] = serialNumber;
}

void RemoteDevice::clearSerialNumber(std::uint32_t index)
{
    if (index == 0)
        m_serialNumbers[0] = QString();
    else
        m_serialNumbers.erase(index);
}

void RemoteDevice::resetSerialNumbers()
{
    m_serialNumbers.clear();
    m_serialNumbers[0] = QString();
}

// The port counts are written out here and do not come from the inputs vector, so a change to a
// type's inputs concerns both places. Type 103 has no case and reports no input ports.
bool RemoteDevice::portIsInput(int port) const
{
    switch (m_key.type) {
    case 101:
    case 119:
        return port >= 0 && port < 8;
    case 102:
        return port >= 0 && port < 4;
    default:
        return false;
    }
}

// Ports run through the inputs and on into the outputs. With 8 inputs, port 9 is output 1.
std::uint8_t RemoteDevice::getGpioType(int port) const
{
    const auto* qvn = settingsAs<QvnSettings>();
    if (!qvn || port < 0)
        return 0;
    const auto index = static_cast<std::size_t>(port);
    if (index < qvn->inputs.size())
        return qvn->inputs[index].gpioType;
    // Cannot wrap below zero, because indexes smaller than the input count have already returned.
    const std::size_t output = index - qvn->inputs.size();
    return output < qvn->outputGpioTypes.size() ? qvn->outputGpioTypes[output] : 0;
}

// Uses the same port numbering as getGpioType; a port beyond the last output changes nothing.
void RemoteDevice::setGpioType(int port, std::uint8_t value)
{
    auto* qvn = settingsAs<QvnSettings>();
    if (!qvn || port < 0)
        return;
    const auto index = static_cast<std::size_t>(port);
    if (index < qvn->inputs.size()) {
        qvn->inputs[index].gpioType = value;
        return;
    }
    const std::size_t output = index - qvn->inputs.size();
    if (output < qvn->outputGpioTypes.size())
        qvn->outputGpioTypes[output] = value;
}

// Two different blocks carry a held timeout, so both are tried; a device holds at most one of
// them.
std::uint16_t RemoteDevice::getHeldTimeout() const
{
    if (const auto* qvn = settingsAs<QvnSettings>())
        return qvn->heldTimeout;
    if (const auto* buttons = settingsAs<ButtonSettings>())
        return buttons->heldTimeout;
    return 0;
}

// On type 103 the value is kept in memory but not written by saveSettings.
void RemoteDevice::setHeldTimeout(std::uint16_t timeout)
{
    if (auto* qvn = settingsAs<QvnSettings>())
        qvn->heldTimeout = timeout;
    else if (auto* buttons = settingsAs<ButtonSettings>())
        buttons->heldTimeout = timeout;
}

// Resolved like the held timeout, with 0 for devices that have neither block.
std::uint16_t RemoteDevice::getRepeatInterval() const
{
    if (const auto* qvn = settingsAs<QvnSettings>())
        return qvn->repeatInterval;
    if (const auto* buttons = settingsAs<ButtonSettings>())
        return buttons->repeatInterval;
    return 0;
}

void RemoteDevice::setRepeatInterval(std::uint16_t interval)
{
    if (auto* qvn = settingsAs<QvnSettings>())
        qvn->repeatInterval = interval;
    else if (auto* buttons = settingsAs<ButtonSettings>())
        buttons->repeatInterval = interval;
}

// False can mean either that the check is off or that the device has no such setting.
bool RemoteDevice::getGpioCheckAtStartup() const
{
    const auto* qvn = settingsAs<QvnSettings>();
    return qvn && qvn->checkAtStartup;
}

void RemoteDevice::setGpioCheckAtStartup(bool check)
{
    if (auto* qvn = settingsAs<QvnSettings>())
        qvn->checkAtStartup = check;
}

bool RemoteDevice::getGpioPortReset() const
{
    const auto* qvn = settingsAs<QvnSettings>();
    return qvn && qvn->portReset;
}

void RemoteDevice::setGpioPortReset(bool reset)
{
    if (auto* qvn = settingsAs<QvnSettings>())
        qvn->portReset = reset;
}

bool RemoteDevice::getGpioConfigInIndividually() const
{
    const auto* qvn = settingsAs<QvnSettings>();
    return qvn && qvn->configInIndividually;
}

void RemoteDevice::setGpioConfigInIndividually(bool individually)
{
    if (auto* qvn = settingsAs<QvnSettings>())
        qvn->configInIndividually = individually;
}

bool RemoteDevice::getGpioConfigOutIndividually() const
{
    const auto* qvn = settingsAs<QvnSettings>();
    return qvn && qvn->configOutIndividually;
}

void RemoteDevice::setGpioConfigOutIndividually(bool individually)
{
    if (auto* qvn = settingsAs<QvnSettings>())
        qvn->configOutIndividually = individually;
}

// A button of a new panel reads as (0, 255), so the (0, 0) for a missing button differs from an
// untouched one.
std::pair<std::uint8_t, std::uint8_t> RemoteDevice::getZwfButtonConfig(int button) const
{
    const auto* buttons = settingsAs<ButtonSettings>();
    if (!buttons || button < 0 || static_cast<std::size_t>(button) >= buttons->buttons.size())
        return {0, 0};
    return buttons->buttons[static_cast<std::size_t>(button)];
}

void RemoteDevice::setZwfButtonConfig(int button, const std::pair<std::uint8_t, std::uint8_t>& config)
{
    auto* buttons = settingsAs<ButtonSettings>();
    if (buttons && button >= 0 && static_cast<std::size_t>(button) < buttons->buttons.size())
        buttons->buttons[static_cast<std::size_t>(button)] = config;
}

std::uint8_t RemoteDevice::getQvnhFreqBand() const
{
    const auto* qvnh = settingsAs<QvnhSettings>();
    return qvnh ? qvnh->freqBand : 0;
}

// Also changes what getQvnhChannel returns, as both names use this one byte.
void RemoteDevice::setQvnhFreqBand(std::uint8_t band)
{
    if (auto* qvnh = settingsAs<QvnhSettings>())
        qvnh->freqBand = band;
}

std::uint8_t RemoteDevice::getQvnhGain() const
{
    const auto* qvnh = settingsAs<QvnhSettings>();
    return qvnh ? qvnh->gain : 0;
}

// Gain, peak decay and the enabled flag are saved only in mode 1; in other modes a change lasts in
// memory only.
void RemoteDevice::setQvnhGain(std::uint8_t gain)
{
    if (auto* qvnh = settingsAs<QvnhSettings>())
        qvnh->gain = gain;
}

std::uint8_t RemoteDevice::getQvnhPeakDecay() const
{
    const auto* qvnh = settingsAs<QvnhSettings>();
    return qvnh ? qvnh->peakDecay : 0;
}

void RemoteDevice::setQvnhPeakDecay(std::uint8_t decay)
{
    if (auto* qvnh = settingsAs<QvnhSettings>())
        qvnh->peakDecay = decay;
}

bool RemoteDevice::getQvnhEnabled() const
{
    const auto* qvnh = settingsAs<QvnhSettings>();
    return qvnh && qvnh->enabled;
}

void RemoteDevice::setQvnhEnabled(bool enabled)
{
    if (auto* qvnh = settingsAs<QvnhSettings>())
        qvnh->enabled = enabled;
}

std::uint8_t RemoteDevice::getQvnhSource() const
{
    const auto* qvnh = settingsAs<QvnhSettings>();
    return qvnh ? qvnh->source : 0;
}

// Saved in modes 1 and 2.
void RemoteDevice::setQvnhSource(std::uint8_t source)
{
    if (auto* qvnh = settingsAs<QvnhSettings>())
        qvnh->source = source;
}

std::int32_t RemoteDevice::getDaliInterfaceId(int bus) const
{
    const auto* dali = settingsAs<DaliSettings>();
    if (!dali || bus < 0 || static_cast<std::size_t>(bus) >= dali->interfaces.size())
        return -1;
    // An unassigned bus holds NoObject, 0xFFFFFFFF, which becomes -1 here, the same answer as for
    // a bus that does not exist.
    return static_cast<std::int32_t>(dali->interfaces[static_cast<std::size_t>(bus)]);
}

void RemoteDevice::setDaliInterfaceId(int bus, std::uint32_t interfaceId)
{
    auto* dali = settingsAs<DaliSettings>();
    if (dali && bus >= 0 && static_cast<std::size_t>(bus) < dali->interfaces.size())
        dali->interfaces[static_cast<std::size_t>(bus)] = interfaceId;
}

// Passing NoObject finds out whether some bus is still unassigned.
bool RemoteDevice::usesDaliInterfaceId(std::uint32_t interfaceId) const
{
    const auto* dali = settingsAs<DaliSettings>();
    if (!dali)
        return false;
    for (std::uint32_t id : dali->interfaces) {
        if (id == interfaceId)
            return true;
    }
    return false;
}

bool RemoteDevice::getJdzHoldLastLookEnabled() const
{
    const auto* node = settingsAs<NodeSettings>();
    return node && node->holdLastLook;
}

void RemoteDevice::setJdzHoldLastLookEnabled(bool enabled)
{
    if (auto* node = settingsAs<NodeSettings>())
        node->holdLastLook = enabled;
}

std::int32_t RemoteDevice::getStationId() const
{
    const auto* kvj = settingsAs<KvjSettings>();
    // A station id that is not set also reads as -1, since NoObject has all bits set.
    return kvj ? static_cast<std::int32_t>(kvj->stationId) : -1;
}

void RemoteDevice::setStationId(std::uint32_t stationId)
{
    if (auto* kvj = settingsAs<KvjSettings>())
        kvj->stationId = stationId;
}

// Turns the stored byte order back into the plain id: a field of 0x05000000 gives 5. An unset
// field has all bits set, stays the same when reversed and reads as -1.
std::int32_t RemoteDevice::getTouchDeviceInterfaceId() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf ? static_cast<std::int32_t>(byteSwapped(gjf->interfaceField)) : -1;
}

// Reverses the id before keeping it, so loading and saving can pass the field through unchanged.
void RemoteDevice::setTouchDeviceInterfaceId(std::uint32_t interfaceId)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->interfaceField = byteSwapped(interfaceId);
}

bool RemoteDevice::hasTouchDeviceInterface() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    // Compares the field without reversing it, which works because NoObject has four equal bytes.
    return gjf && gjf->interfaceField != NoObject;
}

// The fallback of 0 for other devices differs from the initial 50 of a touch device. The value is
// neither limited nor scaled on its way in or out.
std::uint8_t RemoteDevice::getTouchDeviceScreenBrightness() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf ? gjf->screenBrightness : 0;
}

void RemoteDevice::setTouchDeviceScreenBrightness(std::uint8_t brightness)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->screenBrightness = brightness;
}

std::uint8_t RemoteDevice::getTouchDeviceScreenInactiveBrightness() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf ? gjf->inactiveBrightness : 0;
}

void RemoteDevice::setTouchDeviceScreenInactiveBrightness(std::uint8_t brightness)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->inactiveBrightness = brightness;
}

// A new touch device starts with 1 here and 3 for the off timeout. The two are stored
// independently, with no check of one against the other.
std::uint32_t RemoteDevice::getTouchDeviceScreenInactiveTimeout() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf ? gjf->inactiveTimeout : 0;
}

void RemoteDevice::setTouchDeviceScreenInactiveTimeout(std::uint32_t timeout)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->inactiveTimeout = timeout;
}

std::uint32_t RemoteDevice::getTouchDeviceScreenOffTimeout() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf ? gjf->offTimeout : 0;
}

void RemoteDevice::setTouchDeviceScreenOffTimeout(std::uint32_t timeout)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->offTimeout = timeout;
}

// On for a new touch device, so false means it was switched off or the device has no touch
// settings.
bool RemoteDevice::getTouchDeviceScreenAutoBrightness() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf && gjf->autoBrightness;
}

void RemoteDevice::setTouchDeviceScreenAutoBrightness(bool enabled)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->autoBrightness = enabled;
}

bool RemoteDevice::getTouchDeviceScreenWakeOnProximity() const
{
    const auto* gjf = settingsAs<GjfSettings>();
    return gjf && gjf->wakeOnProximity;
}

void RemoteDevice::setTouchDeviceScreenWakeOnProximity(bool enabled)
{
    if (auto* gjf = settingsAs<GjfSettings>())
        gjf->wakeOnProximity = enabled;
}
