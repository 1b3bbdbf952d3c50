/*
 * Loads three small model classes from hand-built bytes, changes them through their setters and
 * compares what they save with expected bytes. Bytes builds a stream field by field, and the last
 * argument of loadFrom is the archive version the stream is read as. AudioBuses and
 * EthernetSources are tables of fixed size whose stored count does not steer the load, while
 * DirectConnectAddresses is a set whose stored form depends on the version.
 */
#include "model/core/audio_buses.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/ethernet_sources.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

TEST(AudioBuses, StreamFormAlwaysHoldsFourSlots)
{
    // A count byte of 2 still reads four slots.
    const QByteArray stored = Bytes().u8(2).u8(1).u8(5).u8(0).u8(0).u8(1).u8(9).u8(0).u8(3).data;
    AudioBuses buses;
    TestBytes::loadFrom(buses, stored, 791);
    // After the count byte each slot is a used flag and a band count: (1,5), (0,0), (1,9), (0,3).
    EXPECT_TRUE(buses.isUsed(0));
    EXPECT_EQ(buses.getBandCount(0), 5);
    EXPECT_FALSE(buses.isUsed(1));
    EXPECT_TRUE(buses.isUsed(2));
    EXPECT_EQ(buses.getBandCount(2), 9);
    // Slot 3 is not in use, yet its band count is kept and saved again.
    EXPECT_EQ(buses.getBandCount(3), 3);

    const QByteArray expected = Bytes().u8(4).u8(1).u8(5).u8(0).u8(0).u8(1).u8(9).u8(0).u8(3).data;
    EXPECT_EQ(TestBytes::saveToBytes(buses), expected);
    AudioBuses text;
    TestBytes::textRoundTrip(buses, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const AudioBuses&>(*buses.clone())), expected);
}

TEST(AudioBuses, ClaimingAndReleasing)
{
    AudioBuses buses;
    buses.markUsed(1);
    buses.setBandCount(1, 7);
    buses.markUsed(1); // reported, then carried out
    EXPECT_TRUE(buses.isUsed(1));
    // Releasing clears the band count as well as the used flag, so the 7 is gone.
    buses.release(1);
    EXPECT_FALSE(buses.isUsed(1));
    EXPECT_EQ(buses.getBandCount(1), 0);
    buses.release(1); // reported
    EXPECT_FALSE(buses.isUsed(1));

    // Out of range: nothing happens, getters give 0.
    buses.markUsed(4);
    // Valid slots are 0 to 3; 4 and -1 are the nearest indexes outside.
    buses.setBandCount(-1, 3);
    EXPECT_FALSE(buses.isUsed(4));
    EXPECT_EQ(buses.getBandCount(-1), 0);

    buses.markUsed(0);
    buses.setBandCount(0, 2);
    buses.clearAll();
    EXPECT_FALSE(buses.isUsed(0));
    EXPECT_EQ(buses.getBandCount(0), 0);
}

TEST(EthernetSources, EntriesAndStreamForm)
{
    EthernetSources sources;
    EXPECT_EQ(sources.getAddress(0), 0xE0000001u);
    EXPECT_EQ(sources.getPort(5), 0);
    // Wider than the single byte the stream has for it: memory keeps 0x1FF, a save writes 0xFF.
    sources.setType(1, 0x1FF);
    sources.setAddress(1, 0xC0A80001);
    sources.setPort(1, 6454);
    sources.setPort(5, 1); // out of range
    EXPECT_EQ(sources.getType(1), 0x1FF);

    Bytes expected;
    expected.u8(5);
    for (int i = 0; i < 5; ++i) {
        if (i == 1)
            expected.u8(0xFF).u32(0xC0A80001).u16(6454); // the type's low 8 bits
        else
            expected.u8(0).u32(0xE0000001).u16(0);
    }
    EXPECT_EQ(TestBytes::saveToBytes(sources).toHex(), expected.data.toHex());

    Bytes stored = expected;
    // Slot 1 must still load although the count now covers slot 0 alone.
    stored.data[0] = 1; // the count is read and ignored
    EthernetSources loaded;
    TestBytes::loadFrom(loaded, stored.data, 100);
    EXPECT_EQ(loaded.getType(1), 0xFF);
    EXPECT_EQ(loaded.getAddress(1), 0xC0A80001u);
    EXPECT_EQ(loaded.getPort(1), 6454);

    EthernetSources text;
    TestBytes::textRoundTrip(sources, text);
    // Both sides are cut to 8 bits here, so this does not show whether the text form kept 0x1FF.
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);

    loaded.resetAll();
    EXPECT_EQ(loaded.getAddress(1), 0xE0000001u);
    EXPECT_EQ(loaded.getType(1), 0);
}

TEST(DirectConnectAddresses, SetOfTextsAndTheOldNumericForm)
{
    DirectConnectAddresses addresses;
    addresses.addAddress("10.0.0.2");
    addresses.addAddress("10.0.0.10");
    addresses.addAddress("10.0.0.2");
    EXPECT_EQ(addresses.getAddresses().size(), 2u);
    EXPECT_TRUE(addresses.hasAddress("10.0.0.10"));

    const QByteArray expected = Bytes().tag(9).u32(2).str("10.0.0.10").str("10.0.0.2").data;
    EXPECT_EQ(TestBytes::saveToBytes(addresses), expected);
    for (quint16 v : {31, 791}) {
        DirectConnectAddresses loaded;
        // Loading replaces the contents, so this address must be gone afterwards.
        loaded.addAddress("1.1.1.1");
        TestBytes::loadFrom(loaded, expected, v);
        EXPECT_EQ(loaded.getAddresses(), addresses.getAddresses());
    }
    DirectConnectAddresses text;
    TestBytes::textRoundTrip(addresses, text);
    EXPECT_EQ(text.getAddresses(), addresses.getAddresses());

    // Up to version 30 each address is a number, highest byte first: 0xC0A80001 is 192.168.0.1.
    // The repeated third entry collapses into the first.
    for (quint16 v : {20, 30}) {
        DirectConnectAddresses old;
        TestBytes::loadFrom(old, Bytes().tag(9).u32(3).u32(0xC0A80001).u32(0x0A000002).u32(0xC0A80001).data, v);
        EXPECT_EQ(old.getAddresses(), (std::set<QString>{"192.168.0.1", "10.0.0.2"}));
    }

    addresses.removeAddress("10.0.0.2");
    EXPECT_FALSE(addresses.hasAddress("10.0.0.2"));
    EXPECT_EQ(static_cast<const DirectConnectAddresses&>(*addresses.clone()).getAddresses().size(), 1u);

    DirectConnectAddresses bad;
    // The count promises far more entries than the stream holds, and the load must throw.
    EXPECT_THROW(TestBytes::loadFrom(bad, Bytes().tag(9).u32(0x7FFFFFFF).data, 791), std::runtime_error);
}
