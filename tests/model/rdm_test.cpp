/*
 * Pins down the text, binary and ordering behaviour of small value types that other code stores or
 * shows, along with a keyed set of test schedules. Universe keys pack a kind and a 32-bit number,
 * built through the helper and checked as text, as bytes, inside a QVariant and as set members.
 * One test fills a temporary database, because a JDZ address names its node by object id and the
 * key can only be made by looking that node up. The device identifier tests cover printing and a
 * tolerant text search, and the description key tests compare every pair of an ordered list. The
 * schedule tests load hand-built byte streams of several archive versions into the same object.
 */
#include "archive/access.h"
#include "archive/type_registry.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/output/rdm_description_key.h"
#include "model/output/rdm_device_id.h"
#include "model/output/rdm_project_properties.h"
#include "model/output/universe_key.h"
#include "model/output/universe_key_helper.h"

#include "stream_bytes.h"

#include <QDataStream>
#include <QVariant>

#include <gtest/gtest.h>

#include <set>

using Rdm::UniverseKey;
using Rdm::Detail::UniverseKeyHelper;
using TestBytes::Bytes;

TEST(RdmUniverseKey, Texts)
{
    // A default key is the empty one: it is not valid, yet it still has a text, so callers can
    // print it without a check.
    EXPECT_FALSE(UniverseKey().isValid());
    EXPECT_EQ(UniverseKey().toString(), "unknown universe");
    // DMX and JDZ outputs are shown one higher than stored, so port 9 reads "output 10", while an
    // Art-Net universe is shown as stored.
    EXPECT_EQ(UniverseKeyHelper::createDmx(0).toString(), "DMX output 1");
    EXPECT_EQ(UniverseKeyHelper::createArtnet(0).toString(), "Art-Net universe 0");
    EXPECT_EQ(UniverseKeyHelper::createJdz<110>(7, 9).toString(), "JDZ 10 number 7, output 10");
    EXPECT_EQ(UniverseKeyHelper::createJdz<114>(1, 3).toString(), "JDZ 4 number 1, output 4");
    // Kind 2 is not a known kind, so the key gets the same text as the empty key.
    EXPECT_EQ(UniverseKey(2, 0).toString(), "unknown universe");
    // The longest text keeps to 35 characters.
    EXPECT_EQ(UniverseKey(UniverseKey::DmxKind, 0x7FFFFFFE).toString(), "DMX output 2147483647");
    // With every bit set, the device type, number and port fields all hold their largest values.
    EXPECT_LE(UniverseKey(UniverseKey::JdzKind, 0xFFFFFFFF).toString().size(), 35);
}

TEST(RdmUniverseKey, Ports)
{
    UniverseKey node = UniverseKeyHelper::createJdz<109>(3, 0);
    EXPECT_TRUE(node.isValid());
    // A JDZ number keeps the device type in the low bits, the node number from bit 16 and the port
    // in the top 8 bits. For type 109, number 3, port 0 this gives 0x0003006D; setting port 5
    // turns it into 0x0503006D.
    EXPECT_EQ(node.getNumber(), 109u | (3u << 16));
    EXPECT_EQ(node.toString(), "JDZ 20 number 3, output 1");
    UniverseKeyHelper::setPort(node, 5);
    EXPECT_EQ(node.toString(), "JDZ 20 number 3, output 6");
    EXPECT_EQ(node.port(), 5u);
    UniverseKeyHelper::setPort(node, 0x104); // the low 8 bits
    EXPECT_EQ(UniverseKeyHelper::getPort(node), 4u);
    // The mask drops the port byte, proving that an oversized port such as 0x104 does not spill
    // into the node number or type.
    EXPECT_EQ(node.getNumber() & 0xFFFFFF, 109u | (3u << 16));

    UniverseKey empty;
    // Setting a port on the empty key must leave it empty, otherwise it would stop comparing equal
    // to a default key.
    UniverseKeyHelper::setPort(empty, 5);
    EXPECT_EQ(empty, UniverseKey());
    EXPECT_EQ(empty.port(), 0u);
    UniverseKey artNet = UniverseKeyHelper::createArtnet(1);
    // For Art-Net the port is not cut to 8 bits as it is for JDZ, so 0x7001 comes back whole.
    UniverseKeyHelper::setPort(artNet, 0x7001);
    EXPECT_EQ(artNet.port(), 0x7001u);
    EXPECT_TRUE(UniverseKey::isValid(128));
    EXPECT_FALSE(UniverseKey::isValid(2));
}

TEST(RdmUniverseKey, OrderEqualityAndMetatype)
{
    // By kind first, whatever the numbers; the empty key last.
    const std::set<UniverseKey> keys = {UniverseKey(), UniverseKeyHelper::createJdz<109>(0, 0),
                                        UniverseKeyHelper::createArtnet(0), UniverseKeyHelper::createDmx(99),
                                        UniverseKeyHelper::createDmx(1)};
    // A std::set iterates in the order given by operator<, so copying it into a vector exposes
    // that order. DMX 99 comes before Art-Net 0 because the kind outweighs the number.
    std::vector<UniverseKey> expected = {UniverseKeyHelper::createDmx(1), UniverseKeyHelper::createDmx(99),
                                         UniverseKeyHelper::createArtnet(0), UniverseKeyHelper::createJdz<109>(0, 0),
                                         UniverseKey()};
    EXPECT_EQ(std::vector<UniverseKey>(keys.begin(), keys.end()), expected);
    EXPECT_NE(UniverseKeyHelper::createDmx(1), UniverseKeyHelper::createArtnet(1));

    // QVariant can compare two keys by value only because the metatype knows the key's equality
    // operator.
    const QVariant value = QVariant::fromValue(UniverseKeyHelper::createArtnet(3));
    EXPECT_STREQ(value.metaType().name(), "Rdm::UniverseKey");
    EXPECT_EQ(value, QVariant::fromValue(UniverseKeyHelper::createArtnet(3)));
    EXPECT_NE(value, QVariant::fromValue(UniverseKeyHelper::createArtnet(4)));
}

TEST(RdmUniverseKey, WireForm)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << UniverseKeyHelper::createArtnet(0x0123) << UniverseKey();
    }
    // Each key takes six bytes, big-endian: a 16-bit kind, then the 32-bit number. Art-Net 0x0123
    // is 0004 00000123, and the empty key is ffff 00000000.
    EXPECT_EQ(bytes, QByteArray::fromHex("000400000123" "ffff00000000"));
    QDataStream in(bytes);
    UniverseKey first;
    // Starts as a valid key so that the check below proves that reading an empty key overwrites
    // the old value.
    UniverseKey second = UniverseKeyHelper::createDmx(1);
    in >> first >> second;
    EXPECT_EQ(first, UniverseKeyHelper::createArtnet(0x0123));
    EXPECT_EQ(second, UniverseKey());
}

TEST(RdmUniverseKey, FromUniverseAddress)
{
    // The table of arrays ends with the NO_ID entry. Only the device array is needed, since nodes
    // are the only objects looked up here.
    static const Archive::ArrayInitialiser arrays[] = {
        {RemoteDevice::_getArrayId(), Archive::StorageBinary, "remote_device", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);
    {
        // The node is added and committed in its own scope, so the edit is finished before the
        // lookups below begin.
        Archive::EditContext edit;
        auto node = std::make_shared<RemoteDevice>(RDKey(110, 4));
        Archive::ObjectId id = 8;
        Archive::addObject(RemoteDevice::_getArrayId(), id, Archive::PointerBase(node));
        edit.commit();
    }
    using Address = Universe::Address;
    // Object 8 is the node of type 110 and number 4, so port 2 of it becomes the JDZ key for (4,
    // 2). The object id itself does not enter the key.
    EXPECT_EQ(UniverseKey::fromAddress(Address(OutputProtocol::JdzDmx, 8, 2)), UniverseKeyHelper::createJdz<110>(4, 2));
    // No object has id 9, so there is no type or number to build from and the result is the empty
    // key.
    EXPECT_EQ(UniverseKey::fromAddress(Address(OutputProtocol::JdzDmx, 9, 2)), UniverseKey());
    EXPECT_EQ(UniverseKey::fromAddress(Address(OutputProtocol::ArtNet, 0x0123)), UniverseKeyHelper::createArtnet(0x0123));
    EXPECT_EQ(UniverseKey::fromAddress(Address(OutputProtocol::Dmx, 3)), UniverseKeyHelper::createDmx(3));
    // The node exists, but this protocol has no universe key; the same holds for the sACN address
    // below.
    EXPECT_EQ(UniverseKey::fromAddress(Address(OutputProtocol::JdzSdi, 8, 2)), UniverseKey());
    EXPECT_EQ(UniverseKey::fromAddress(Address(OutputProtocol::Sacn, 3)), UniverseKey());
    // Must follow the last lookup, because the JDZ addresses are resolved through this database.
    Archive::cleanupDatabase(db);
}

TEST(RdmProjectProperties, Schedules)
{
    RdmProjectProperties properties;
    // Adding a key alone creates an entry without a schedule: the key is contained, but no
    // schedule is reported for it.
    properties.addTestScheduleKey(4);
    EXPECT_TRUE(properties.containsTestScheduleKey(4));
    EXPECT_FALSE(properties.hasTestSchedule(4));
    EXPECT_FALSE(properties.getTestSchedule(4).has_value());
    // A missing key reads the same as a key without a schedule, so only containsTestScheduleKey
    // tells them apart.
    EXPECT_FALSE(properties.getTestSchedule(5).has_value());

    TestSchedule schedule(QTime(1, 2), Scheduling::RecurrenceRule());
    properties.setTestSchedule(4, schedule);
    properties.addTestScheduleKey(4); // present: no change
    EXPECT_TRUE(properties.hasTestSchedule(4));
    EXPECT_EQ(properties.getTestSchedule(4), schedule);
}

TEST(RdmProjectProperties, StreamForms)
{
    RdmProjectProperties properties;
    properties.addTestScheduleKey(1);
    properties.setTestSchedule(7, TestSchedule(QTime(0, 0, 1), Scheduling::RecurrenceRule()));
    // The map is a count followed by entries in key order. Each entry is a key and a flag byte,
    // and the schedule follows only when the flag is 1. The time is in milliseconds, so QTime(0,
    // 0, 1) is stored as 1000.
    const QByteArray bytes = Bytes()
                                 .tag(8)
                                 .u32(2)
                                 .u32(1).tag(37).u8(0)
                                 .u32(7).tag(37).u8(1).tag(653).u32(1000).tag(652).u8(0).u16(1)
                                 .data;
    EXPECT_EQ(TestBytes::saveToBytes(properties), bytes);
    // Creating the object by its type code also checks that the registry yields this class for
    // code 654.
    auto loaded = Archive::createObjectAs<RdmProjectProperties>(654);
    TestBytes::loadFrom(*loaded, bytes, 791);
    EXPECT_EQ(loaded->getTestSchedules(), properties.getTestSchedules());
    RdmProjectProperties text;
    TestBytes::textRoundTrip(properties, text);
    EXPECT_EQ(text.getTestSchedules(), properties.getTestSchedules());
    EXPECT_EQ(static_cast<const RdmProjectProperties&>(*properties.clone()).getTestSchedules(),
              properties.getTestSchedules());

    // A repeated key keeps the later schedule; a later empty entry keeps the earlier one.
    const QByteArray repeated = Bytes()
                                    .tag(8)
                                    .u32(3)
                                    .u32(2).tag(37).u8(1).tag(653).u32(1000).tag(652).u8(0).u16(1)
                                    .u32(2).tag(37).u8(1).tag(653).u32(2000).tag(652).u8(0).u16(1)
                                    .u32(2).tag(37).u8(0)
                                    .data;
    // The object still holds keys 1 and 7 from the load above, so the size of 1 below also proves
    // that loading replaces the old entries.
    TestBytes::loadFrom(*loaded, repeated, 791);
    ASSERT_EQ(loaded->getTestSchedules().size(), 1u);
    EXPECT_EQ(loaded->getTestSchedule(2)->time, QTime(0, 0, 2));

    // Before 604 one optional schedule, kept under key 0xFFFFFFFF even when empty.
    TestBytes::loadFrom(*loaded, Bytes().tag(37).u8(1).tag(653).u32(0).tag(652).u8(1).u16(1).data, 603);
    ASSERT_EQ(loaded->getTestSchedules().size(), 1u);
    EXPECT_TRUE(loaded->hasTestSchedule(0xFFFFFFFF));
    // The flag is 0 this time: the key stays, but the schedule from the previous load must be
    // gone.
    TestBytes::loadFrom(*loaded, Bytes().tag(37).u8(0).data, 603);
    EXPECT_TRUE(loaded->containsTestScheduleKey(0xFFFFFFFF));
    EXPECT_FALSE(loaded->hasTestSchedule(0xFFFFFFFF));

    // The count promises 1000 entries and the stream ends there, so loading has to throw rather
    // than return a partial map.
    EXPECT_THROW(TestBytes::loadFrom(*loaded, Bytes().tag(8).u32(1000).data, 791), std::exception);
}

TEST(RdmDeviceId, TextForms)
{
    // The constructor takes the sub-device before the device number, but the text puts it last and
    // leaves it out when it is 0.
    EXPECT_EQ(Rdm::DeviceId(0x7ff0, 3, 0x12).toString(), "7ff0:00000012:3");
    EXPECT_EQ(Rdm::DeviceId(0x7ff0, 0, 0x12).toString(), "7ff0:00000012");
    EXPECT_EQ(Rdm::DeviceId(0xFFFF, 512, 0xFFFFFFFFu).toString(), "ffff:ffffffff:512");
    EXPECT_EQ(Rdm::DeviceId(0, 0, 0).toString(), "0000:00000000");

    struct Case
    {
        const char* text;
        bool valid;
        std::uint16_t manufacturer, subDevice;
        std::uint32_t device;
    };
    // The search accepts either letter case and text around the identifier. A sub-device takes
    // digits only while the value stays within 512: "513" gives 51 and "600" gives 60, while "499"
    // is taken whole. A colon without a digit after it counts as sub-device 0.
    const Case cases[] = {
        {"7FF0:0000001A", true, 0x7ff0, 0, 0x1a},
        {"id 7ff0:0000001a here", true, 0x7ff0, 0, 0x1a},
        {"7ff0:0000001a:512", true, 0x7ff0, 512, 0x1a},
        {"7ff0:0000001a:513", true, 0x7ff0, 51, 0x1a},
        {"7ff0:0000001a:600", true, 0x7ff0, 60, 0x1a},
        {"7ff0:0000001a:499", true, 0x7ff0, 499, 0x1a},
        {"7ff0:0000001a:9", true, 0x7ff0, 9, 0x1a},
        {"7ff0:0000001a:", true, 0x7ff0, 0, 0x1a},
        {"7ff0:0000001a:x", true, 0x7ff0, 0, 0x1a},
        {"7ff0:ffffffff", true, 0x7ff0, 0, 0xFFFFFFFFu},
        {"17ff0:0000001a", true, 0x7ff0, 0, 0x1a}, // the first match starts at the second digit
        {"7ff0-0000001a", false, 0, 0, 0},
        {"7ff0:0000001", false, 0, 0, 0},
        {"7fg0:0000001a", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Rdm::DeviceId::Parsed parsed = Rdm::DeviceId::fromString(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.valid, c.valid) << c.text;
        // The identifier is compared for failed parses too: it must then be all zeros.
        EXPECT_EQ(parsed.id, Rdm::DeviceId(c.manufacturer, c.subDevice, c.device)) << c.text;
    }

    // Round trips, and a long text without an identifier is read in one pass.
    for (const Rdm::DeviceId id : {Rdm::DeviceId(0x7ff0, 3, 0x12), Rdm::DeviceId(1, 0, 2), Rdm::DeviceId(0xABCD, 512, 0xFEDCBA98u)}) {
        const auto parsed = Rdm::DeviceId::fromString(id.toString());
        EXPECT_TRUE(parsed.valid);
        EXPECT_EQ(parsed.id, id);
    }
    QString junk = QString(200000, QLatin1Char('a')) + QStringLiteral(":0000000");
    EXPECT_FALSE(Rdm::DeviceId::fromString(junk).valid);
    // The added "1" completes the eight device digits. The manufacturer is then the four letters
    // just before the colon, hence 0xaaaa.
    junk += QStringLiteral("1:7");
    const auto found = Rdm::DeviceId::fromString(junk);
    EXPECT_TRUE(found.valid);
    EXPECT_EQ(found.id, Rdm::DeviceId(0xaaaa, 7, 1));
}

TEST(RdmDescriptionKey, OrdersByDeviceFieldsThenParameterThenIndex)
{
    using Key = Rdm::DescriptionKey;
    // Ascending: manufacturer first (unlike the identifiers' own order), an absent index first.
    const std::vector<Key> ordered = {
        Key(Rdm::DeviceId(1, 0, 9), 128),
        Key(Rdm::DeviceId(1, 1, 0), 128),
        Key(Rdm::DeviceId(2, 0, 0), 128),
        Key(Rdm::DeviceId(2, 0, 0), 225),
        Key(Rdm::DeviceId(2, 0, 0), 225, 0),
        Key(Rdm::DeviceId(2, 0, 0), 225, 1),
    };
    // Every pair is compared in both directions, which also proves that no key is less than
    // itself. The first two keys show that the sub-device outranks the device number: (1, 0, 9)
    // precedes (1, 1, 0) although 9 is greater than 0.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
            EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
        }
}

TEST(RdmUniverseKey, OfADmxPortAndOfADeletedNode)
{
    // This test sets up no database: a DMX address needs no lookup, and a node id that cannot be
    // found gives the empty key.
    EXPECT_EQ(UniverseKey::fromAddress(Universe::Address(OutputProtocol::Dmx, 2)), UniverseKey(1, 2));
    EXPECT_EQ(UniverseKey::fromAddress(Universe::Address(OutputProtocol::JdzDmx, 77, 1)), UniverseKey());
}
