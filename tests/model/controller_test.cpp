/*
 * Feeds Controller hand-built streams of many archive versions and checks what each model type
 * reads, defaults, hands to the legacy record and writes again. A stream is put together from
 * head, a block for the model type and tail, and all three parts must be given the same version
 * because each adds or leaves out fields by it. Later tests cover changes of model type, the
 * answers of accessors on models without a field, units, inputs and capacities. The last groups
 * use a small database for display names and pass-through buses, and damaged streams for load
 * errors.
 */
#include "archive/access.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controller_unit.h"
#include "model/output/controller.h"
#include "model/output/gpio_input_config.h"
#include "model/output/serial_port_settings.h"
#include "model/output/controller_screen_settings.h"
#include "model/output/edmx_pass_through_bus.h"

#include "legacy_load.h"
#include "stream_bytes.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::Bytes;

namespace ControllerTestFile {

// Everything before the model block, in the form of archive version v: model
// type, capacity, user number 3 named "Hall", the units (unit 0 "S0" with
// VLAN tag 5 where units carry tags), the two-byte code 0x82, the serial port
// 19200 / 7 / 2 / parity 1, the value 0x01020304 and input bytes 1 to 24.
Bytes head(quint16 v, std::uint8_t model, std::uint32_t capacity = 1024, std::uint32_t code = 0x82)
{
    Bytes b;
    b.u8(model).u32(capacity);
    // Before 135 the number is 16 bits wide with the name right behind it, and the word below is
    // absent.
    if (v < 135) {
        b.u16(3).str("Hall");
    } else {
        // Present from 135 to 617. No check asks for its value; it matters because a loader that
        // did not pass over it would read the fields after it from the wrong place.
        if (v <= 617)
            b.u32(0xABCD);
        if (v < 300)
            b.u16(3).str("Hall");
        else
            b.tag(441).u32(3).str("Hall");
    }
    // Up to 137 there is one serial number and no map; from 138 a map of unit id to serial number;
    // from 186 the map's values are tagged records that add a VLAN tag.
    if (v <= 137)
        b.str("S0");
    else if (v <= 185)
        b.tag(8).u32(1).u32(0).str("S0");
    else
        b.tag(8).u32(1).u32(0).tag(407).str("S0").u16(5);
    // Version 80 and older have no code, and the controller then keeps its default of 0x0182.
    if (v >= 81)
        b.u32(code);
    b.u32(19200).u8(7).u8(2).u8(1).u32(0x01020304);
    // Eight inputs of three bytes each: input n gets 3n + 1 to 3n + 3, so input 0 is 1, 2, 3 and
    // input 7 is 22, 23, 24.
    for (int i = 1; i <= 24; ++i)
        b.u8(static_cast<std::uint8_t>(i));
    return b;
}

// Everything after the model block: buses 3 and 9 from version 700 (a bus
// kept inside the controller under key 2 from 691 to 699), then the four
// switches true, true, true, false and the trailing word 0x4242.
Bytes& tail(Bytes& b, quint16 v)
{
    if (v >= 700) {
        // 8000 bits take 1000 bytes, lowest bit first within a byte. Bus 3 is bit 3 of byte 0, and
        // bus 9 is bit 1 of byte 1, since 9 = 8 + 1.
        QByteArray bits(1000, 0);
        bits[0] = char(1 << 3);
        bits[1] = char(1 << 1);
        b.tag(24).u32(8000).raw(bits);
    } else if (v >= 691) {
        b.tag(8).u32(1).i32(2).tag(710).str("Old bus").u8(2).u16(7);
        // One 16-bit word follows the universe in both forms, but with different meaning: from 697
        // it is the input option, while up to 696 it is a word that must not be taken for the
        // option.
        if (v >= 697)
            b.u16(9);
        if (v <= 696)
            b.u16(0x1111);
    }
    // The first switch is in all versions, the second from 257, and the third and fourth together
    // from 78. A version between 78 and 256 therefore holds three switches, not four.
    b.u8(1);
    if (v >= 257)
        b.u8(1);
    if (v >= 78)
        b.u8(1).u8(0);
    if (v >= 302)
        b.u16(0x4242);
    return b;
}

Controller loaded(const Bytes& bytes, quint16 v)
{
    Controller controller;
    TestBytes::loadFrom(controller, bytes.data, v);
    return controller;
}

// Loads the saved bytes into a new controller and saves that one. A result equal to the first save
// shows that writer and reader agree on the current form.
QByteArray resave(const Controller& controller)
{
    Controller copy;
    TestBytes::loadFrom(copy, TestBytes::saveToBytes(controller), Archive::CurrentArchiveVersion);
    return TestBytes::saveToBytes(copy);
}


// What every model shares, read at each of its version gates.
TEST(Controller, CommonFieldsByArchiveVersion)
{
    struct Case
    {
        quint16 version;
        // The code as written to the stream. Below 81 head leaves it out, so it has no effect in
        // the rows for 80 and 77.
        std::uint32_t storedCode;
        // Up to 713 a stored byte gets 0x0100 added: 0x82 becomes 0x0182. The byte 255 is special
        // and becomes 0xFFFF up to 693, but from 694 it is treated like the others and gives
        // 0x01FF. From 714 the stored value is used unchanged.
        std::uint32_t twoByteCode;
        std::uint16_t unit0Vlan;
        // These say whether the version's stream holds the field. Tail writes non-zero values for
        // them, so a field read by mistake or missed is noticed.
        bool pollDisabledRead, syncRead, trailingRead;
    };
    const Case cases[] = {
        {80, 0x82, 0x0182, 0, false, true, false},   {81, 255, 0xFFFF, 0, false, true, false},
        {134, 0x82, 0x0182, 0, false, true, false},  {135, 0x82, 0x0182, 0, false, true, false},
        {186, 0x82, 0x0182, 5, false, true, false},  {256, 0x82, 0x0182, 5, false, true, false},
        {257, 0x82, 0x0182, 5, true, true, false},   {299, 0x82, 0x0182, 5, true, true, false},
        {300, 0x82, 0x0182, 5, true, true, false},   {302, 0x82, 0x0182, 5, true, true, true},
        {617, 0x82, 0x0182, 5, true, true, true},
        {618, 0x82, 0x0182, 5, true, true, true},    {693, 255, 0xFFFF, 5, true, true, true},
        {693, 0x82, 0x0182, 5, true, true, true},    {694, 255, 0x01FF, 5, true, true, true},
        {700, 0x82, 0x0182, 5, true, true, true},    {713, 0x82, 0x0182, 5, true, true, true},
        {714, 0x82, 0x0082, 5, true, true, true},    {791, 0xFFFF, 0xFFFF, 5, true, true, true},
        {77, 0x82, 0x0182, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b = head(c.version, 0, 2048, c.storedCode);
        tail(b, c.version);
        Controller controller;
        // The load must replace a name the object already has.
        controller.setUserName("stale");
        TestBytes::loadFrom(controller, b.data, c.version);
        EXPECT_EQ(controller.getModelType(), 0);
        EXPECT_EQ(controller.getPatchCapacity(), 2048u);
        EXPECT_EQ(controller.getUserNumber(), 3u);
        EXPECT_EQ(controller.getUserName(), "Hall");
        ASSERT_EQ(controller.getUnits().size(), 1u);
        EXPECT_EQ(controller.getSerialNumber(0), "S0");
        EXPECT_EQ(controller.getUnits().at(0).vlanTag, c.unit0Vlan);
        EXPECT_EQ(controller.getTwoByteCode(), c.twoByteCode);
        // The leading true is not in the stream; head writes the four numbers after it, and
        // loading supplies the switch.
        EXPECT_EQ(controller.getSerialPortSettings(0), (SerialPortSettings{true, 19200, 7, 2, 1}));
        EXPECT_EQ(controller.getAuxIdentifier(), 0x01020304u);
        EXPECT_EQ(controller.getGpioInput(0), (GpioInputConfig{1, 2, 3}));
        EXPECT_EQ(controller.getGpioInput(7), (GpioInputConfig{22, 23, 24}));
        EXPECT_TRUE(controller.getArtnetUnicastOnly());
        EXPECT_EQ(controller.getArtnetPollDisabled(), c.pollDisabledRead);
        EXPECT_EQ(controller.getArtnetSync(), c.syncRead);
        // The fourth switch is stored as false after a true third one, so reading the two in the
        // wrong order would fail here.
        EXPECT_FALSE(controller.getKinetSync());
        EXPECT_EQ(controller.getTrailingWord(), c.trailingRead ? 0x4242 : 0);
        const Pellin::Bitvector& buses = controller.getPassThroughBuses();
        // Only the bit set of version 700 and later fills this. A bus held inside the controller,
        // as in 693, sets no bit.
        EXPECT_EQ(buses.count(), c.version >= 700 ? 2u : 0u);
        if (c.version >= 700) {
            EXPECT_TRUE(buses.test(3));
            EXPECT_TRUE(buses.test(9));
        }
    }
}

// Old unit forms: one serial number, then a map of serial numbers (kept as
// units), and unit 0 is always there after a load.
TEST(Controller, UnitFormsAndUnitZero)
{
    {
        Bytes v150;
        // The map has units 2 and 5 but no unit 0, which the load has to add with an empty serial
        // number.
        v150.u8(0).u32(512).u32(0).u16(1).str("").tag(8).u32(2).u32(2).str("B").u32(5).str("C").u32(0x82);
        v150.u32(38400).u8(8).u8(1).u8(0).u32(0xFFFFFFFF);
        for (int i = 0; i < 24; ++i)
            v150.u8(0);
        tail(v150, 150);
        const Controller controller = loaded(v150, 150);
        EXPECT_EQ(controller.getSerialNumbers(),
                  (std::map<std::uint32_t, QString>{{0, ""}, {2, "B"}, {5, "C"}}));
    }
    {
        Bytes b;
        // The same with the current record form: unit 3 is stored alone and two units are expected
        // after the load.
        b.u8(0).u32(512).tag(441).u32(1).str("").tag(8).u32(1).u32(3).tag(407).str("X").u16(9).u32(0x82);
        b.u32(38400).u8(8).u8(1).u8(0).u32(0xFFFFFFFF);
        for (int i = 0; i < 24; ++i)
            b.u8(0);
        tail(b, 791);
        const Controller controller = loaded(b, 791);
        ASSERT_EQ(controller.getUnits().size(), 2u);
        EXPECT_EQ(controller.getUnits().at(0), ControllerUnit());
        EXPECT_EQ(controller.getUnits().at(3), (ControllerUnit{"X", 9}));
    }
}


// The type-1 block of version v with the values the test expects back.
Bytes& type1Block(Bytes& b, quint16 v, std::uint8_t selector = 3)
{
    // The byte 2 is the output mode expected back as Fast; the byte after it is the auxiliary
    // byte.
    b.u8(2).u8(0x55);
    if (v >= 104)
        b.u16(0x1234).u16(0x5678);
    b.u8(1);
    // Written as false because a stream without this flag loads it as true, so the two cases can
    // be told apart.
    if (v >= 126)
        b.u8(0);
    b.u8(1).u32(0xC0A80001).u32(0xFFFFFF00);
    // This word comes and goes: it is there up to 111, absent from 112 to 119, back from 120 to
    // 124 and absent again from 125. A single comparison cannot express that.
    if (v <= 111 || (v >= 120 && v <= 124))
        b.u32(0xDEADBEEF);
    // For these versions the model block holds the VLAN tag of unit 0. From 186 the tag is part of
    // the unit, where head writes 5.
    if (v >= 153 && v <= 185)
        b.u16(77);
    b.u32(6);
    // Two ports as protocol and universe, 2 with 10 and 3 with 20, then one option, 30, that both
    // share.
    if (v <= 690)
        b.u8(2).u16(10).u8(3).u16(20).u16(30);
    b.u8(4).u16(0x0102).u8(selector);
    // Stored as false even when the capacity is 512, so that a value read from the stream differs
    // from the one worked out for 691 to 712.
    if (v >= 713)
        b.u8(0);
    return b;
}


TEST(Controller, Type1BlockByArchiveVersion)
{
    struct Case
    {
        quint16 version;
        std::uint32_t capacity;
        bool wordsRead, flagBRead;
        std::uint16_t unit0Vlan;
        // The block stores 3. Up to 765 it is expected back as 4, and from 766 as the stored 3.
        std::int32_t selector;
        // From 691 to 712 there is no such flag in the stream and the capacity decides: 512 gives
        // true and 1024 false. From 713 the stored false counts, whatever the capacity.
        bool mirrored;
        bool legacyPorts;
    };
    const Case cases[] = {
        {103, 1024, false, false, 0, 4, false, true},  {104, 1024, true, false, 0, 4, false, true},
        {111, 1024, true, false, 0, 4, false, true},   {112, 1024, true, false, 0, 4, false, true},
        {119, 1024, true, false, 0, 4, false, true},   {120, 1024, true, false, 0, 4, false, true},
        {124, 1024, true, false, 0, 4, false, true},   {125, 1024, true, false, 0, 4, false, true},
        {126, 1024, true, true, 0, 4, false, true},    {152, 1024, true, true, 0, 4, false, true},
        {153, 1024, true, true, 77, 4, false, true},   {185, 1024, true, true, 77, 4, false, true},
        {186, 1024, true, true, 5, 4, false, true},    {690, 1024, true, true, 5, 4, false, true},
        {691, 512, true, true, 5, 4, true, false},     {712, 512, true, true, 5, 4, true, false},
        {712, 1024, true, true, 5, 4, false, false},   {713, 512, true, true, 5, 4, false, false},
        {765, 512, true, true, 5, 4, false, false},    {766, 512, true, true, 5, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " capacity " << c.capacity);
        Bytes b = head(c.version, 1, c.capacity);
        type1Block(b, c.version);
        tail(b, c.version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        Controller controller;
        // The id 4 given here is the key under which the loaded controller files its ports in the
        // legacy record.
        TestBytes::loadWithLegacy(controller, b.data, c.version, 4, legacy);
        EXPECT_EQ(controller.getDmxOutputMode(), DmxRefreshRate::Fast);
        EXPECT_EQ(controller.getAuxByte(), 0x55);
        EXPECT_EQ(controller.getCarriedWordA(), c.wordsRead ? 0x1234 : 0);
        EXPECT_EQ(controller.getCarriedWordB(), c.wordsRead ? 0x5678 : 0);
        EXPECT_TRUE(controller.getCarriedFlagA());
        EXPECT_EQ(controller.getCarriedFlagB(), !c.flagBRead); // true when absent, stored false
        EXPECT_TRUE(controller.getUseAlternateIp());
        EXPECT_EQ(controller.getAlternateIpAddress(), 0xC0A80001u);
        EXPECT_EQ(controller.getAlternateSubnetMask(), 0xFFFFFF00u);
        EXPECT_EQ(controller.getVlanTag(0), c.unit0Vlan);
        EXPECT_EQ(controller.getPairedControllerId(), 6u);
        EXPECT_EQ(controller.getCarriedKind(), 4);
        EXPECT_EQ(controller.getCarriedIndex(), 0x0102);
        EXPECT_EQ(controller.getSelectorValue(), c.selector);
        EXPECT_EQ(controller.getDmxMirrored(), c.mirrored);

        const auto& ports = legacy->getPassThroughBuses();
        if (c.legacyPorts) {
            ASSERT_EQ(ports.count(4), 1u);
            const auto& buses = ports.at(4);
            // The ports are filed under 1 and 2, in stream order, and not under 0 and 1.
            ASSERT_EQ(buses.size(), 2u);
            EXPECT_EQ(buses.at(1)->getInputProtocol(), 2);
            EXPECT_EQ(buses.at(1)->getInputUniverse(), 10);
            EXPECT_EQ(buses.at(1)->getInputOption(), 30);
            EXPECT_EQ(buses.at(2)->getInputProtocol(), 3);
            EXPECT_EQ(buses.at(2)->getInputUniverse(), 20);
            EXPECT_EQ(buses.at(2)->getInputOption(), 30);
        } else if (c.version <= 699) {
            // The buses a controller held inside itself go to the legacy record by their key.
            ASSERT_EQ(ports.count(4), 1u);
            const auto& bus = *ports.at(4).at(2);
            EXPECT_EQ(bus.getUserName(), "Old bus");
            EXPECT_EQ(bus.getInputProtocol(), 2);
            EXPECT_EQ(bus.getInputUniverse(), 7);
            // The row for 691 gets here. Its word is 0x1111, which is not an option, so 0 is
            // expected.
            EXPECT_EQ(bus.getInputOption(), c.version >= 697 ? 9 : 0);
        } else {
            // From 700 the controller names its buses by bits and has nothing to hand over.
            EXPECT_TRUE(ports.empty());
        }
    }
}

TEST(Controller, Type2BlockByArchiveVersion)
{
    struct Case
    {
        quint16 version;
        bool switchRead;
    };
    // Most of these are pairs on both sides of a change, such as 111 and 112 or 482 and 483, so
    // that a limit off by one fails.
    for (quint16 v : {55, 56, 62, 63, 68, 69, 111, 112, 133, 134, 191, 192, 482, 483, 791}) {
        SCOPED_TRACE(v);
        Bytes b = head(v, 2);
        b.u8(0);
        // Present from 56 on, with the exception of 62, which lacks it although 56 and 63 have it.
        const bool switchRead = v >= 56 && v != 62;
        if (switchRead)
            b.u8(0);
        // The second serial port comes first, then the alternate address and its subnet mask.
        b.u32(9600).u8(7).u8(2).u8(2).u32(0x0A000001).u32(0xFF000000);
        // For type 2 this word simply ends at 111; the second range, 120 to 124, that types 1, 4
        // and 5 have does not apply.
        if (v < 112)
            b.u32(0);
        b.u8(0).u32(8).i32(-5).i32(6).u16(7);
        if (v >= 134)
            b.u8(8);
        b.u8(1).u16(0x0304);
        if (v >= 192)
            b.u8(90);
        if (v >= 69)
            b.u8(1).u16(1280).u16(720);
        if (v >= 483)
            b.u8(11).u8(12).u8(13);
        tail(b, v);
        const Controller controller = loaded(b, v);
        // The stored mode 0 means Slow here, just as 2 means Fast in the type 1 test.
        EXPECT_EQ(controller.getDmxOutputMode(), DmxRefreshRate::Slow);
        // The switch is written as 0 where the version has it and defaults to true where it does
        // not, hence the negation.
        EXPECT_EQ(controller.getSerialPortSettings(1), (SerialPortSettings{!switchRead, 9600, 7, 2, 2}));
        EXPECT_EQ(controller.getAlternateIpAddress(), 0x0A000001u);
        EXPECT_EQ(controller.getAlternateSubnetMask(), 0xFF000000u);
        EXPECT_FALSE(controller.getAlternateIpDisabled());
        EXPECT_EQ(controller.getVideoMatrixId(), 8u);
        EXPECT_EQ(controller.getVideoSetting1(), -5);
        EXPECT_EQ(controller.getVideoSetting2(), 6);
        EXPECT_EQ(controller.getVideoSetting3(), 7);
        EXPECT_EQ(controller.getVideoSetting4(), v >= 134 ? 8 : 0);
        EXPECT_EQ(controller.getCarriedKind(), 1);
        EXPECT_EQ(controller.getCarriedIndex(), 0x0304);
        // Defaults are not all zero: this setting falls back to 100, and the resolution below to
        // 1920 x 1080.
        EXPECT_EQ(controller.getVideoSetting5(), v >= 192 ? 90 : 100);
        EXPECT_EQ(controller.getCustomResolution(), v >= 69);
        EXPECT_EQ(controller.getVideoWidth(), v >= 69 ? 1280 : 1920);
        EXPECT_EQ(controller.getVideoHeight(), v >= 69 ? 720 : 1080);
        EXPECT_EQ(controller.getVideoSetting6(), v >= 483 ? 11 : 0);
        EXPECT_EQ(controller.getVideoSetting8(), v >= 483 ? 13 : 0);
    }
}

TEST(Controller, Type3BlockByArchiveVersion)
{
    for (quint16 v : {9, 10, 103, 104, 128, 129, 690, 791}) {
        SCOPED_TRACE(v);
        Bytes b = head(v, 3, 512);
        // Mode, use of the alternate address, the address and its subnet mask. Here the switch
        // says that the address is in use, while types 2, 4 and 5 store that it is disabled.
        b.u8(2).u8(1).u32(0x0A000002).u32(0xFFFF0000);
        if (v <= 111)
            b.u32(0);
        b.u8(5).u16(6);
        // Type 3 has one port with an option of its own, stored from 10 to 690.
        if (v >= 10 && v <= 690)
            b.u8(1).u16(33).u16(44);
        // Six screen settings, then the switch for the inputs and outputs and the DALI interface
        // id.
        b.u8(70).u8(10).u32(5).u32(9).u8(0).u8(1).u8(1).u32(12);
        if (v >= 104)
            b.u16(0x1111).u16(0x2222);
        b.u8(1);
        if (v >= 129)
            b.u8(0);
        b.u32(21);
        tail(b, v);
        auto legacy = std::make_shared<LegacyStreamedData>();
        Controller controller;
        TestBytes::loadWithLegacy(controller, b.data, v, 4, legacy);
        EXPECT_EQ(controller.getDmxOutputMode(), DmxRefreshRate::Fast);
        EXPECT_TRUE(controller.getUseAlternateIp());
        EXPECT_EQ(controller.getAlternateIpAddress(), 0x0A000002u);
        EXPECT_EQ(controller.getCarriedKind(), 5);
        EXPECT_EQ(controller.getCarriedIndex(), 6);
        EXPECT_EQ(controller.getScreenSettings(), (ControllerScreenSettings{70, 10, 5, 9, false, true}));
        EXPECT_TRUE(controller.getIoFeaturesEnabled());
        EXPECT_TRUE(controller.hasIoFeatures());
        EXPECT_EQ(controller.getDaliInterfaceId(), 12u);
        EXPECT_EQ(controller.getCarriedWordA(), v >= 104 ? 0x1111 : 0);
        EXPECT_EQ(controller.getCarriedWordB(), v >= 104 ? 0x2222 : 0);
        EXPECT_TRUE(controller.getCarriedFlagA());
        EXPECT_EQ(controller.getCarriedFlagB(), v < 129);
        EXPECT_EQ(controller.getInterfaceConfigurationId(), 21u);
        EXPECT_TRUE(controller.hasInterfaceConfiguration());

        const auto& ports = legacy->getPassThroughBuses();
        if (v <= 690) {
            ASSERT_EQ(ports.at(4).size(), 1u);
            const EdmxPassThroughBus& port1 = *ports.at(4).at(1);
            // At version 9 no port is stored, yet a bus is still filed, with protocol 0, universe
            // 0xFFFF and option 0.
            EXPECT_EQ(port1.getInputProtocol(), v >= 10 ? 1 : 0);
            EXPECT_EQ(port1.getInputUniverse(), v >= 10 ? 33 : 0xFFFF);
            EXPECT_EQ(port1.getInputOption(), v >= 10 ? 44 : 0);
        } else {
            EXPECT_TRUE(ports.empty());
        }
    }
}

TEST(Controller, VideoControllerBlocksByArchiveVersion)
{
    // Types 4 and 5 share one block form, so the same bytes and expectations serve both.
    for (std::uint8_t model : {4, 5}) {
        for (quint16 v : {61, 62, 65, 66, 123, 124, 171, 172, 191, 192, 581, 582, 791}) {
            SCOPED_TRACE(testing::Message() << int(model) << " at " << v);
            Bytes b = head(v, model, 256000);
            // From 66 the block starts with the mode, address and subnet mask and has the disabled
            // switch after the optional word. Older streams have one 32-bit value in place of all
            // this, which the load must pass over.
            if (v >= 66) {
                b.u8(0).u32(0x0A000003).u32(0xFFFFFF00);
                if (v < 112 || (v >= 120 && v <= 124))
                    b.u32(0);
                b.u8(0);
            } else {
                b.u32(0x99);
            }
            if (v >= 124)
                b.u8(1).i32(-1).i32(2).u16(3).u8(4);
            if (v >= 66)
                b.u8(2).u16(0x0506);
            if (v >= 192)
                b.u8(50);
            if (v >= 582)
                b.u8(6).u8(7).u8(8);
            b.u32(15);
            // In these versions the controller holds its content targets itself: a map with one
            // entry under key 3. From 172 no such map is stored.
            if (v >= 62 && v <= 171) {
                b.tag(8).u32(1).u8(3).tag(258);
                // The name joined the record at 77, so the versions 62 to 66 load an empty one.
                if (v >= 77)
                    b.str("Target");
                b.f64(1).f64(2).i32(640).i32(480).i32(1);
                b.f64(3).f64(4).u32(5).u32(6).f64(0.5).f64(0.5).f64(0.5).f64(0.5);
            }
            if (v >= 62)
                tail(b, v);
            else
                b.u8(1); // the pass-through step is skipped before 62
            auto legacy = std::make_shared<LegacyStreamedData>();
            Controller controller;
            TestBytes::loadWithLegacy(controller, b.data, v, 7, legacy);
            // Without a stored mode the value is Normal, not Slow, so a stored 0 and a missing
            // byte are different things.
            EXPECT_EQ(controller.getDmxOutputMode(), v >= 66 ? DmxRefreshRate::Slow : DmxRefreshRate::Normal);
            EXPECT_EQ(controller.getAlternateIpAddress(), v >= 66 ? 0x0A000003u : 0u);
            EXPECT_EQ(controller.getAlternateIpDisabled(), v < 66);
            EXPECT_EQ(controller.getVideoSwitch(), v >= 124);
            EXPECT_EQ(controller.getVideoSetting1(), v >= 124 ? -1 : 0);
            // The default is 1 here, while video setting 1 defaults to 0.
            EXPECT_EQ(controller.getVideoSetting3(), v >= 124 ? 3 : 1);
            EXPECT_EQ(controller.getCarriedKind(), v >= 66 ? 2 : 0);
            EXPECT_EQ(controller.getCarriedIndex(), v >= 66 ? 0x0506 : 0xFFFF);
            EXPECT_EQ(controller.getVideoSetting5(), v >= 192 ? 50 : 100);
            EXPECT_EQ(controller.getVideoSetting7(), v >= 582 ? 7 : 0);
            EXPECT_EQ(controller.getPictureContainerId(), 15u);
            const auto& targets = legacy->getVideoTargets();
            if (v >= 62 && v <= 171) {
                ASSERT_EQ(targets.size(), 1u);
                // The key pairs the controller's object id, 7, with the target's key in the map,
                // 3.
                const LegacyStreamedData::ContentMask& target = targets.at({7, 3});
                EXPECT_EQ(target.name, v >= 77 ? "Target" : "");
                EXPECT_EQ(target.size, QSize(640, 480));
            } else {
                EXPECT_TRUE(targets.empty());
            }
        }
    }
}

TEST(Controller, Type7And10BlocksByArchiveVersion)
{
    for (std::uint8_t model : {7, 10}) {
        for (quint16 v : {365, 366, 399, 400, 791}) {
            SCOPED_TRACE(testing::Message() << int(model) << " at " << v);
            Bytes b = head(v, model, 512);
            b.u8(2);
            // The mirroring flag is stored from 400, with no regard to capacity, and is false in
            // older streams.
            if (v >= 400)
                b.u8(1);
            b.u8(1).u32(0x0A000004).u32(0xFFFFFF00).u32(3);
            if (v >= 366)
                b.u16(0x0A0A).u16(0x0B0B).u8(1).u8(1);
            tail(b, v);
            const Controller controller = loaded(b, v);
            EXPECT_EQ(controller.getDmxOutputMode(), DmxRefreshRate::Fast);
            EXPECT_EQ(controller.getDmxMirrored(), v >= 400);
            EXPECT_TRUE(controller.getUseAlternateIp());
            EXPECT_EQ(controller.getAlternateIpAddress(), 0x0A000004u);
            // Type 10 keeps its DALI interface and carried words in the stream but does not answer them.
            EXPECT_EQ(controller.getDaliInterfaceId(), model == 7 ? 3u : 0xFFFFFFFFu);
            EXPECT_EQ(controller.getCarriedWordA(), model == 7 && v >= 366 ? 0x0A0A : 0);
            // For type 7 this flag is false when the stream lacks it, whereas types 1 and 3 take
            // true in that case.
            EXPECT_EQ(controller.getCarriedFlagB(), model == 7 && v >= 366);
            // The getters say nothing about what a type 10 block holds, so the saved bytes are
            // compared as well.
            EXPECT_EQ(resave(controller), TestBytes::saveToBytes(controller));
        }
    }
}

// Controllers of the retired touch-panel types hand their screen block to
// the project upgrade and, saved before that upgrade, load back.
TEST(Controller, RetiredTouchPanelTypesLoadAndSaveTheirBlock)
{
    for (quint16 v : {200, 791}) {
        SCOPED_TRACE(v);
        Bytes b = head(v, 8, 512);
        // Four numbers of the screen, two switches and a 32-bit value, in the same order as the
        // members of the expected record.
        b.u8(60).u8(20).u32(2).u32(4).u8(1).u8(0).u32(0x77);
        tail(b, v);
        auto legacy = std::make_shared<LegacyStreamedData>();
        Controller controller;
        TestBytes::loadWithLegacy(controller, b.data, v, 9, legacy);
        const LegacyStreamedData::TouchPanelSettings expected{60, 20, 2, 4, 1, 0, 0x77};
        ASSERT_EQ(legacy->getTouchPanelSettings().count(9), 1u);
        EXPECT_EQ(legacy->getTouchPanelSettings().at(9), expected);

        const QByteArray saved = TestBytes::saveToBytes(controller);
        // A second, empty record, so that the settings found below can only come from the saved
        // bytes and not from the first load.
        auto again = std::make_shared<LegacyStreamedData>();
        Controller reopened;
        TestBytes::loadWithLegacy(reopened, saved, Archive::CurrentArchiveVersion, 9, again);
        EXPECT_EQ(again->getTouchPanelSettings().at(9), expected);
        EXPECT_EQ(TestBytes::saveToBytes(reopened), saved);
    }
}

TEST(Controller, NewControllerStreamForm)
{
    const Controller controller;
    Bytes expected;
    // A name never set is Qt's null string.
    expected.u8(0).u32(512).tag(441).u32(0).nullStr().tag(8).u32(0).u32(0x0182).u32(38400).u8(8).u8(1).u8(0);
    // The auxiliary identifier is all ones until it is set, and the input bytes below are zero.
    expected.u32(0xFFFFFFFF);
    for (int i = 0; i < 24; ++i)
        expected.u8(0);
    // The bit set is written at its full length of 8000 bits even when no bus is chosen.
    expected.tag(24).u32(8000).raw(QByteArray(1000, 0)).u8(0).u8(0).u8(0).u8(0).u16(0);
    EXPECT_EQ(TestBytes::saveToBytes(controller), expected.data);

    // The new controller was saved with no units, so the unit expected next was added by the load.
    Controller loaded;
    TestBytes::loadFrom(loaded, expected.data, Archive::CurrentArchiveVersion);
    // Loading always leaves a unit 0.
    EXPECT_EQ(loaded.getSerialNumbers(), (std::map<std::uint32_t, QString>{{0, ""}}));
    EXPECT_EQ(loaded.getPatchCapacity(), 512u);
    EXPECT_EQ(loaded.getTwoByteCode(), 0x0182u);
}

// Every model saves, loads back and saves the same bytes, in both stream forms;
// a clone saves the same bytes and belongs to no array.
TEST(Controller, RoundTripsAndClones)
{
    for (std::uint8_t model : {0, 1, 2, 3, 4, 5, 7, 9, 10, 11}) {
        SCOPED_TRACE(int(model));
        Controller controller;
        // Given so that the check on the clone's id below means something: the copy must not take
        // over the 3.
        controller.setObjectId(3);
        controller.setModelType(model);
        controller.setUserNumber(12);
        controller.setUserName("North");
        // Unit 0 has to exist before the first save. A load adds a missing one, and the second
        // save would then differ from the first.
        controller.setSerialNumber(0, "K-1");
        controller.setSerialNumber(4, "K-4");
        controller.setVlanTag(4, 44);
        controller.setGpioInputHigh(1, 33);
        controller.setTwoByteCode(0x1FF);
        controller.setAuxIdentifier(17);
        controller.setTrailingWord(18);
        controller.setArtnetSync(true);
        // The setters from here on are called on all the models, with or without the field. What a
        // model ignores does not matter, as saved bytes are compared with saved bytes.
        controller.setDmxOutputMode(DmxRefreshRate::Fast);
        controller.setAlternateIpAddress(0x0A0B0C0D);
        controller.setUseAlternateIp(true);
        controller.setCarriedKind(2);
        controller.setCarriedWordB(99);
        controller.setVideoSetting2(-9);
        controller.setScreenOffEnabled(false);
        controller.setDaliInterfaceId(6);
        controller.setSerial2BaudRate(115200);
        Pellin::Bitvector buses = Pellin::makeBitvector(8000);
        // The last of the 8000 bits, so a bit set cut short by one byte or one bit loses it.
        buses.set(7999);
        controller.setPassThroughBuses(buses);

        const QByteArray saved = TestBytes::saveToBytes(controller);
        EXPECT_EQ(resave(controller), saved);

        Controller fromText;
        TestBytes::textRoundTrip(controller, fromText);
        EXPECT_EQ(TestBytes::saveToBytes(fromText), saved);

        const std::unique_ptr<Archive::ObjectBase> copy = controller.clone();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(TestBytes::saveToBytes(static_cast<const Controller&>(*copy)), saved);
    }
}

TEST(Controller, ModelChangeCarriesWhatModelsShare)
{
    // Builds a new type 3 controller for each use, since changing the model type alters the object
    // and the cases must not affect one another.
    auto typeThree = [] {
        Controller controller;
        controller.setModelType(3);
        controller.setUseAlternateIp(true);
        controller.setAlternateIpAddress(0x0A000009);
        controller.setAlternateSubnetMask(0xFFFFFF00);
        controller.setCarriedWordA(1);
        controller.setCarriedWordB(2);
        controller.setCarriedFlagA(true);
        controller.setCarriedKind(6);
        controller.setCarriedIndex(7);
        controller.setVlanTag(0, 100);
        controller.setGpioInputType(3, 1);
        return controller;
    };

    // 3 -> 1: the address, words and flags come along; capacity 1024; tags and inputs stay.
    Controller one = typeThree();
    one.setModelType(1);
    EXPECT_EQ(one.getPatchCapacity(), 1024u);
    EXPECT_TRUE(one.getUseAlternateIp());
    EXPECT_EQ(one.getAlternateIpAddress(), 0x0A000009u);
    EXPECT_EQ(one.getAlternateSubnetMask(), 0xFFFFFF00u);
    EXPECT_EQ(one.getCarriedWordA(), 1);
    EXPECT_EQ(one.getCarriedWordB(), 2);
    EXPECT_TRUE(one.getCarriedFlagA());
    EXPECT_EQ(one.getCarriedKind(), 6);
    EXPECT_EQ(one.getCarriedIndex(), 7);
    // Type 3 has nothing to pass on for these fields, so they start at their defaults: no paired
    // controller, selector 1 and mode Normal.
    EXPECT_EQ(one.getPairedControllerId(), 0xFFFFFFFFu);
    EXPECT_EQ(one.getSelectorValue(), 1);
    EXPECT_EQ(one.getDmxOutputMode(), DmxRefreshRate::Normal);
    // The tag belongs to the unit and not to the model block, so replacing the block leaves it
    // alone. The change to type 4 below clears it on purpose.
    EXPECT_EQ(one.getVlanTag(0), 100);
    EXPECT_EQ(one.getGpioInput(3), (GpioInputConfig{1, 0, 50}));

    // 3 -> 4: VLAN tags cleared; capacity and inputs unchanged; the used address comes along.
    Controller four = typeThree();
    four.setModelType(4);
    EXPECT_EQ(four.getPatchCapacity(), 512u);
    EXPECT_EQ(four.getUnits().at(0).vlanTag, 0);
    EXPECT_EQ(four.getGpioInput(3), (GpioInputConfig{1, 0, 50}));
    // Type 3 stores whether the address is used and type 4 whether it is disabled, so the switch
    // is inverted on the way: used true becomes disabled false.
    EXPECT_FALSE(four.getAlternateIpDisabled());
    EXPECT_EQ(four.getAlternateIpAddress(), 0x0A000009u);
    EXPECT_EQ(four.getCarriedKind(), 6);
    EXPECT_EQ(four.getPictureContainerId(), 0xFFFFFFFFu);
    EXPECT_EQ(four.getVideoSetting5(), 100);

    // 2 -> 1 and 5 -> 1 reset the inputs; from 2 an unused address is not carried.
    for (std::uint8_t from : {2, 5}) {
        Controller controller;
        controller.setModelType(from);
        controller.setAlternateIpAddress(0x0A000001);
        // The address is set but switched off, which must leave type 1 with neither the switch nor
        // the address.
        controller.setAlternateIpDisabled(true);
        controller.setModelType(1);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(controller.getGpioInput(i), (GpioInputConfig{2, 0, 50}));
        EXPECT_FALSE(controller.getUseAlternateIp());
        EXPECT_EQ(controller.getAlternateIpAddress(), 0u);
    }

    // 1 -> 3: a carried kind of 1 becomes kind 0 with no index; other kinds stay.
    for (std::uint8_t kind : {1, 2}) {
        Controller controller;
        controller.setModelType(1);
        controller.setCarriedKind(kind);
        controller.setCarriedIndex(40);
        controller.setModelType(3);
        // For kind 1 the index 40 would have no meaning after the change and becomes 0xFFFF, the
        // value for none. With kind 2 both 2 and 40 stay.
        EXPECT_EQ(controller.getCarriedKind(), kind == 1 ? 0 : kind);
        EXPECT_EQ(controller.getCarriedIndex(), kind == 1 ? 0xFFFF : 40);
        EXPECT_EQ(controller.getScreenSettings(), ControllerScreenSettings());
        EXPECT_EQ(controller.getPatchCapacity(), 512u);
    }

    // 5 -> 4 clears video settings 6 to 8 and keeps the rest; 4 -> 5 keeps everything.
    Controller video;
    video.setModelType(5);
    video.setPictureContainerId(3);
    video.setVideoSetting6(9);
    video.setModelType(4);
    EXPECT_EQ(video.getPictureContainerId(), 3u);
    // The two directions differ, so the setting has to be given again before the change back to
    // type 5.
    EXPECT_EQ(video.getVideoSetting6(), 0);
    video.setVideoSetting6(9);
    video.setModelType(5);
    EXPECT_EQ(video.getVideoSetting6(), 9);

    // 7 -> 10 keeps the block; 2 -> 10 builds it with capacity 512.
    Controller node;
    node.setModelType(7);
    node.setDmxMirrored(true);
    node.setModelType(10);
    EXPECT_TRUE(node.getDmxMirrored());
    Controller fromVideo;
    fromVideo.setModelType(2);
    fromVideo.setModelType(10);
    // 512 and not the 0 that getDefaultPatchCapacity answers for type 10.
    EXPECT_EQ(fromVideo.getPatchCapacity(), 512u);
    EXPECT_EQ(fromVideo.getDmxOutputMode(), DmxRefreshRate::Normal);
}

TEST(Controller, MirroringFollowsTheCapacityOfType1)
{
    Controller controller;
    controller.setModelType(1);
    EXPECT_FALSE(controller.getDmxMirrored());
    // Setting the capacity to 512 turns mirroring on by itself; nothing here calls setDmxMirrored.
    controller.setPatchCapacity(512);
    EXPECT_TRUE(controller.getDmxMirrored());
    EXPECT_TRUE(controller.offersDmxMirroring());
    controller.setPatchCapacity(1024);
    EXPECT_FALSE(controller.getDmxMirrored()); // kept, but not answered at this capacity
    EXPECT_FALSE(controller.offersDmxMirroring());
    controller.setPatchCapacity(512);
    EXPECT_TRUE(controller.getDmxMirrored());
    // Each lambda makes its own controller with no capacity set by the test, so the answer follows
    // from the model type and its initial state.
    for (const std::uint8_t type : {7, 10})
        EXPECT_TRUE([type] { Controller other; other.setModelType(type); return other.offersDmxMirroring(); }()) << int(type);
    for (const std::uint8_t type : {0, 2, 3, 4, 5, 11})
        EXPECT_FALSE([type] { Controller other; other.setModelType(type); return other.offersDmxMirroring(); }()) << int(type);
}

// A model without a field ignores the setter and answers a fixed value from the getter, so callers
// need not test the type before reading.
TEST(Controller, AccessorsAnswerFixedValuesForOtherModels)
{
    Controller controller;
    controller.setModelType(11);
    controller.setDmxOutputMode(DmxRefreshRate::Fast);
    controller.setAlternateIpAddress(5);
    controller.setUseAlternateIp(true);
    controller.setVideoSetting3(9);
    controller.setScreenBrightness(9);
    controller.setDaliInterfaceId(9);
    controller.setVlanTag(0, 9);
    EXPECT_EQ(controller.getDmxOutputMode(), DmxRefreshRate::None);
    EXPECT_EQ(controller.getAlternateIpAddress(), 0u);
    EXPECT_FALSE(controller.getUseAlternateIp());
    // The fixed answer is 1 here, the same default the video models use when their stream lacks
    // this setting.
    EXPECT_EQ(controller.getVideoSetting3(), 1);
    EXPECT_EQ(controller.getScreenSettings(), (ControllerScreenSettings{0, 0, 0, 0, false, false}));
    EXPECT_EQ(controller.getDaliInterfaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(controller.getPairedControllerId(), 0xFFFFFFFFu);
    EXPECT_EQ(controller.getVlanTag(0), 0);
    EXPECT_EQ(controller.getUnits().count(0), 0u); // the setter did not create the unit
    EXPECT_FALSE(controller.hasIoFeatures());
    EXPECT_FALSE(controller.hasInterfaceConfiguration());

    Controller two;
    two.setModelType(2);
    // Type 2 answers true although nothing was set, and its alternate address starts out disabled.
    EXPECT_TRUE(two.hasIoFeatures());
    EXPECT_TRUE(two.getAlternateIpDisabled());
}

TEST(Controller, UnitsAndSerialNumbers)
{
    Controller controller;
    controller.setModelType(7);
    controller.setSerialNumber(2, "B");
    controller.setSerialNumber(0, "A");
    // The same serial number as unit 2, to show below that the search answers the lowest unit id.
    controller.setSerialNumber(5, "B");
    controller.setVlanTag(0, 12);

    EXPECT_EQ(controller.findUnitBySerialNumber(7, "B"), 2u);
    // The model type must match too: this controller is of type 7, so asking for type 10 finds
    // nothing, even for a known serial number.
    EXPECT_EQ(controller.findUnitBySerialNumber(10, "B"), 0xFFFFFFFFu);
    EXPECT_EQ(controller.findUnitBySerialNumber(7, "C"), 0xFFFFFFFFu);
    EXPECT_EQ(controller.getSerialNumber(9), "");

    // Changes units that exist and creates none: 9 is dropped, and 2 and 5, which are not in the
    // list, lose their serial numbers.
    controller.assignSerialNumbers({{0, "X"}, {9, "Z"}});
    EXPECT_EQ(controller.getSerialNumbers(), (std::map<std::uint32_t, QString>{{0, "X"}, {2, ""}, {5, ""}}));

    // Unit 0 cannot be removed. Its serial number is emptied while its VLAN tag of 12 stays; unit
    // 5 is really taken out, which leaves 0 and 2.
    controller.removeUnit(0);
    controller.removeUnit(5);
    ASSERT_EQ(controller.getUnits().size(), 2u);
    EXPECT_EQ(controller.getUnits().at(0), (ControllerUnit{"", 12}));

    // Unlike removing unit 0, this also clears the tag and drops the other units.
    controller.resetUnits();
    ASSERT_EQ(controller.getUnits().size(), 1u);
    EXPECT_EQ(controller.getUnits().at(0), ControllerUnit());
}

TEST(Controller, DigitalInputs)
{
    Controller seven;
    seven.setModelType(7);
    // Type 7 does not accept a new input type, so input 2 keeps type 2, but it does accept the low
    // value on the next line.
    seven.setGpioInputType(2, 1);
    seven.setGpioInputLow(1, 4);
    // A new controller's inputs were reset by the model change.
    EXPECT_EQ(seven.getGpioInput(2), (GpioInputConfig{2, 0, 50}));
    EXPECT_EQ(seven.getGpioInput(1), (GpioInputConfig{2, 4, 50}));

    Controller ten;
    // On type 10 the input type can be set, so the same call changes it from 2 to 1.
    ten.setModelType(10);
    ten.setGpioInputType(2, 1);
    // Writing to index 8 or -1 must have no effect, as there are eight inputs, 0 to 7.
    ten.setGpioInputHigh(8, 1);
    ten.setGpioInputHigh(-1, 1);
    EXPECT_EQ(ten.getGpioInput(2), (GpioInputConfig{1, 0, 50}));
    // Indices outside the eight inputs answer an empty record.
    EXPECT_EQ(ten.getGpioInput(8), GpioInputConfig());
    EXPECT_EQ(ten.getGpioInput(-1), GpioInputConfig());
}

TEST(Controller, CapacitiesAndLimitsPerModel)
{
    struct Case
    {
        std::uint8_t model;
        std::uint32_t defaultCapacity, maximumCapacity;
        // The number of entries in the list of capacities offered for the model; 0 means an empty
        // list.
        std::size_t choices;
        std::uint32_t remoteDevices;
    };
    const Case cases[] = {
        {1, 1024, 2048, 0, 64},        {2, 10240, 51200, 10, 100}, {3, 512, 512, 0, 64},
        {4, 256000, 768000, 6, 100},   {5, 256000, 1536000, 7, 100}, {7, 0, 0, 0, 0},
        {10, 0, 0, 0, 0},              {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.model));
        EXPECT_EQ(Controller::getDefaultPatchCapacity(c.model), c.defaultCapacity);
        EXPECT_EQ(Controller::getMaximumPatchCapacity(c.model), c.maximumCapacity);
        EXPECT_EQ(Controller::getPatchCapacityChoices(c.model).size(), c.choices);
        EXPECT_EQ(Controller::getMaxRemoteDevices(c.model), c.remoteDevices);
    }
    // The choices count blocks of 512 channels: 3000 * 512 = 1536000, the maximum of type 5 in the
    // table above.
    EXPECT_EQ(Controller::getPatchCapacityChoices(5).back(), 3000u);
    // Equal addresses show that the list is returned by reference to one object and not built for
    // each call.
    EXPECT_EQ(&Controller::getPatchCapacityChoices(2), &Controller::getPatchCapacityChoices(2));

    // Type 1 gets one interface for 32 channels: 2048 / 32 = 64. For type 3 the capacity plays no
    // part, and 2048 still gives 16.
    EXPECT_EQ(Controller::getMaxDaliInterfaces(1, 2048), 64u);
    EXPECT_EQ(Controller::getMaxDaliInterfaces(1, 1024), 32u);
    EXPECT_EQ(Controller::getMaxDaliInterfaces(1, 512), 16u);
    EXPECT_EQ(Controller::getMaxDaliInterfaces(3, 2048), 16u);
    EXPECT_EQ(Controller::getMaxDaliInterfaces(2, 0), 100u);
    EXPECT_EQ(Controller::getMaxDaliInterfaces(7, 512), 0u);

    // Whole blocks of 512 channels are counted and doubled, up to 200. 1280 has two whole blocks
    // and gives 4, 767 has one and gives 2, and 60000 has 117, which would give 234 and is cut to
    // 200.
    const std::pair<std::uint32_t, std::uint32_t> doubled[] = {
        {1280, 4}, {1536, 6}, {51200, 200}, {60000, 200}, {0, 0}, {767, 2}};
    for (auto [channels, universes] : doubled)
        EXPECT_EQ(Controller::getDoubledUniverseCount(channels), universes) << channels;

    Controller three;
    three.setModelType(3);
    EXPECT_EQ(three.getTouchScreenSize(), QSize(480, 272));
    // A model without a touch screen answers (-1, -1), the size of a default QSize, which Qt
    // treats as invalid.
    EXPECT_EQ(Controller().getTouchScreenSize(), QSize(-1, -1));
}

TEST(Controller, CompatibleModelTypes)
{
    struct Case
    {
        // The relation has a direction: type 7 accepts 10, but 10 does not accept 7. Nor is a type
        // compatible with itself as a rule, as 7 and 7 shows.
        std::uint8_t own;
        std::uint8_t other;
        bool compatible;
    };
    const Case cases[] = {
        {0, 0, true},  {0, 9, true},   {1, 0, false}, {1, 3, true},  {2, 4, false}, {3, 9, true},
        {4, 5, true},  {5, 1, false},  {7, 10, true}, {7, 7, false}, {10, 7, false}, {6, 6, false},
    };
    for (const Case& c : cases) {
        Controller controller;
        controller.setModelType(c.own);
        EXPECT_EQ(controller.isCompatibleModelType(c.other), c.compatible) << int(c.own) << " " << int(c.other);
    }
}


const Archive::ArrayInitialiser* outputArrays()
{
    // Both arrays are needed, since the controllers refer to their buses by object id and the bus
    // tests look them up. The row with NO_ID ends the table.
    static const Archive::ArrayInitialiser table[] = {
        {Controller::_getArrayId(), Archive::StorageBinary, "controller", 40},
        {EdmxPassThroughBus::_getArrayId(), Archive::StorageBinary, "edmx_pass_through_buses", 8000},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

// Gives a test an empty database with both arrays and makes it current, because the static
// functions of Controller are mostly called without naming one.
class ControllerDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), outputArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // The array is chosen by the object's type. The tests open an EditContext before they call
    // this and commit it when their objects are in.
    template <class T>
    void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};


TEST_F(ControllerDatabase, DisplayNames)
{
    {
        Archive::EditContext edit;
        auto unnamed = std::make_shared<Controller>();
        // User number 3 differs from object id 0, so the name built from it below shows which of
        // the two is used.
        unnamed->setUserNumber(3);
        unnamed->setModelType(1);
        add(0, unnamed);
        auto named = std::make_shared<Controller>();
        named->setUserNumber(4);
        named->setUserName("Roof");
        named->setModelType(5);
        add(1, named);
        edit.commit();
    }
    bool usedDefault = false;
    // Without a name the text is made from the user number, the flag reports it, and the second
    // argument puts the number in front.
    EXPECT_EQ(Controller::getDisplayName(0, true, 6, &usedDefault), "3: Controller 3");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(Controller::getDisplayName(1, false, 6, &usedDefault), "Roof");
    EXPECT_FALSE(usedDefault);
    // The third argument selects the suffix. With 0 a type 5 controller gets one, with 1 a type 1
    // controller does, and 6 gives none in the calls above.
    EXPECT_EQ(Controller::getDisplayName(1, true, 0), "4: Roof (HMZ+)");
    EXPECT_EQ(Controller::getDisplayName(0, false, 1), "Controller 3 (VJD)");
    // An id with no object, and the all-ones id below it, both give an empty text and not a
    // default name.
    EXPECT_EQ(Controller::getDisplayName(2, true, 6), "");
    EXPECT_EQ(Controller::getDisplayName(0xFFFFFFFF, true, 6), "");
    EXPECT_EQ(Controller::getDisplayName(0, true, 6, nullptr, 99), ""); // no such database
    // The type 5 controller is what counts here: in the next test a type 1 controller alone gives
    // false.
    EXPECT_TRUE(Controller::projectHasHmzController());
}

TEST_F(ControllerDatabase, PassThroughBusesAndHmzControllers)
{
    {
        Archive::EditContext edit;
        auto idle = std::make_shared<EdmxPassThroughBus>();
        idle->setUserNumber(5);
        // Object ids and user numbers are kept apart on purpose: bus 10 has number 5 and bus 11
        // has number 6.
        add(10, idle);
        auto active = std::make_shared<EdmxPassThroughBus>();
        active->setUserNumber(6);
        // The protocol is what makes a bus active; the idle one keeps its default.
        active->setInputProtocol(2);
        add(11, active);
        auto controller = std::make_shared<Controller>();
        controller->setModelType(1);
        add(0, controller);
        edit.commit();
    }
    EXPECT_FALSE(Controller::projectHasHmzController());

    Controller controller;
    Pellin::Bitvector buses = Pellin::makeBitvector(8000);
    buses.set(10);
    buses.set(12); // no such bus
    controller.setPassThroughBuses(buses);
    // Bus 10 exists but is idle and bus 12 does not exist, so neither counts as active.
    EXPECT_FALSE(controller.hasActivePassThroughBus());
    // The bits are object ids but the question is about user numbers, so the bus has to be looked
    // up: bit 10 answers to number 5.
    EXPECT_TRUE(controller.hasPassThroughBusNumber(5));
    EXPECT_FALSE(controller.hasPassThroughBusNumber(6));
    buses.set(11);
    controller.setPassThroughBuses(buses);
    EXPECT_TRUE(controller.hasActivePassThroughBus());
    EXPECT_TRUE(controller.hasPassThroughBusNumber(6));
}

TEST(Controller, CraftedStreamsFailCleanly)
{
    // A unit count far beyond the stream's size.
    Bytes b;
    // Claims more than two thousand million units and then ends. The load has to report the normal
    // read error and not try to make room for the claimed count first.
    b.u8(0).u32(512).tag(441).u32(1).str("").tag(8).u32(0x7FFFFFFF);
    Controller controller;
    EXPECT_EQ(TestSupport::errorOf([&] { TestBytes::loadFrom(controller, b.data, 791); }), "Error reading from file");
    // A truncated model block.
    Bytes truncated = head(791, 1);
    // One byte of the type 1 block, the mode, and then nothing, so the stream ends in the middle
    // of the model's fields.
    truncated.u8(1);
    EXPECT_EQ(TestSupport::errorOf([&] { TestBytes::loadFrom(controller, truncated.data, 791); }),
              "Error reading from file");
}

} // namespace ControllerTestFile
