/*
 * Checks how a remote device keeps, loads and saves the settings that belong to its type.
 * Hand-built streams for types 101 to 119 are loaded at versions around each format change, and
 * the resulting fields are compared with the values put in. The byte builder and the field checker
 * repeat the same version limits and share the port counts, so a format change has to be made in
 * both. The remaining tests build devices from a key and cover initial settings, addressing,
 * serial numbers and index checks, and truncated streams that must throw.
 */
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"

#include "stream_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace RemoteDeviceTestFile {

// Type 108 is included although it has no settings block, so the empty case runs through the same
// tests as the others.
constexpr std::uint8_t AllTypes[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                     111, 112, 113, 114, 115, 116, 117, 118, 119};

// Ports are numbered with the inputs first and the outputs after them. Type 119 has 8 inputs and 4
// outputs, so its first output is port 8.
int inputs(std::uint8_t type)
{
    return type == 101 || type == 119 ? 8 : type == 102 ? 4 : 0;
}

int outputs(std::uint8_t type)
{
    return type == 103 ? 8 : type == 102 || type == 119 ? 4 : 0;
}

// The stored form of a device at archive version v, with distinctive values.
Bytes deviceBytes(std::uint8_t type, quint16 v)
{
    Bytes b;
    b.tag(162).u8(type).u8(3);
    // Older streams have no name at all, and the device must then load with an empty one.
    if (v >= 300)
        b.str("Panel");
    b.u32(9);
    // From 138 the serial numbers are a map; before that there is a single string, which becomes
    // index 0. Index 1 is skipped on purpose to show that indices need not be consecutive.
    if (v >= 138)
        b.tag(8).u32(2).u32(0).str("SN-0").u32(2).str("SN-2");
    else
        b.str("SN-0");

    switch (type) {
    case 101:
    case 102:
    case 103:
    case 119:
        // The 32-bit word lies between the first and second unit bytes, although memory holds the
        // four bytes together as {11, 12, 13, 14}.
        b.u8(11).u32(0x12345678).u8(12).u8(13).u8(14);
        // Each input is a GPIO type, a low threshold and a high threshold, offset by the index so
        // that a swapped or shifted input shows up.
        for (int i = 0; i < inputs(type); ++i)
            b.u8(3).u8(20 + i).u8(60 + i);
        for (int i = 0; i < outputs(type); ++i) {
            b.u8(4);
            // Streams up to 750 carry two more bytes after each output. They have to be skipped;
            // if they were not, every later field would be read two bytes too early per output.
            if (v <= 750)
                b.u8(0xEE).u8(0xEE);
        }
        // Type 103 has no inputs, so its hold and repeat times and its startup check are not in
        // the stream.
        if (type != 103) {
            if (v >= 104)
                b.u16(700).u16(300);
            // Stored as 0 because the value assumed before version 93 is true, which makes the
            // stored and the assumed case distinguishable.
            if (v >= 93)
                b.u8(0);
        }
        b.u8(1);
        // The same idea for the two flags on individual configuration: 0 when stored, true when
        // the version is older than 126.
        if (v >= 126)
            b.u8(0).u8(0);
        break;
    case 104:
    case 107:
        // One panel byte and the two times come before the button pairs. Button 5 is stored as (5,
        // 105), which the checker looks for.
        b.u8(6).u16(800).u16(100);
        for (int i = 0; i < (type == 104 ? 8 : 16); ++i)
            b.u8(i).u8(100 + i);
        break;
    case 105:
        b.u8(1).u8(2).u8(7).u8(200).u8(9).u8(0).u8(33); // mode 1: source, band, gain, decay, enabled; last byte
        break;
    case 106:
        b.u32(40);
        break;
    case 109:
    case 110:
    case 114:
        // Both node fields depend on the version. Before 269 the two bytes load as 0, and before
        // 394 hold-last-look loads as false.
        if (v >= 269)
            b.u8(5).u8(6);
        if (v >= 394)
            b.u8(1);
        break;
    case 111:
    case 112:
    case 113:
        b.u32(41);
        break;
    case 115:
        b.u32(50).u32(51).u32(52).u32(53);
        break;
    case 116:
    case 117:
    case 118:
        // The interface id 7 is stored with its bytes reversed, which gives 0x07000000.
        b.u32(0x07000000).u8(80).u8(10).u32(60).u32(120).u8(0).u8(0);
        break;
    default:
        break;
    }
    return b;
}

// Expects the values written by deviceBytes, or the assumed ones where version v did not store a
// field. The ASSERT checks leave only this function on failure, so the calling loop goes on with
// its next case.
void expectLoaded(const RemoteDevice& d, quint16 v)
{
    const std::uint8_t type = d.getType();
    EXPECT_EQ(d.getNumber(), 3);
    EXPECT_EQ(d.getName(), v >= 300 ? "Panel" : "");
    EXPECT_EQ(d.getController(), 9u);
    EXPECT_EQ(d.getSerialNumber(0), "SN-0");
    // Asking for an index that is not in the map gives an empty string.
    EXPECT_EQ(d.getSerialNumber(2), v >= 138 ? "SN-2" : "");

    if (d.isQvn()) {
        // std::get throws if the settings are of another kind, so this line also checks that the
        // type chose the right alternative.
        const auto& s = std::get<RemoteDevice::QvnSettings>(d.getSettings());
        EXPECT_EQ(s.unitBytes, (std::array<std::uint8_t, 4>{11, 12, 13, 14}));
        EXPECT_EQ(s.unitWord, 0x12345678u);
        // The sizes are asserted before the loops, because those index the vectors directly.
        ASSERT_EQ(s.inputs.size(), std::size_t(inputs(type)));
        ASSERT_EQ(s.outputGpioTypes.size(), std::size_t(outputs(type)));
        for (int i = 0; i < inputs(type); ++i) {
            EXPECT_EQ(d.getGpioType(i), 3);
            EXPECT_EQ(s.inputs[i].lowThreshold, 20 + i);
            EXPECT_EQ(s.inputs[i].highThreshold, 60 + i);
        }
        // Output ports start after the inputs: output 0 of type 102 is port 4.
        for (int i = 0; i < outputs(type); ++i)
            EXPECT_EQ(d.getGpioType(inputs(type) + i), 4);
        if (type == 103) {
            // Kept in memory, not stored.
            EXPECT_EQ(d.getHeldTimeout(), 0);
            EXPECT_FALSE(d.getGpioCheckAtStartup());
        } else {
            EXPECT_EQ(d.getHeldTimeout(), v >= 104 ? 700 : 0);
            EXPECT_EQ(d.getRepeatInterval(), v >= 104 ? 300 : 0);
            EXPECT_EQ(d.getGpioCheckAtStartup(), v < 93);
        }
        EXPECT_TRUE(d.getGpioPortReset());
        EXPECT_EQ(d.getGpioConfigInIndividually(), v < 126);
        EXPECT_EQ(d.getGpioConfigOutIndividually(), v < 126);
    } else if (d.isButton()) {
        EXPECT_EQ(d.getHeldTimeout(), 800);
        EXPECT_EQ(d.getRepeatInterval(), 100);
        EXPECT_EQ(d.getZwfButtonConfig(5), std::make_pair(std::uint8_t(5), std::uint8_t(105)));
        EXPECT_EQ(std::get<RemoteDevice::ButtonSettings>(d.getSettings()).panelByte, 6);
    } else if (d.isQvnh()) {
        EXPECT_EQ(d.getQvnhSource(), 2);
        EXPECT_EQ(d.getQvnhFreqBand(), 7);
        EXPECT_EQ(d.getQvnhGain(), 200);
        EXPECT_EQ(d.getQvnhPeakDecay(), 9);
        EXPECT_FALSE(d.getQvnhEnabled());
        EXPECT_EQ(std::get<RemoteDevice::QvnhSettings>(d.getSettings()).lastByte, 33);
    } else if (type == 106) {
        EXPECT_EQ(d.getDaliInterfaceId(0), 40);
    } else if (type == 115) {
        EXPECT_EQ(d.getDaliInterfaceId(0), 50);
        EXPECT_EQ(d.getDaliInterfaceId(3), 53);
    } else if (d.isNode()) {
        const auto& s = std::get<RemoteDevice::NodeSettings>(d.getSettings());
        EXPECT_EQ(s.nodeBytes, (v >= 269 ? std::array<std::uint8_t, 2>{5, 6} : std::array<std::uint8_t, 2>{0, 0}));
        EXPECT_EQ(d.getJdzHoldLastLookEnabled(), v >= 394);
    } else if (d.isKvj()) {
        EXPECT_EQ(d.getStationId(), 41);
    } else if (d.isGjfType()) {
        EXPECT_EQ(d.getTouchDeviceInterfaceId(), 7);
        EXPECT_EQ(d.getTouchDeviceScreenBrightness(), 80);
        EXPECT_EQ(d.getTouchDeviceScreenInactiveBrightness(), 10);
        EXPECT_EQ(d.getTouchDeviceScreenInactiveTimeout(), 60u);
        EXPECT_EQ(d.getTouchDeviceScreenOffTimeout(), 120u);
        EXPECT_FALSE(d.getTouchDeviceScreenAutoBrightness());
        EXPECT_FALSE(d.getTouchDeviceScreenWakeOnProximity());
    } else {
        // Reached by type 108 alone among the tested types: no settings, hence the empty
        // alternative.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(d.getSettings()));
    }
}


TEST(RemoteDevice, EveryTypeLoadsItsSettingsAtOldAndCurrentVersions)
{
    for (std::uint8_t type : AllTypes) {
        // Most of these versions form pairs on either side of a format change, such as 751 and 750
        // or 93 and 92. When a new limit is added to the stream, its pair belongs here as well.
        for (quint16 v : {791, 751, 750, 700, 394, 393, 300, 299, 269, 268, 138, 137, 126, 125, 104, 103, 93, 92}) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " at " << v);
            // A new device for each version keeps values from an earlier load from hiding a field
            // that was not read.
            RemoteDevice device;
            TestBytes::loadFrom(device, deviceBytes(type, v).data, v);
            EXPECT_EQ(device.getType(), type);
            expectLoaded(device, v);
        }
    }
}

TEST(RemoteDevice, EveryTypeRoundTripsInBothStreamForms)
{
    for (std::uint8_t type : AllTypes) {
        SCOPED_TRACE(int(type));
        RemoteDevice device;
        TestBytes::loadFrom(device, deviceBytes(type, 791).data, 791);
        // Gives the source a real object id, so that the check on the clone below proves that the
        // id is not copied. The saved bytes do not contain it either.
        device.setObjectId(4);
        const QByteArray saved = TestBytes::saveToBytes(device);
        EXPECT_EQ(saved, deviceBytes(type, 791).data);

        RemoteDevice text;
        TestBytes::textRoundTrip(device, text);
        EXPECT_EQ(text.getSettings(), device.getSettings());
        // The settings are compared above; comparing the bytes also covers name, number,
        // controller and serial numbers.
        EXPECT_EQ(TestBytes::saveToBytes(text), saved);

        const auto copy = device.clone();
        EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(static_cast<const RemoteDevice&>(*copy).getSettings(), device.getSettings());
        EXPECT_EQ(TestBytes::saveToBytes(static_cast<const RemoteDevice&>(*copy)), saved);
    }
}

TEST(RemoteDevice, NewDevicesHaveTheInitialSettingsOfTheirType)
{
    const RemoteDevice unset;
    // A device made without a key has type 255, which selects no settings.
    EXPECT_EQ(unset.getType(), 255);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unset.getSettings()));

    const RemoteDevice io(RDKey(119, 1));
    EXPECT_EQ(io.getController(), 0xFFFFFFFFu);
    // Port 0 is the first input and port 8 the first output of type 119, and the two start with
    // different GPIO types.
    EXPECT_EQ(io.getGpioType(0), 2);
    EXPECT_EQ(io.getGpioType(8), 1);
    const auto& qvn = std::get<RemoteDevice::QvnSettings>(io.getSettings());
    EXPECT_EQ(qvn.unitBytes, (std::array<std::uint8_t, 4>{1, 8, 1, 0}));
    EXPECT_EQ(qvn.unitWord, 0x00960000u);
    EXPECT_EQ(qvn.inputs[7].highThreshold, 50);

    const RemoteDevice panel(RDKey(107, 1));
    EXPECT_EQ(panel.getHeldTimeout(), 500);
    EXPECT_EQ(panel.getRepeatInterval(), 200);
    // Button 15 is the last of the 16 that type 107 has.
    EXPECT_EQ(panel.getZwfButtonConfig(15), std::make_pair(std::uint8_t(0), std::uint8_t(255)));

    const RemoteDevice audio(RDKey(105, 1));
    EXPECT_EQ(audio.getQvnhFreqBand(), 5);
    EXPECT_EQ(audio.getQvnhGain(), 255);
    EXPECT_TRUE(audio.getQvnhEnabled());
    // An audio unit has no buttons, so the answer is (0, 0) and not the (0, 255) a new button
    // would have.
    EXPECT_EQ(audio.getZwfButtonConfig(0), std::make_pair(std::uint8_t(0), std::uint8_t(0)));

    const RemoteDevice screen(RDKey(112, 1));
    EXPECT_EQ(screen.getStationId(), -1);
    const RemoteDevice touch(RDKey(117, 1));
    EXPECT_EQ(touch.getTouchDeviceInterfaceId(), -1);
    // An interface id of -1 means that none is assigned.
    EXPECT_FALSE(touch.hasTouchDeviceInterface());
    EXPECT_EQ(touch.getTouchDeviceScreenBrightness(), 50);
    EXPECT_EQ(touch.getTouchDeviceScreenInactiveTimeout(), 1u);
    EXPECT_EQ(touch.getTouchDeviceScreenOffTimeout(), 3u);
    EXPECT_EQ(touch.getTouchDeviceResolution(), QSize(800, 480));
}

TEST(RemoteDevice, SavedSettingsBlocks)
{
    // An audio unit in mode 2 stores its mode, channel, source and last byte only.
    RemoteDevice audio(RDKey(105, 2));
    // The mode is set directly in the settings, before the channel, because it decides which
    // fields are saved.
    std::get<RemoteDevice::QvnhSettings>(audio.getSettings()).mode = 2;
    audio.setQvnhChannel(3);
    // The value set as the channel is also what the frequency band getter returns in this mode.
    EXPECT_EQ(audio.getQvnhFreqBand(), 3);
    audio.setQvnhSource(1);
    Bytes expected;
    // A device built from a key has no serial number entries until one is set or a stream is
    // loaded, hence the count of 0.
    expected.tag(162).u8(105).u8(2).nullStr().u32(0xFFFFFFFF).tag(8).u32(0).u8(2).u8(3).u8(1).u8(0);
    EXPECT_EQ(TestBytes::saveToBytes(audio).toHex(), expected.data.toHex());

    // The touch-device interface is kept and stored with its bytes reversed.
    RemoteDevice touch(RDKey(116, 1));
    touch.setTouchDeviceInterfaceId(5);
    EXPECT_EQ(touch.getTouchDeviceInterfaceId(), 5);
    EXPECT_EQ(std::get<RemoteDevice::GjfSettings>(touch.getSettings()).interfaceField, 0x05000000u);
    EXPECT_TRUE(touch.hasTouchDeviceInterface());
    Bytes touchBytes;
    touchBytes.tag(162).u8(116).u8(1).nullStr().u32(0xFFFFFFFF).tag(8).u32(0);
    // Apart from the interface id, these are the initial values of a touch device: brightness 50
    // and 25, timeouts 1 and 3, and both screen flags on.
    touchBytes.u32(0x05000000).u8(50).u8(25).u32(1).u32(3).u8(1).u8(1);
    EXPECT_EQ(TestBytes::saveToBytes(touch).toHex(), touchBytes.data.toHex());

    // A type outside 101-119 loads and saves without a settings block.
    RemoteDevice unknown;
    const QByteArray unknownBytes = Bytes().tag(162).u8(200).u8(1).str("x").u32(1).tag(8).u32(0).data;
    TestBytes::loadFrom(unknown, unknownBytes, 791);
    EXPECT_EQ(unknown.getSerialNumbers().size(), 1u); // index 0 is always there after a load
    // The bytes differ from those loaded: the stream had no serial numbers, but the entry added
    // for index 0 is written with a null string.
    EXPECT_EQ(TestBytes::saveToBytes(unknown),
              Bytes().tag(162).u8(200).u8(1).str("x").u32(1).tag(8).u32(1).u32(0).nullStr().data);
}

TEST(RemoteDevice, TypeWrappedInItsOwnSection)
{
    RemoteDevice device;
    Bytes b;
    // Here the type is wrapped in section 730, with one byte in front of it. The loader has to
    // step over the 0x55 and take 106, or every later field would be misread.
    b.tag(162).tag(730).u8(0x55).u8(106).u8(4).str("Dali").u32(1).tag(8).u32(0).u32(77);
    TestBytes::loadFrom(device, b.data, 791);
    EXPECT_EQ(device.getType(), 106);
    EXPECT_EQ(device.getNumber(), 4);
    EXPECT_EQ(device.getDaliInterfaceId(0), 77);
    // Written back as the plain byte.
    EXPECT_EQ(TestBytes::saveToBytes(device), Bytes().tag(162).u8(106).u8(4).str("Dali").u32(1).tag(8).u32(1).u32(0).nullStr().u32(77).data);
}

TEST(RemoteDevice, IdentityAndAddressing)
{
    // The answer depends on type and number together. Type 114 changes between 4 and 5 and type
    // 101 between 15 and 16, while types 111 and 118 are already manual at 1 and 0.
    EXPECT_FALSE(RemoteDevice(RDKey(114, 4)).isAddressedManually());
    EXPECT_TRUE(RemoteDevice(RDKey(114, 5)).isAddressedManually());
    EXPECT_TRUE(RemoteDevice(RDKey(118, 0)).isAddressedManually());
    EXPECT_TRUE(RemoteDevice(RDKey(111, 1)).isAddressedManually());
    EXPECT_FALSE(RemoteDevice(RDKey(101, 15)).isAddressedManually());
    EXPECT_TRUE(RemoteDevice(RDKey(101, 16)).isAddressedManually());
    EXPECT_EQ(RemoteDevice::getMaximumSharedNumber(115), 4);
    EXPECT_EQ(RemoteDevice::getMaximumSharedNumber(112), 0);
    EXPECT_EQ(RemoteDevice::getMaximumSharedNumber(120), 0);

    RemoteDevice touch(RDKey(116, 1));
    // The type can change only among the touch types: 116 may become 118, but 115 is refused both
    // as a target and as a starting type.
    touch.setGjfType(118);
    EXPECT_EQ(touch.getType(), 118);
    touch.setGjfType(115);
    EXPECT_EQ(touch.getType(), 118);
    RemoteDevice dali(RDKey(115, 1));
    dali.setGjfType(118);
    EXPECT_EQ(dali.getType(), 115);
    // Renumbering keeps the type, so the key becomes (115, 9).
    dali.setNumber(9);
    EXPECT_EQ(dali.getKey(), RDKey(115, 9));

    dali.setName("Roof\nunit");
    // A line break in a name is replaced by a space, which keeps the name on one line.
    EXPECT_EQ(dali.getName(), "Roof unit");

    EXPECT_TRUE(RemoteDevice(RDKey(119, 1)).isQvn());
    EXPECT_TRUE(RemoteDevice(RDKey(107, 1)).isButton());
    EXPECT_TRUE(RemoteDevice(RDKey(110, 1)).isNode());
    EXPECT_TRUE(RemoteDevice(RDKey(113, 1)).isTouchType());
    EXPECT_FALSE(RemoteDevice(RDKey(108, 1)).isTouchType());
}

TEST(RemoteDevice, SerialNumbers)
{
    RemoteDevice device(RDKey(101, 1));
    device.setSerialNumber("A", 0);
    device.setSerialNumber("B", 1);
    // Clearing index 1 removes its entry, whereas clearing index 0 only empties it, so the map
    // keeps at least index 0.
    device.clearSerialNumber(1);
    device.clearSerialNumber(0);
    EXPECT_EQ(device.getSerialNumbers(), (std::map<std::uint32_t, QString>{{0, ""}}));
    device.setSerialNumber("C", 4);
    // A reset also drops entries at higher indices, such as the one just set at 4.
    device.resetSerialNumbers();
    EXPECT_EQ(device.getSerialNumbers(), (std::map<std::uint32_t, QString>{{0, ""}}));

    // Version 138 with an empty map still gives index 0.
    RemoteDevice loaded;
    TestBytes::loadFrom(loaded, Bytes().tag(162).u8(108).u8(1).u32(0).tag(8).u32(0).data, 138);
    EXPECT_EQ(loaded.getSerialNumbers(), (std::map<std::uint32_t, QString>{{0, ""}}));
    // Loads into the same device in the older form, where the single string replaces the entry for
    // index 0.
    TestBytes::loadFrom(loaded, Bytes().tag(162).u8(108).u8(1).u32(0).str("X1").data, 137);
    EXPECT_EQ(loaded.getSerialNumbers(), (std::map<std::uint32_t, QString>{{0, "X1"}}));
}

TEST(RemoteDevice, PortsBusesAndStationsCheckTheirIndex)
{
    RemoteDevice io(RDKey(102, 1));
    // Type 102 has ports 0 to 3 as inputs and 4 to 7 as outputs, so port 5 below is output 1 and
    // port 8 is the first one out of range.
    EXPECT_TRUE(io.portIsInput(3));
    EXPECT_FALSE(io.portIsInput(4));
    io.setGpioType(5, 9); // output 1
    EXPECT_EQ(std::get<RemoteDevice::QvnSettings>(io.getSettings()).outputGpioTypes[1], 9);
    // Out of range: nothing is written, 0 is read.
    io.setGpioType(8, 9);
    io.setGpioType(-1, 9);
    EXPECT_EQ(io.getGpioType(8), 0);
    EXPECT_EQ(io.getGpioType(-1), 0);
    // Compares with fresh settings of type 102 that have only the one valid change. A stray write
    // by either out-of-range call would make them differ.
    EXPECT_EQ(std::get<RemoteDevice::QvnSettings>(io.getSettings()), [] {
        auto s = std::get<RemoteDevice::QvnSettings>(RemoteDevice::makeSettings(102));
        s.outputGpioTypes[1] = 9;
        return s;
    }());
    EXPECT_FALSE(RemoteDevice(RDKey(103, 1)).portIsInput(0));
    // A button panel has no GPIO ports, so even port 0 reads as 0.
    EXPECT_EQ(RemoteDevice(RDKey(104, 1)).getGpioType(0), 0);

    RemoteDevice single(RDKey(106, 1));
    // Type 106 has a single interface at index 0, so the write to index 1 is ignored and reading
    // it gives -1.
    single.setDaliInterfaceId(1, 5);
    EXPECT_EQ(single.getDaliInterfaceId(1), -1);
    RemoteDevice quad(RDKey(115, 1));
    quad.setDaliInterfaceId(3, 12);
    EXPECT_TRUE(quad.usesDaliInterfaceId(12));
    EXPECT_FALSE(quad.usesDaliInterfaceId(13));
    // 0xFFFFFFFF is -1 as an unsigned number. A device without interfaces must not match it by way
    // of its "none" value.
    EXPECT_FALSE(RemoteDevice(RDKey(101, 1)).usesDaliInterfaceId(0xFFFFFFFF));

    RemoteDevice screen(RDKey(111, 1));
    screen.setStationId(6);
    EXPECT_EQ(screen.getStationId(), 6);
    RemoteDevice node(RDKey(109, 1));
    // A node has no station, so the call changes nothing and the getter keeps returning -1.
    node.setStationId(6);
    EXPECT_EQ(node.getStationId(), -1);
    node.setJdzHoldLastLookEnabled(true);
    EXPECT_TRUE(node.getJdzHoldLastLookEnabled());
}

TEST(RemoteDevice, TruncatedStreamsAreStreamErrors)
{
    // As the array reader reads it: inside the object's own section.
    auto loadFramed = [](const QByteArray& bytes) {
        // The tag written here matches the beginTag and endTag calls below. The array is declared
        // before the buffer that points to it, so it outlives the buffer.
        QByteArray copy = Bytes().tag(166).raw(bytes).data;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        // The version has to be set before loading, since it decides which fields are expected.
        in.version = 791;
        in.beginTag(166);
        RemoteDevice device;
        device.load(in);
        in.endTag(166);
    };
    const QByteArray full = deviceBytes(119, 791).data;
    // The whole stream must load first; that shows the framing is right and the exceptions below
    // come from the cuts.
    EXPECT_NO_THROW(loadFramed(full));
    // The cuts range from the first byte to one byte before the end, so both the header and the
    // settings block are interrupted.
    for (int cut : {1, 3, 10, 40, static_cast<int>(full.size()) - 1}) {
        EXPECT_THROW(loadFramed(full.left(cut)), std::exception) << cut;
    }
}

} // namespace RemoteDeviceTestFile
