/*
 * Turns each trigger record into its archive fields and back. The order of the reads and writes is
 * the format, so the two functions of a record must change together. Loading branches on the
 * stream's version and fills in what older archives lack, while saving has one form, the current
 * one. Where a member is wider than its stored field, a conversion helper names the stored width;
 * the other fields go through the stream operators at the width of the member itself.
 */
#include "model/core/trigger_event_records.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_ids.h"
#include "model/core/trigger_stream.h"
#include "model/core/trigger_versions.h"
#include "model/core/dali_command.h"

using TriggerIo::readAs;
using TriggerIo::writeAs;
using namespace TriggerVersions;

namespace TriggerEvents {

namespace {

// Archive versions of the changes to the stored trigger records.
constexpr quint16 DaliAddressVersion = 444;
// Each of these is the first version that stores the field, so the tests against them use >=.
constexpr quint16 StartedGroupVersion = 603;
constexpr quint16 TemperatureDeviceVersion = 621;
constexpr quint16 IgnoreLoopsVersion = 692;

// All bits set, the unsigned form of the -1 that stands for any playback group. It is filled in
// where an archive has no group, so an old trigger is not tied to group 0, the member's default.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// An address of both address-kind bits set in the old forms: any address.
constexpr std::uint16_t AnyAddress = 320;

// Indicator values of type 30 and what follows them.
constexpr std::uint16_t PresetIndicator = 0x4000;
// Both ends belong to the range, so 0x4001 to 0x4005 are the five indicators followed by an object
// and a value.
constexpr std::uint16_t FirstObjectIndicator = 0x4001;
constexpr std::uint16_t LastObjectIndicator = 0x4005;

// The group is stored from SceneGroupVersion on, except in the versions from FirstSceneGroupGap to
// LastSceneGroupGap, both included. Reading it in one of those would consume bytes of the next
// field.
bool readsSceneGroup(quint16 version)
{
    return version >= SceneGroupVersion && (version < FirstSceneGroupGap || version > LastSceneGroupGap);
}

// Takes the shared base struct, so each record derived from DeviceField can pass itself.
void readDevice(Archive::InStream& in, DeviceField& field)
{
    Archive::readRecord(in, field.remoteDevice);
}

// The panel of the touch-panel kinds, stored from the given version on.
void readDeviceSince(Archive::InStream& in, DeviceField& field, quint16 since)
{
    // For an older stream the field is left untouched; it then holds the default key, provided the
    // record was fresh.
    if (in.version >= since)
        readDevice(in, field);
}

void writeDevice(Archive::OutStream& out, const DeviceField& field)
{
    Archive::writeRecord(out, field.remoteDevice);
}

void readPattern(Archive::InStream& in, PatternField& field)
{
    Archive::readRecord(in, field.pattern);
}

void writePattern(Archive::OutStream& out, const PatternField& field)
{
    Archive::writeRecord(out, field.pattern);
}

} // namespace

void TimelineEvent::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> timelineId;
    // The group sits between the two older ids. A version 600 stream holds timeline and flag, 603
    // holds timeline, group and flag, and 692 adds the loop byte at the end.
    if (v >= StartedGroupVersion)
        in >> playbackGroupId;
    else
        playbackGroupId = NoId;
    in >> flagId;
    if (v >= IgnoreLoopsVersion)
        in >> ignoreLoops;
    else
        ignoreLoops = false;
}

// These operators take the stored width from the member's type, so changing a member's type also
// changes the archive format.
void TimelineEvent::save(Archive::OutStream& out) const
{
    out << timelineId << playbackGroupId << flagId << ignoreLoops;
}

void RealTimeEvent::load(Archive::InStream& in)
{
    Archive::readRecord(in, dateTimeMask);
}

void RealTimeEvent::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, dateTimeMask);
}

void AstronomicalEvent::load(Archive::InStream& in)
{
    in >> event >> offsetMinutes;
}

void AstronomicalEvent::save(Archive::OutStream& out) const
{
    out << event << offsetMinutes;
}

void LunarEvent::load(Archive::InStream& in)
{
    in >> phase >> offsetMinutes;
}

void LunarEvent::save(Archive::OutStream& out) const
{
    out << phase << offsetMinutes;
}

void DigitalInputEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
    in >> input;
    // The member has 32 bits but one byte is stored, so a state must lie in 0 to 255 to survive
    // saving.
    readAs<quint8>(in, state);
}

void DigitalInputEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    out << input;
    writeAs<quint8>(out, state);
}

void AnalogInputEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
    in >> input;
    // The bounds are stored as unsigned bytes and widened to the signed 32-bit members, so they
    // load as 0 to 255.
    readAs<quint8>(in, low);
    readAs<quint8>(in, high);
    in >> rangeMode;
}

void AnalogInputEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    out << input;
    writeAs<quint8>(out, low);
    writeAs<quint8>(out, high);
    out << rangeMode;
}

void SerialInputEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
    in >> notation;
    readPattern(in, *this);
}

void SerialInputEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    out << notation;
    writePattern(out, *this);
}

void EthernetInputEvent::load(Archive::InStream& in)
{
    in >> notation;
    readPattern(in, *this);
    in >> bus;
}

void EthernetInputEvent::save(Archive::OutStream& out) const
{
    out << notation;
    writePattern(out, *this);
    out << bus;
}

void DmxInputEvent::load(Archive::InStream& in)
{
    in >> channel;
    readAs<quint8>(in, low);
    readAs<quint8>(in, high);
    in >> rangeMode;
}

void DmxInputEvent::save(Archive::OutStream& out) const
{
    out << channel;
    writeAs<quint8>(out, low);
    writeAs<quint8>(out, high);
    out << rangeMode;
}

void MidiInputEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
    MidiMessages::read(in, midiMessages);
}

void MidiInputEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    MidiMessages::write(out, midiMessages);
}

void AudioInputEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
    in >> band;
    // One byte in the stream, although the member has 16 bits; the DMX record stores its channel
    // at full width instead.
    readAs<quint8>(in, channel);
    in >> peak;
    readAs<quint8>(in, low);
    readAs<quint8>(in, high);
    in >> rangeMode;
}

void AudioInputEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    out << band;
    writeAs<quint8>(out, channel);
    out << peak;
    writeAs<quint8>(out, low);
    writeAs<quint8>(out, high);
    out << rangeMode;
}

void DaliInputEvent::load(Archive::InStream& in)
{
    in >> daliInterface >> inputKind;
    if (in.version >= DaliAddressVersion)
        in >> address;
    else
        readAs<quint8>(in, address);
    // The kind decides how many bytes follow: two for a range (0 and 3), one for a scene or a
    // value (1, 2 and 4). Other kinds store nothing more. Fields that are not read keep the values
    // the record had before.
    switch (inputKind) {
    case 0:
    case 3:
        readAs<quint8>(in, low);
        readAs<quint8>(in, high);
        break;
    case 1:
        in >> scene;
        break;
    case 2:
    case 4:
        readAs<quint8>(in, value);
        break;
    default:
        break;
    }
}

void DaliInputEvent::save(Archive::OutStream& out) const
{
    out << daliInterface << inputKind << address;
    // The cases must match those in load exactly. An extra or missing byte here would shift
    // everything stored after this record.
    switch (inputKind) {
    case 0:
    case 3:
        writeAs<quint8>(out, low);
        writeAs<quint8>(out, high);
        break;
    case 1:
        out << scene;
        break;
    case 2:
    case 4:
        writeAs<quint8>(out, value);
        break;
    default:
        break;
    }
}

void DaliBusPowerEvent::load(Archive::InStream& in)
{
    in >> daliInterface >> powerState;
}

void DaliBusPowerEvent::save(Archive::OutStream& out) const
{
    out << daliInterface << powerState;
}

void DaliBallastErrorsEvent::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= DaliAddressVersion) {
        in >> daliInterface >> address;
    } else {
        // Before version 444 the trigger stored a whole DALI command. It is decoded in the form of
        // its version only to take the interface and the address from it; the rest is dropped.
        Dali::Command command;
        // The bounds name the last version of each packed form and are tested from the oldest up,
        // so each branch relies on the earlier ones having failed.
        if (v <= LastPacked32Command) {
            quint32 word = 0;
            in >> word;
            command = Dali::Command::fromPacked32(word);
        } else if (v <= LastPacked64Command) {
            quint64 word = 0;
            in >> word;
            command = Dali::Command::fromPacked64(word);
        } else if (v <= LastPackedPairCommand) {
            quint32 header = 0;
            quint64 parameters = 0;
            in >> header >> parameters;
            command = Dali::Command::fromPackedPair(header, parameters);
        } else {
            // The newest command form is enclosed in a tag, and the begin and end calls must stay
            // paired around the read.
            in.beginTag(TriggerIo::DaliCommandTag);
            command.read(in);
            in.endTag(TriggerIo::DaliCommandTag);
        }
        // An interface of 0xFF in the command means none and becomes the 32-bit NoId; other
        // numbers carry over unchanged.
        daliInterface = command.interface() == 0xFF ? NoId : command.interface();
        address = command.addressByte();
    }
    // Version 444 is included although it already stores a 16-bit address. The mask tests bits 6
    // and 7: 0xC5 gives 0xC0 and becomes 320, while 0x85 gives 0x80 and stays. An address already
    // 320 (0x140) gives 0x40, so it is not touched.
    if (v <= DaliAddressVersion && (address & 0xC0u) == 0xC0u)
        address = AnyAddress;
    in >> errorBit >> emergency;
}

void DaliBallastErrorsEvent::save(Archive::OutStream& out) const
{
    out << daliInterface << address << errorBit << emergency;
}

// The device is the whole payload. Types 19 and 20 share this record and are told apart by the
// trigger's type alone.
void RemoteDeviceEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
}

void RemoteDeviceEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
}

void ZwfButtonEvent::load(Archive::InStream& in)
{
    readDevice(in, *this);
    in >> button >> event;
}

void ZwfButtonEvent::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    out << button << event;
}

void WjxButtonEvent::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> event;
    // The device was added to the touch-panel records later, so it comes after the older fields.
    // Moving it forward would break reading of existing archives.
    readDeviceSince(in, *this, TouchPanelDeviceVersion);
}

void WjxButtonEvent::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << event;
    writeDevice(out, *this);
}

void WjxControlEvent::load(Archive::InStream& in)
{
    readPattern(in, *this);
    readDeviceSince(in, *this, TouchPanelDeviceVersion);
}

void WjxControlEvent::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    writeDevice(out, *this);
}

void WjxPageEvent::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> entering;
    readDeviceSince(in, *this, TouchPanelDeviceVersion);
}

void WjxPageEvent::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << entering;
    writeDevice(out, *this);
}

void WjxKeypadEvent::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> text;
    readDeviceSince(in, *this, TouchPanelDeviceVersion);
}

void WjxKeypadEvent::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << text;
    writeDevice(out, *this);
}

void TemperatureEvent::load(Archive::InStream& in)
{
    in >> unit;
    // Signed 16-bit bounds, unlike the byte ranges of the input kinds, so a temperature range can
    // go below zero: -10 is stored in two bytes and loads as -10.
    readAs<qint16>(in, low);
    readAs<qint16>(in, high);
    in >> rangeMode;
    readDeviceSince(in, *this, TemperatureDeviceVersion);
}

void TemperatureEvent::save(Archive::OutStream& out) const
{
    out << unit;
    writeAs<qint16>(out, low);
    writeAs<qint16>(out, high);
    out << rangeMode;
    writeDevice(out, *this);
}

void WjxInactivityEvent::load(Archive::InStream& in)
{
    in >> active;
    readDeviceSince(in, *this, TouchPanelDeviceVersion);
}

void WjxInactivityEvent::save(Archive::OutStream& out) const
{
    out << active;
    writeDevice(out, *this);
}

void TollevarIndicatorEvent::load(Archive::InStream& in)
{
    in >> indicator;
    // The indicator selects what follows: 0x4000 has object, space and state, 0x4003 has object
    // and value, and 0x3FFF has nothing. Members outside the chosen form are not read.
    if (indicator == PresetIndicator) {
        in >> object >> space;
        readAs<quint32>(in, state);
    } else if (indicator >= FirstObjectIndicator && indicator <= LastObjectIndicator) {
        in >> object >> value;
    }
}

void TollevarIndicatorEvent::save(Archive::OutStream& out) const
{
    out << indicator;
    // The same tests as in load, so that the fields written are the ones that will be read back.
    if (indicator == PresetIndicator) {
        out << object << space;
        writeAs<quint32>(out, state);
    } else if (indicator >= FirstObjectIndicator && indicator <= LastObjectIndicator) {
        out << object << value;
    }
}

void SceneEvent::load(Archive::InStream& in)
{
    in >> sceneId;
    if (readsSceneGroup(in.version))
        in >> playbackGroupId;
    else
        playbackGroupId = NoId;
}

void SceneEvent::save(Archive::OutStream& out) const
{
    out << sceneId << playbackGroupId;
}

void IoModuleEvent::load(Archive::InStream& in)
{
    // The constructor already creates a payload; this covers a record whose pointer has since
    // become empty, so the load below has an object to fill.
    if (!ioModuleData)
        ioModuleData.create();
    ioModuleData->load(in);
}

void IoModuleEvent::save(Archive::OutStream& out) const
{
    // Written without a test for an empty pointer, so the record must hold its payload when it is
    // saved.
    ioModuleData->save(out);
}

void LiveVideoEvent::load(Archive::InStream& in)
{
    in >> videoInput;
}

void LiveVideoEvent::save(Archive::OutStream& out) const
{
    out << videoInput;
}

void DmxInputStateEvent::load(Archive::InStream& in)
{
    in >> detected;
}

void DmxInputStateEvent::save(Archive::OutStream& out) const
{
    out << detected;
}

void RemoteSiteConnectionEvent::load(Archive::InStream& in)
{
    in >> connected;
}

void RemoteSiteConnectionEvent::save(Archive::OutStream& out) const
{
    out << connected;
}

void ControllerEvent::load(Archive::InStream& in)
{
    // Older archives hold the controller number in 16 bits. Reading 32 there would take two bytes
    // of whatever comes next.
    if (in.version >= ControllerNumberVersion)
        in >> controller;
    else
        readAs<quint16>(in, controller);
}

void ControllerEvent::save(Archive::OutStream& out) const
{
    out << controller;
}

void Dali2ButtonEvent::load(Archive::InStream& in)
{
    in >> daliInterface >> sourceKind >> sourceA >> sourceB >> buttonEvent;
}

void Dali2ButtonEvent::save(Archive::OutStream& out) const
{
    out << daliInterface << sourceKind << sourceA << sourceB << buttonEvent;
}

void Dali2OccupancyEvent::load(Archive::InStream& in)
{
    in >> daliInterface >> sourceKind >> sourceA >> sourceB >> occupancyEvent >> occupancyDetail;
}

void Dali2OccupancyEvent::save(Archive::OutStream& out) const
{
    out << daliInterface << sourceKind << sourceA << sourceB << occupancyEvent << occupancyDetail;
}

void Dali2IlluminanceEvent::load(Archive::InStream& in)
{
    in >> daliInterface >> sourceKind >> sourceA >> sourceB;
    // Unsigned 16-bit bounds in signed 32-bit members, so 65535 loads as 65535 and not as -1.
    readAs<quint16>(in, low);
    readAs<quint16>(in, high);
}

void Dali2IlluminanceEvent::save(Archive::OutStream& out) const
{
    out << daliInterface << sourceKind << sourceA << sourceB;
    writeAs<quint16>(out, low);
    writeAs<quint16>(out, high);
}

} // namespace TriggerEvents
