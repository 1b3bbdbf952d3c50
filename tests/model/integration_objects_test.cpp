#include "archive/access.h"
#include "archive/database.h"
#include "archive/edit_records.h"
#include "model/core/scrambled_secret.h"
#include "model/interfaces/corvane.h"
#include "model/interfaces/corvane_scenes.h"
#include "model/output/controllers.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <QtEndian>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace IntegrationObjectsTestFile {

const Archive::ArrayInitialiser* outputArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {Controller::_getArrayId(), Archive::StorageBinary, "controller", 40},
        {ProjectReplication::_getArrayId(), Archive::StorageBinary, "project_replication", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class OutputDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), outputArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    template <class T>
    void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};


// ---- replications ----

TEST_F(OutputDatabase, ReplicationDisplayNames)
{
    {
        Archive::EditContext edit;
        add(0, std::make_shared<ProjectReplication>());
        add(3, std::make_shared<ProjectReplication>());
        auto named = std::make_shared<ProjectReplication>();
        named->setName("North site");
        add(5, named);
        edit.commit();
    }
    bool usedDefault = false;
    EXPECT_EQ(ProjectReplication::getDisplayName(0, &usedDefault), "Default");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(ProjectReplication::getDisplayName(3), "Replication 3");
    EXPECT_EQ(ProjectReplication::getDisplayName(5, &usedDefault), "North site");
    EXPECT_FALSE(usedDefault);

    usedDefault = true;
    for (std::uint32_t absent : {1u, 99u, 0xFFFFFFFFu}) {
        EXPECT_EQ(ProjectReplication::getDisplayName(absent, &usedDefault), "");
        EXPECT_TRUE(usedDefault) << "an absent id leaves the flag alone";
    }
    EXPECT_EQ(ProjectReplication::getDisplayName(0, nullptr, 77), ""); // no such database
}

TEST(ProjectReplication, StreamFormAndClone)
{
    ProjectReplication replication;
    replication.setName("Site B");
    replication.setUuid(QUuid("{01234567-89ab-cdef-0123-456789abcdef}"));
    replication.setObjectId(4);

    const QByteArray bytes = TestBytes::saveToBytes(replication);
    Bytes expected;
    expected.str("Site B").u32(0x01234567).u16(0x89ab).u16(0xcdef).u8(0x01).u8(0x23).u8(0x45).u8(0x67).u8(0x89)
        .u8(0xab).u8(0xcd).u8(0xef);
    EXPECT_EQ(bytes, expected.data);

    for (quint16 version : {100, 791}) {
        ProjectReplication loaded;
        TestBytes::loadFrom(loaded, bytes, version);
        EXPECT_EQ(loaded.getName(), "Site B");
        EXPECT_EQ(loaded.getUuid(), replication.getUuid());
    }
    auto copy = replication.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<ProjectReplication&>(*copy).getName(), "Site B");

    ProjectReplication viaText;
    TestBytes::textRoundTrip(replication, viaText);
    EXPECT_EQ(viaText.getUuid(), replication.getUuid());
}

// ---- partner processor data ----

// The form the controllers read: the secrets readable in their fields.
constexpr Archive::SecretForm ControllerForm = Archive::SecretForm::Readable;

BrisadConfigData filledConfig()
{
    BrisadConfigData config;
    config.setEnabled(true);
    config.setProcessorKey("proc-1");
    config.setPairingInfo(QByteArray("\x00\x01secret", 8));
    config.setProcessorSerialNumber("SN42");
    config.setKeySetsA({{"b", {3, 1}}, {"B", {2}}});
    config.setKeySetsC({{"x", {}}});
    return config;
}


TEST(BrisadConfigData, StreamFormAndVersions)
{
    // The form before the scrambled secrets, which controllers read.
    const BrisadConfigData config = filledConfig();
    const QByteArray bytes = TestBytes::saveToBytes(config, ControllerForm);
    Bytes expected;
    expected.u8(1).u32(6).raw("proc-1").u32(8).raw(QByteArray("\x00\x01secret", 8)).str("SN42");
    // Keys in case-sensitive order: "B" before "b".
    expected.tag(8).u32(2).str("B").tag(9).u32(1).u32(2).str("b").tag(9).u32(2).u32(1).u32(3);
    expected.tag(8).u32(0);
    expected.tag(8).u32(1).str("x").tag(9).u32(0);
    EXPECT_EQ(bytes, expected.data);

    BrisadConfigData loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_TRUE(loaded.isEnabled());
    EXPECT_FALSE(loaded.pairingDiffers(config));
    EXPECT_EQ(loaded.getKeySetsA(), config.getKeySetsA());
    EXPECT_EQ(loaded.getKeySetsC(), config.getKeySetsC());
    EXPECT_EQ(TestBytes::saveToBytes(loaded, ControllerForm), bytes);

    // 785: no flag; 353: no serial text either.
    const QByteArray without = bytes.mid(1);
    BrisadConfigData old785;
    TestBytes::loadFrom(old785, without, 785);
    EXPECT_FALSE(old785.isEnabled());
    EXPECT_EQ(old785.getProcessorSerialNumber(), "SN42");

    Bytes v353;
    v353.u32(6).raw("proc-1").u32(0).tag(8).u32(0).tag(8).u32(0).tag(8).u32(0);
    BrisadConfigData old353;
    TestBytes::loadFrom(old353, v353.data, 353);
    EXPECT_EQ(old353.getProcessorSerialNumber(), "");
    EXPECT_EQ(old353.getProcessorKey(), "proc-1");

    // Three empty maps: begin tag, count 0, end tag each.
    BrisadConfigData empty;
    Bytes emptyForm;
    emptyForm.u8(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF).nullStr().tag(8).u32(0).tag(8).u32(0).tag(8).u32(0);
    EXPECT_EQ(TestBytes::saveToBytes(empty, ControllerForm), emptyForm.data);

    // A repeated key keeps the set read last.
    Bytes repeated;
    repeated.u8(0).u32(0).u32(0).u32(0).tag(8).u32(2).str("k").tag(9).u32(1).u32(1).str("k").tag(9).u32(1).u32(9);
    repeated.tag(8).u32(0).tag(8).u32(0);
    BrisadConfigData twice;
    TestBytes::loadFrom(twice, repeated.data, 791);
    EXPECT_EQ(twice.getKeySetsA().at("k"), (std::set<std::uint32_t>{9}));

    TestBytes::expectEveryTruncationFails<BrisadConfigData>(bytes, 791);
    BrisadConfigData huge;
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().u8(0).u32(0).u32(0).u32(0).tag(8).u32(0x7FFFFFFF).data, 791),
                 std::exception);

    auto copy = config.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<BrisadConfigData&>(*copy), ControllerForm), bytes);
    BrisadConfigData viaText;
    TestBytes::textRoundTrip(config, viaText);
    EXPECT_EQ(TestBytes::saveToBytes(viaText, ControllerForm), bytes);
}

TEST(BrisadConfigData, ThePairingIsStoredScrambledAndReadableOnlyInTheControllersForm)
{
    const QByteArray pairing = R"({"client_private_key":{"pem":"-----BEGIN PRIVATE KEY-----MIIEvQ"}})";
    BrisadConfigData config = filledConfig();
    config.setPairingInfo(pairing);
    const QByteArray stored = TestBytes::saveToBytes(config);
    EXPECT_FALSE(stored.contains("PRIVATE KEY")) << "the project's form is scrambled";
    EXPECT_FALSE(stored.contains(pairing.mid(2, 20)));
    // In the pairing's own byte array after the processor key: the marker,
    // the register as 8 hex digits, the scrambled bytes in hex; the rest of
    // the layout as a reader of the readable form parses it.
    const qsizetype at = 1 + 4 + 6;
    const qsizetype fieldSize = qFromBigEndian<std::uint32_t>(stored.constData() + at);
    ASSERT_EQ(fieldSize, 1 + 8 + 2 * pairing.size());
    const QByteArray field = stored.mid(at + 4, fieldSize);
    EXPECT_EQ(field.at(0), '\x01');
    EXPECT_EQ(field.mid(1), field.mid(1).toLower());
    bool ok = false;
    const std::uint32_t reg = field.mid(1, 8).toUInt(&ok, 16);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ScrambledSecret::unscramble(QByteArray::fromHex(field.mid(9)), reg), pairing);
    const QByteArray readable = TestBytes::saveToBytes(config, ControllerForm);
    EXPECT_EQ(readable.mid(at, 4 + pairing.size()), Bytes().u32(pairing.size()).raw(pairing).data);
    EXPECT_EQ(stored.left(at), readable.left(at));
    EXPECT_EQ(stored.mid(at + 4 + fieldSize), readable.mid(at + 4 + pairing.size()));

    BrisadConfigData reopened;
    TestBytes::loadFrom(reopened, stored, Archive::CurrentArchiveVersion);
    EXPECT_EQ(reopened.getPairingInfo(), pairing);
    EXPECT_EQ(reopened.getProcessorSerialNumber(), "SN42");
    EXPECT_FALSE(reopened.pairingDiffers(config));
    EXPECT_EQ(TestBytes::saveToBytes(reopened), stored) << "the register travels with the bytes";
    TestBytes::expectEveryTruncationFails<BrisadConfigData>(stored, Archive::CurrentArchiveVersion);

    // An older file's readable pairing is scrambled by the next save.
    BrisadConfigData old;
    TestBytes::loadFrom(old, TestBytes::saveToBytes(config, ControllerForm), Archive::CurrentArchiveVersion);
    EXPECT_EQ(old.getPairingInfo(), pairing);
    EXPECT_FALSE(TestBytes::saveToBytes(old).contains("PRIVATE KEY"));
    EXPECT_TRUE(TestBytes::saveToBytes(old, ControllerForm).contains(pairing));

    // No two objects scramble alike.
    BrisadConfigData fresh = filledConfig();
    fresh.setPairingInfo(pairing);
    EXPECT_NE(TestBytes::saveToBytes(fresh).mid(at), stored.mid(at));
    EXPECT_FALSE(fresh.pairingDiffers(config));
}

TEST(BrisadConfigData, PairingDifferences)
{
    const BrisadConfigData config = filledConfig();
    BrisadConfigData other = config;
    other.setEnabled(false);
    other.setKeySetsA({});
    EXPECT_FALSE(config.pairingDiffers(other)) << "only the three pairing fields count";
    other.setProcessorSerialNumber("sn42");
    EXPECT_TRUE(config.pairingDiffers(other)) << "the serial text compares case-sensitively";
    other = config;
    other.setPairingInfo(QByteArray("\x00\x01secreT", 8));
    EXPECT_TRUE(config.pairingDiffers(other));
}

// An empty serial text is "unpaired"; only a pairing stored before serial
// texts existed stands for the processor of controller 0.
TEST_F(OutputDatabase, PairedProcessorSerial)
{
    {
        Archive::EditContext edit;
        auto controller = std::make_shared<Controller>();
        controller->setSerialNumber(0, "CTRL0");
        add(0, controller);
        edit.commit();
    }
    BrisadConfigData unpaired;
    EXPECT_FALSE(unpaired.isPaired());
    EXPECT_EQ(unpaired.pairedProcessorSerial(), "");

    BrisadConfigData paired;
    paired.setProcessorKey("proc");
    paired.setProcessorSerialNumber("P-7");
    EXPECT_TRUE(paired.isPaired());
    EXPECT_EQ(paired.pairedProcessorSerial(), "P-7");

    BrisadConfigData legacy;
    TestBytes::loadFrom(legacy, Bytes().u32(4).raw("proc").u32(0).tag(8).u32(0).tag(8).u32(0).tag(8).u32(0).data, 353);
    EXPECT_TRUE(legacy.isPaired());
    EXPECT_EQ(legacy.pairedProcessorSerial(), "CTRL0");
    EXPECT_EQ(legacy.pairedProcessorSerial(55), ""); // no such database
}

// ---- partner building-control outputs and scenes ----


CorvaneOutputs::Target target(std::uint8_t kind, std::int32_t id)
{
    CorvaneOutputs::Target t;
    t.targetKind = kind;
    t.targetId = id;
    return t;
}


TEST(CorvaneOutputs, Assignments)
{
    CorvaneOutputs outputs;
    const auto t = target(2, 10);
    outputs.assignOutput(3, t);
    outputs.assignOutput(5, t);
    ASSERT_EQ(outputs.getEntries().size(), 1u);
    EXPECT_EQ(outputs.outputOf(t), std::make_pair(std::uint8_t(5), true));
    EXPECT_EQ(outputs.outputOf(target(2, 11)), std::make_pair(std::uint8_t(0), false));

    outputs.assignOutput(4, target(0, 1));
    outputs.assignOutput(16, target(1, 1));
    EXPECT_EQ(outputs.getEntries().size(), 1u) << "kind 0 and outputs beyond 15 change nothing";

    CorvaneOutputs ordered;
    ordered.assignOutput(2, target(1, 7));
    ordered.assignOutput(1, target(1, 8));
    ordered.assignOutput(2, target(1, 3));
    ASSERT_EQ(ordered.getEntries().size(), 3u);
    EXPECT_EQ(ordered.getEntries()[0].output, 1);
    EXPECT_EQ(ordered.getEntries()[1].target, target(1, 3));
    EXPECT_EQ(ordered.targetCount(1), 1u);
    EXPECT_EQ(ordered.targetCount(2), 2u);
    EXPECT_EQ(ordered.targetCount(9), 0u);
    EXPECT_EQ(ordered.entriesOfOutput(2).front().target, target(1, 3));
    EXPECT_EQ(ordered.indexInOutput(target(1, 7), 2), std::make_pair(std::size_t(1), true));
    EXPECT_EQ(ordered.indexInOutput(target(1, 7), 1), std::make_pair(std::size_t(0), false));
    EXPECT_TRUE(ordered.anyTarget([](const CorvaneOutputs::Target& x) { return x.targetId == 8; }));
    ordered.removeTargetsIf([](const CorvaneOutputs::Target& x) { return x.targetId > 5; });
    ASSERT_EQ(ordered.getEntries().size(), 1u);
    ordered.removeTarget(target(1, 3));
    EXPECT_TRUE(ordered.getEntries().empty());
}

TEST(CorvaneOutputs, StreamForms)
{
    CorvaneOutputs outputs;
    outputs.assignOutput(7, target(3, 12));
    outputs.assignOutput(0, target(1, -1));
    outputs.setObjectId(2);
    Bytes expected;
    expected.tag(6).u32(2);
    expected.tag(16).u8(0).tag(651).u8(1).u32(0xFFFFFFFF);
    expected.tag(16).u8(7).tag(651).u8(3).u32(12);
    EXPECT_EQ(TestBytes::saveToBytes(outputs), expected.data);

    CorvaneOutputs loaded;
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded.getEntries(), outputs.getEntries());
    TestBytes::expectEveryTruncationFails<CorvaneOutputs>(expected.data, 791);

    // Version 600: one target per output; only those of a kind count.
    Bytes old;
    old.tag(34).u32(16);
    for (int output = 0; output < 16; ++output)
        old.tag(651).u8(output == 0 ? 1 : output == 7 ? 3 : 0).u32(output == 7 ? 12 : 0xFFFFFFFF);
    CorvaneOutputs legacy;
    TestBytes::loadFrom(legacy, old.data, 600);
    EXPECT_EQ(legacy.getEntries(), outputs.getEntries());

    // Stored entries out of order, or a target twice, come back sorted and unique.
    Bytes unsorted;
    unsorted.tag(6).u32(3).tag(16).u8(9).tag(651).u8(1).u32(4).tag(16).u8(2).tag(651).u8(1).u32(5);
    unsorted.tag(16).u8(1).tag(651).u8(1).u32(4);
    CorvaneOutputs repaired;
    TestBytes::loadFrom(repaired, unsorted.data, 791);
    ASSERT_EQ(repaired.getEntries().size(), 2u);
    EXPECT_EQ(repaired.getEntries()[0].output, 2);
    EXPECT_EQ(repaired.outputOf(target(1, 4)).first, 9);

    auto copy = outputs.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<CorvaneOutputs&>(*copy).getEntries(), outputs.getEntries());
    CorvaneOutputs viaText;
    TestBytes::textRoundTrip(outputs, viaText);
    EXPECT_EQ(viaText.getEntries(), outputs.getEntries());
}

TEST(CorvaneScenes, NumbersAndStreamForm)
{
    CorvaneScenes scenes;
    EXPECT_EQ(scenes.sceneNumber(4), CorvaneScenes::NoScene);
    Pellin::Bitvector ids(10);
    ids.set(4);
    ids.set(9);
    scenes.assignSceneNumber(ids, 3);
    EXPECT_EQ(scenes.sceneNumber(4), 3);
    EXPECT_EQ(scenes.sceneNumber(9), 3);
    scenes.assignSceneNumber(ids, 17);
    EXPECT_EQ(scenes.sceneNumber(9), 3);

    Pellin::Bitvector probe(20);
    probe.set(9);
    probe.set(15);
    const auto [first, found] = scenes.firstInSet(probe);
    ASSERT_TRUE(found);
    EXPECT_EQ(first->first, 9u);
    EXPECT_FALSE(scenes.firstInSet(Pellin::Bitvector(3)).second);

    const QByteArray bytes = Bytes().tag(8).u32(2).u32(4).u8(3).u32(9).u8(3).data;
    EXPECT_EQ(TestBytes::saveToBytes(scenes), bytes);
    CorvaneScenes loaded;
    TestBytes::loadFrom(loaded, Bytes().tag(8).u32(3).u32(4).u8(3).u32(9).u8(1).u32(9).u8(3).data, 791);
    EXPECT_EQ(loaded.getSceneNumbers(), scenes.getSceneNumbers());
    TestBytes::expectEveryTruncationFails<CorvaneScenes>(bytes, 791);

    scenes.assignSceneNumber(ids, CorvaneScenes::NoScene);
    EXPECT_TRUE(scenes.getSceneNumbers().empty());

    auto copy = loaded.clone();
    EXPECT_EQ(static_cast<CorvaneScenes&>(*copy).getSceneNumbers(), loaded.getSceneNumbers());
    CorvaneScenes viaText;
    TestBytes::textRoundTrip(loaded, viaText);
    EXPECT_EQ(viaText.getSceneNumbers(), loaded.getSceneNumbers());
}

} // namespace IntegrationObjectsTestFile
