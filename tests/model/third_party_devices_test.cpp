/*
 * Checks third-party lighting devices and the Advatek configuration they can hold: defaults by
 * model, setters, port ranges, colour orders and the stream forms of several versions. A device
 * wraps a configuration that is either empty or an Advatek one, and the tests reach the latter
 * through getAdvatek(). Stream tests join a common device head to a block of fields and add the
 * parts that differ by version. Tests that expect a diagnostic swap in a global print sink that
 * collects lines in a shared list, so they clear the list first and put the previous sink back
 * afterwards.
 */
#include "model/third_party_devices/advatek/pixel_format.h"
#include "model/third_party_devices/third_party_device_key.h"
#include "model/third_party_devices/third_party_device.h"

#include "pellin_core/diagnostics.h"

#include "stream_bytes.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestBytes::Bytes;
using TestSupport::errorOf;
using ThirdPartyDevices::thirdPartyMakerName;
using ThirdPartyDevices::thirdPartyModelName;

namespace ThirdPartyDevicesTestFile {

// Shared by the tests that capture output; each clears it before installing the sink.
std::vector<std::string> g_printed;

// A plain function, since its address is handed over as the sink. The text is copied into a
// string, so it stays valid after the caller's buffer is gone.
void capture(const char* text)
{
    g_printed.emplace_back(text);
}

// The Advatek fields of a one-port configuration of model 2.
Bytes advatekFields()
{
    // The block has no leading tag; callers put tag 755 in front of it.
    Bytes b;
    b.u16(2).u8(1).str("WS2811").u8(1).u16(800).u8(0).u8(1).u8(0);
    b.u8(1); // one port
    // After the name come pixel count 100, start universe 3, start channel 6, 2 null pixels and
    // port option 9. The colour order is a length and its entries, here 4 and then 3, 2, 1, 0.
    // Brightness is written as a double, and 0.5 converts to a float without loss, so the test can
    // compare it exactly.
    b.str("Out").u16(100).u16(3).u16(6).u16(2).u16(9).u16(1).u8(4).u8(3).u8(2).u8(1).u8(0).f64(0.5).u8(1);
    // The output settings: the u16 is outputValue, and the run 3, 0, 1, 2 is a colour order of
    // three entries with its length in front.
    b.u8(2).u8(3).u16(9).u8(4).u8(5).u8(3).u8(0).u8(1).u8(2).u8(1);
    return b;
}

// A device of model 2 with key byte 7, assigned id 5 and one label.
Bytes deviceHead()
{
    // Ends with the tag that opens the configuration, because what follows depends on the version.
    // The label list holds one pair, number 3 with text "L3".
    return Bytes().tag(753).u16(2).u8(7).u32(5).tag(8).u32(1).u32(3).str("L3").tag(754);
}


TEST(ThirdPartyDevice, NewDevices)
{
    const ThirdPartyDevice device(ThirdPartyDeviceKey(3));
    const Advatek::DeviceConfig* config = device.getConfig().getAdvatek();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getModel(), 3);
    // The model decides the port count: 32 for model 3, and further down 8 for model 1 and 64 for
    // model 5.
    ASSERT_EQ(config->getPorts().size(), 32u);
    for (std::uint32_t i = 0; i < 32; ++i) {
        // Names count from 1 but universes from 0, so "Port 1" starts at universe 0.
        EXPECT_EQ(config->getPorts()[i].portName, QString("Port %1").arg(i + 1));
        EXPECT_EQ(config->getPorts()[i].startUniverse, i);
        EXPECT_EQ(config->getPorts()[i].pixelCount, 0xFFFF);
    }
    EXPECT_EQ(config->getPixelSettings().pixelIc, "WS2812B");
    EXPECT_EQ(config->getOutputSettings().colourOrder, (Advatek::ColourOrder{0, 1, 2}));
    // Filling in defaults does not count as a change.
    EXPECT_FALSE(config->isModified());
    EXPECT_EQ(device.getAssignedId(), 0xFFFFFFFFu);

    // Models 1 to 5 have a configuration; these values lie just outside that range and at its far
    // end. The name is kept in the configuration, so an empty one has nowhere to store it and
    // setName has no effect.
    for (std::uint16_t model : {0, 6, 0xFFFF}) {
        ThirdPartyDevice empty{ThirdPartyDeviceKey(model)};
        EXPECT_TRUE(empty.getConfig().isEmpty()) << model;
        empty.setName("ignored");
        EXPECT_EQ(empty.getName(), "");
        EXPECT_FALSE(empty.getConfig().isModified());
    }
    EXPECT_EQ(ThirdPartyDevice(ThirdPartyDeviceKey(1)).getConfig().getAdvatek()->getPorts().size(), 8u);
    EXPECT_EQ(ThirdPartyDevice(ThirdPartyDeviceKey(5)).getConfig().getAdvatek()->getPorts().size(), 64u);

    ThirdPartyDevice named{ThirdPartyDeviceKey(2)};
    // A line break in a name is turned into a space.
    named.setName("Front\nof house");
    EXPECT_EQ(named.getName(), "Front of house");
    EXPECT_EQ(named.getLabel(4), "");
}

TEST(ThirdPartyDevice, ModelAndMakerNames)
{
    EXPECT_EQ(thirdPartyModelName(4, true), "E16-S Mk3");
    EXPECT_EQ(thirdPartyModelName(4, false), "PixLite E16-S Mk3");
    EXPECT_EQ(thirdPartyModelName(1, true), "A4-S Mk3");
    EXPECT_EQ(thirdPartyModelName(5, false), "PixLite T16X-S Mk3");
    EXPECT_EQ(thirdPartyModelName(9, true), "???");
    EXPECT_EQ(thirdPartyModelName(9, false), "???");
    EXPECT_EQ(thirdPartyModelName(0, false), "???");
    EXPECT_EQ(thirdPartyMakerName(0, true), "Advatek");
    EXPECT_EQ(thirdPartyMakerName(0, false), "Advatek Lighting");
    EXPECT_EQ(thirdPartyMakerName(1, true), "???");
    EXPECT_EQ(ThirdPartyDevices::thirdPartyMakerOf(3), 0);
    // 255 stands for no maker, while 0 is a real one.
    EXPECT_EQ(ThirdPartyDevices::thirdPartyMakerOf(6), 255);
}

TEST(AdvatekConfig, SettersMarkChanges)
{
    Advatek::DeviceConfig config(1);
    // Setters return the value held before the call and mark the configuration only when the new
    // value differs. 1500 is the default here, so the first call changes nothing.
    EXPECT_EQ(config.setIcSetting(1500), 1500);
    EXPECT_FALSE(config.isModified());
    EXPECT_EQ(config.setIcSetting(1000), 1500);
    EXPECT_TRUE(config.isModified());
    EXPECT_EQ(config.getPixelSettings().icSetting, 1000);
    config.clearModified();

    // Brightness is limited to 0..1; a port beyond the list changes nothing.
    EXPECT_EQ(config.setBrightness(2, 0.5f), 1.0f);
    // 1.7 is stored as 1.0, yet the call returns 0.5, the value from the line before.
    EXPECT_EQ(config.setBrightness(2, 1.7f), 0.5f);
    EXPECT_EQ(config.getPorts()[2].brightness, 1.0f);
    EXPECT_EQ(config.setBrightness(3, -4.0f), 1.0f);
    EXPECT_EQ(config.getPorts()[3].brightness, 0.0f);
    config.clearModified();
    // Model 1 has ports 0 to 7. For an index outside them there is no previous value, so the
    // setters return zero or an empty value.
    EXPECT_EQ(config.setBrightness(100, 0.3f), 0.0f);
    EXPECT_EQ(config.setPixelCount(8, 10), 0);
    EXPECT_EQ(config.setPortName(8, "x"), QString());
    EXPECT_EQ(config.setPortColourOrder(8, {1}), Advatek::ColourOrder());
    EXPECT_FALSE(config.isModified());

    // A whole port beyond the list gives a default port and stores nothing.
    Advatek::Port port;
    port.portName = "Wall";
    const Advatek::Port none = config.setPort(8, port);
    EXPECT_EQ(none, Advatek::Port());
    EXPECT_TRUE(none.portName.isEmpty());
    EXPECT_EQ(none.pixelCount, 0xFFFF);
    EXPECT_FALSE(config.isModified());
    // The returned port is the one that was replaced, hence its default name and not "Wall".
    EXPECT_EQ(config.setPort(0, port).portName, "Port 1");
    EXPECT_EQ(config.getPorts()[0], port);
    EXPECT_TRUE(config.isModified());

    // A group is replaced as a whole when any field differs.
    config.clearModified();
    Advatek::PixelSettings pixel = config.getPixelSettings();
    EXPECT_EQ(config.setPixelSettings(pixel), pixel);
    EXPECT_FALSE(config.isModified());
    pixel.icFlagB = true;
    pixel.pixelIc = "APA102";
    // Two fields were changed, and the result is the old group, in which the flag is still false.
    EXPECT_FALSE(config.setPixelSettings(pixel).icFlagB);
    EXPECT_TRUE(config.isModified());
    EXPECT_EQ(config.getPixelSettings(), pixel);

    config.clearModified();
    EXPECT_EQ(config.setColourOrder({0, 1, 2}), (Advatek::ColourOrder{0, 1, 2}));
    EXPECT_FALSE(config.isModified());
    EXPECT_EQ(config.setOutputValue(7), 0);
    EXPECT_TRUE(config.isModified());
}

TEST(AdvatekConfig, PortRange)
{
    struct Case
    {
        std::uint16_t pixels;
        std::uint16_t nullPixels;
        std::uint16_t groupSize;
        std::uint8_t fourth;
        std::uint8_t sixteen;
        // The four numbers are start universe, start channel, end universe and end channel.
        Advatek::PortRange range;
    };
    // Null pixels are taken off the pixel count, the rest is divided by the group size and rounded
    // up, and the result is multiplied by the bytes per pixel. A universe holds only whole pixels:
    // 510 channels at 3 bytes, 512 at 8. So 171 pixels need 513 channels and end on index 512,
    // which is channel 2 of the next universe. With both options on, 170 * 8 = 1360 channels end
    // on 1359 - 2 * 512 = 335, two universes on. A group size of 0 counts as 1.
    const Case cases[] = {
        {170, 0, 1, 0, 0, {4, 6, 4, 509}},
        {171, 0, 1, 0, 0, {4, 6, 5, 2}},
        {170, 0, 1, 1, 1, {4, 6, 6, 335}},
        // No channels: the range ends one universe below its start, on the last usable channel.
        {50, 50, 1, 0, 0, {4, 6, 3, 509}},
        {10, 60, 1, 0, 0, {4, 6, 3, 509}},
        // Ten pixels in groups of three drive four sets of channels.
        {10, 0, 3, 0, 0, {4, 6, 4, 11}},
        {10, 0, 0, 1, 0, {4, 6, 4, 39}},
        // Six bytes per pixel leave 510 usable channels.
        {85, 0, 1, 0, 1, {4, 6, 4, 509}},
    };
    for (const Case& c : cases) {
        Advatek::DeviceConfig config(1);
        // Universe 4 and channel 6 are the same in every case and come back unchanged as the start
        // of the range.
        config.setStartUniverse(0, 4);
        config.setStartChannel(0, 6);
        config.setPixelCount(0, c.pixels);
        config.setNullPixels(0, c.nullPixels);
        config.setGroupSize(0, c.groupSize);
        config.setFourthChannel(c.fourth);
        config.setSixteenBit(c.sixteen);
        EXPECT_EQ(config.portRange(0), c.range) << c.pixels << " " << c.nullPixels << " " << c.groupSize;
    }
    // Port 8 does not exist on model 1, so the range is a default one.
    EXPECT_EQ(Advatek::DeviceConfig(1).portRange(8), Advatek::PortRange());
}

TEST(AdvatekConfig, ColourOrdersAndStartChannels)
{
    // Letters map to R 0, G 1, B 2 and W 3 in either case. An order needs three or four of them,
    // and any other letter or length gives an empty result, which converts to false.
    EXPECT_EQ(Advatek::parseColourOrder("grbw"), (Advatek::ColourOrder{1, 0, 2, 3}));
    EXPECT_EQ(Advatek::parseColourOrder("BRG"), (Advatek::ColourOrder{2, 0, 1}));
    EXPECT_FALSE(Advatek::parseColourOrder("RGBA"));
    EXPECT_FALSE(Advatek::parseColourOrder("RG"));
    EXPECT_FALSE(Advatek::parseColourOrder("RGBWR"));
    EXPECT_EQ(Advatek::colourOrderText({2, 1, 0}), "BGR");

    g_printed.clear();
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&capture);
    // 7 is no colour, so it becomes "?" and is reported once; the other entries are still
    // converted.
    EXPECT_EQ(Advatek::colourOrderText({0, 7, 3}), "R?W");
    // The sink is restored before the assertions, because a failing ASSERT leaves the test at once
    // and would otherwise keep it installed for later tests.
    Pellin::setDebugPrintSink(previous);
    ASSERT_EQ(g_printed.size(), 1u);
    // Only fixed pieces of the message are compared, so the line number and the file ending can
    // change.
    EXPECT_NE(g_printed[0].find("Error Unhandled PixelColour at line "), std::string::npos);
    EXPECT_NE(g_printed[0].find(" in file third_party_devices/advatek/advatek_config"), std::string::npos);

    // Three bytes per pixel here, and eight for the next format: four channels of two bytes. A
    // start channel must be a multiple of that size and leave room for a whole pixel, so the last
    // ones are 510 - 3 = 507 and 512 - 8 = 504.
    const Advatek::PixelFormat rgb{0, 0, 0};
    const Advatek::PixelFormat wide{1, 1, 0};
    EXPECT_TRUE(Advatek::isValidStartChannel(rgb, 0));
    EXPECT_TRUE(Advatek::isValidStartChannel(rgb, 507));
    EXPECT_FALSE(Advatek::isValidStartChannel(rgb, 509));
    EXPECT_FALSE(Advatek::isValidStartChannel(rgb, 510));
    EXPECT_FALSE(Advatek::isValidStartChannel(rgb, 4));
    EXPECT_TRUE(Advatek::isValidStartChannel(wide, 504));
    EXPECT_FALSE(Advatek::isValidStartChannel(wide, 505));
    std::uint16_t value = 511;
    // The value is changed in place to the nearest valid start at or below it, and the result is
    // its pixel index. 511 / 3 = 170 would give 510, which is past the last start, so it becomes
    // index 169 and channel 507. Further down 13 becomes 8, index 1.
    EXPECT_EQ(Advatek::alignStartChannel(rgb, value), 169);
    EXPECT_EQ(value, 507);
    value = 600;
    EXPECT_EQ(Advatek::alignStartChannel(wide, value), 63);
    EXPECT_EQ(value, 504);
    value = 13;
    EXPECT_EQ(Advatek::alignStartChannel(wide, value), 1);
    EXPECT_EQ(value, 8);
}

TEST(AdvatekConfig, SameDevice)
{
    const ThirdPartyDevices::DeviceConfig empty;
    ThirdPartyDevices::DeviceConfig three(Advatek::DeviceConfig(3));
    ThirdPartyDevices::DeviceConfig otherThree(Advatek::DeviceConfig(3));
    otherThree.setName("other");
    // A different name and setting must not matter: sameDevice looks at the model and ignores what
    // the user has set.
    otherThree.getAdvatek()->setIcMode(4);
    const ThirdPartyDevices::DeviceConfig four(Advatek::DeviceConfig(4));
    EXPECT_TRUE(empty.sameDevice(ThirdPartyDevices::DeviceConfig()));
    EXPECT_TRUE(three.sameDevice(otherThree));
    EXPECT_FALSE(three.sameDevice(four));
    EXPECT_FALSE(three.sameDevice(empty));
    EXPECT_FALSE(empty.sameDevice(three));
    EXPECT_EQ(empty.getName(), "");
    EXPECT_TRUE(otherThree.isModified());
    otherThree.clearModified();
    EXPECT_FALSE(otherThree.isModified());
}

TEST(ThirdPartyDevice, StreamFormsByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool modified;
    };
    const QByteArray fields = advatekFields().data;
    // The byte after the head, or after the name in older forms, tells which configuration
    // follows; 1 is Advatek. Version 767 has no modified flag at all, so it loads as unmodified.
    const Case cases[] = {
        {770, deviceHead().u8(1).tag(755).raw(fields).tag(757).u8(1).str("Front").data, true},
        // Up to 769 the name comes first; 768 and 769 keep the modified flag after the ports.
        {769, deviceHead().str("Front").u8(1).tag(755).raw(fields).u8(1).data, true},
        {768, deviceHead().str("Front").u8(1).tag(755).raw(fields).u8(1).data, true},
        {767, deviceHead().str("Front").u8(1).tag(755).raw(fields).data, false},
    };
    ThirdPartyDevice first;
    // The 770 case has to stay first: it fills the device that the later ones are compared with.
    // The 767 case is left out of that comparison because its modified flag differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ThirdPartyDevice device;
        TestBytes::loadFrom(device, c.bytes, c.version);
        EXPECT_EQ(device.getKey(), ThirdPartyDeviceKey(2, 7));
        EXPECT_EQ(device.getAssignedId(), 5u);
        EXPECT_EQ(device.getLabel(3), "L3");
        EXPECT_EQ(device.getName(), "Front");
        const Advatek::DeviceConfig* config = device.getConfig().getAdvatek();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->isModified(), c.modified);
        EXPECT_EQ(config->getModel(), 2);
        EXPECT_EQ(config->getPixelSettings().pixelIc, "WS2811");
        EXPECT_EQ(config->getPixelSettings().icSetting, 800);
        EXPECT_TRUE(config->getPixelSettings().icFlagA);
        ASSERT_EQ(config->getPorts().size(), 1u);
        const Advatek::Port& port = config->getPorts()[0];
        EXPECT_EQ(port.portName, "Out");
        EXPECT_EQ(port.pixelCount, 100);
        EXPECT_EQ(port.startUniverse, 3);
        EXPECT_EQ(port.startChannel, 6);
        EXPECT_EQ(port.nullPixels, 2);
        EXPECT_EQ(port.portOption, 9);
        EXPECT_EQ(port.portColourOrder, (Advatek::ColourOrder{3, 2, 1, 0}));
        EXPECT_EQ(port.brightness, 0.5f);
        EXPECT_TRUE(port.portFlag);
        EXPECT_EQ(config->getOutputSettings().outputValue, 9);
        EXPECT_EQ(config->getOutputSettings().outputModeD, 5);
        EXPECT_TRUE(config->getOutputSettings().outputFlag);
        if (c.version == 770)
            first = device;
        else if (c.modified)
            EXPECT_EQ(device.getConfig(), first.getConfig());
    }

    // The current form is written whatever form was read.
    EXPECT_EQ(TestBytes::saveToBytes(first).toHex(), cases[0].bytes.toHex());
    ThirdPartyDevice text;
    TestBytes::textRoundTrip(first, text);
    EXPECT_EQ(text.getConfig(), first.getConfig());
    EXPECT_EQ(text.getLabels(), first.getLabels());
    EXPECT_EQ(text.getKey(), first.getKey());

    // A clone copies everything but the id.
    first.setObjectId(12);
    auto clone = first.clone();
    auto* copy = dynamic_cast<ThirdPartyDevice*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    // Equal bytes although the object ids differ, so the id is not part of what save writes.
    EXPECT_EQ(TestBytes::saveToBytes(*copy), TestBytes::saveToBytes(first));
}

TEST(ThirdPartyDevice, EmptyAndBadConfigurations)
{
    ThirdPartyDevice empty;
    // A default device has model 0xFFFF, no assigned id, an empty label list and configuration
    // index 0, with nothing after it.
    const QByteArray emptyBytes = Bytes().tag(753).u16(0xFFFF).u8(0).u32(0xFFFFFFFF).tag(8).u32(0).tag(754).u8(0).data;
    EXPECT_EQ(TestBytes::saveToBytes(empty).toHex(), emptyBytes.toHex());
    ThirdPartyDevice loaded;
    // Loaded into the same object twice, here and at version 769 below, and it must be empty after
    // both.
    TestBytes::loadFrom(loaded, emptyBytes, 791);
    EXPECT_TRUE(loaded.getConfig().isEmpty());
    // Up to 769 an empty configuration still carries a name, which is dropped.
    TestBytes::loadFrom(loaded, deviceHead().str("gone").u8(0).data, 769);
    EXPECT_TRUE(loaded.getConfig().isEmpty());
    EXPECT_EQ(loaded.getName(), "");

    // An alternative this program does not know fails the load, not the program.
    g_printed.clear();
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&capture);
    ThirdPartyDevice bad;
    // Index 2 follows the two known ones, 0 for empty and 1 for Advatek. The load throws with this
    // text and also prints one diagnostic, which the sink catches.
    EXPECT_EQ(errorOf([&] { TestBytes::loadFrom(bad, deviceHead().u8(2).data, 791); }),
              "Unhandled ThirdPartyDevices::DeviceConfig stream in variant index");
    Pellin::setDebugPrintSink(previous);
    ASSERT_EQ(g_printed.size(), 1u);
    EXPECT_NE(g_printed[0].find("in file third_party_devices/third_party_devices_config"), std::string::npos);

    // A port count the stream cannot hold is a stream error.
    ThirdPartyDevice truncated;
    // The last byte claims 255 ports and the stream ends there, so reading the first port must
    // fail.
    const QByteArray shortPorts =
        deviceHead().u8(1).tag(755).u16(2).u8(0).str("").u8(0).u16(0).u8(0).u8(0).u8(0).u8(255).data;
    EXPECT_THROW(TestBytes::loadFrom(truncated, shortPorts, 791), std::exception);
}

} // namespace ThirdPartyDevicesTestFile
