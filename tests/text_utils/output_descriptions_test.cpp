// The texts of outputs and patch points over a real project database: one
// golden table of every output kind with and without the number-only option
// and for two brands, the universes' texts, the patch point names of fixture
// models and fixtures, node keys, and the translation contexts.

#include "text_utils/text_utils.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/node_key.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"
#include "text_utils/recording_translator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OutputDescriptionsTestFile {

// Stands for "no object" wherever an address or a lookup takes an object id. It is tested apart
// from the ids of removed objects: a KiNET address with None reads "No power supply assigned",
// while a node address whose device was deleted gives an empty text.
constexpr std::uint32_t None = 0xFFFFFFFFu;

// Stores the object and returns its new id as the plain number that output addresses carry. The id
// starts as INVALID_OBJECT and is read only after addObject has run, so that call has to fill it
// in. The fixture calls this only from inside edit, where an edit context is open.
std::uint32_t add(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
    return std::uint32_t(id);
}

// Runs the work at once inside one edit context and commits it when the work returns, so lambdas
// may capture locals by reference. If the work throws, commit is never reached.
void edit(const std::function<void()>& work)
{
    Archive::EditContext context(0);
    work();
    context.commit();
}

// GoogleTest builds a new instance for each test, so every test gets its own project filled by
// SetUp. A first edit adds the devices, models, fixtures and universes and keeps their ids in
// members; a second one removes three of them again. The tests then pass only ids and addresses to
// TextUtils, which has to find the objects in the current database.
class OutputDescriptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // A failure here leaves SetUp at once, and GoogleTest then skips the test body, so no test
        // runs on a project that was not created.
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        // The calls below name an array but no database, so the project's database has to be
        // current before the first edit.
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([&] {
            UsageTracker::activateProject();
            auto kinet = std::make_shared<KinetPowerSupply>();
            kinet->setUserId(UserObjectId(3, QStringLiteral("Facade")));
            kinet->setTypeName(QStringLiteral("PDS-150e"));
            supply = add(KinetPowerSupply::_getArrayId(), kinet);
            auto unnamedSupply = std::make_shared<KinetPowerSupply>();
            // With an empty user name the text falls back to the type name, "4: PDS-70mr (port
            // 1)". The supply above has both, and there the user name wins: "3: Facade (port 2)".
            unnamedSupply->setUserId(UserObjectId(4, QString()));
            unnamedSupply->setTypeName(QStringLiteral("PDS-70mr"));
            typedSupply = add(KinetPowerSupply::_getArrayId(), unnamedSupply);

            auto qvn = std::make_shared<RemoteDevice>(RDKey(108, 3));
            remoteIo = add(RemoteDevice::_getArrayId(), qvn);
            auto stage = std::make_shared<RemoteDevice>(RDKey(109, 2));
            // The "%2" in the name is deliberate test data. If the text were built with chained
            // QString::arg calls, the port number would also replace the marker inside the name,
            // giving "Stage 1 (DMX port 1)" instead of "Stage %2 (DMX port 1)".
            stage->setName(QStringLiteral("Stage %2"));
            node = add(RemoteDevice::_getArrayId(), stage);
            auto pixels = std::make_shared<RemoteDevice>(RDKey(110, 4));
            pixels->setName(QStringLiteral("Pixels"));
            // std::get throws unless the settings of this device already hold NodeSettings, so the
            // key passed to the constructor matters. The table expects "Vextrum port 1" for this
            // node's SDI output, while its DMX output still reads "DMX port 2".
            std::get<RemoteDevice::NodeSettings>(pixels->getSettings()).nodeBytes[0] = 11;
            vextrumNode = add(RemoteDevice::_getArrayId(), pixels);
            gone = add(RemoteDevice::_getArrayId(), std::make_shared<RemoteDevice>(RDKey(109, 9)));

            auto lobby = std::make_shared<DaliInterface>();
            lobby->setUserId(UserObjectId(1, QStringLiteral("Lobby")));
            dali = add(DaliInterface::_getArrayId(), lobby);
            auto plain = std::make_shared<DaliInterface>();
            // Without a name the description is made from the user number: "Interface 2".
            plain->setUserId(UserObjectId(2, QString()));
            unnamedDali = add(DaliInterface::_getArrayId(), plain);

            auto twoPoints = std::make_shared<FixtureModel>();
            twoPoints->getSpec().name = QStringLiteral("Spot");
            // Creates one element per patch point, numbered 0 to 2. Only groups 0 and 1 are named
            // below, so point 2 exists but has no name and must read "Unknown".
            for (std::uint64_t point : {0u, 1u, 2u}) {
                FixtureModelElement element;
                PatchPointData block;
                block.patchPoint = point;
                block.channelCount = 4;
                element.patchPoints.push_back(block);
                twoPoints->addElement(element);
            }
            twoPoints->setPatchGroupName(0, QStringLiteral("Main"));
            twoPoints->setPatchGroupName(1, QStringLiteral("Aux"));
            multiModel = add(FixtureModel::_getArrayId(), twoPoints);
            auto onePoint = std::make_shared<FixtureModel>();
            onePoint->getSpec().name = QStringLiteral("Par");
            FixtureModelElement element;
            PatchPointData block;
            // The patch point number keeps its default here; the tests ask for this model's only
            // point as 0.
            block.channelCount = 3;
            element.patchPoints.push_back(block);
            onePoint->addElement(element);
            onePoint->setPatchGroupName(0, QStringLiteral("DMX In"));
            singleModel = add(FixtureModel::_getArrayId(), onePoint);
            auto deletedModel = std::make_shared<FixtureModel>();
            goneModel = add(FixtureModel::_getArrayId(), deletedModel);

            auto spot = std::make_shared<Fixture>();
            spot->setUserNumber(7);
            spot->setUserName(QStringLiteral("Spot left"));
            // Fixtures refer to their model by id, so the models have to be added first.
            spot->setModelId(multiModel);
            multiFixture = add(Fixture::_getArrayId(), spot);
            auto par = std::make_shared<Fixture>();
            par->setUserNumber(8);
            par->setUserName(QStringLiteral("Par"));
            par->setModelId(singleModel);
            singleFixture = add(Fixture::_getArrayId(), par);

            // Addresses count from 0 and texts from 1, so this universe is shown as "DMX universe
            // 2".
            dmxUniverse = add(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1)));
            deletedUniverse = add(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 2)));
        });
        // The removal is a separate edit, so the three objects have been committed before they go.
        // Their ids stay in the members, which lets the tests ask for objects that once existed.
        edit([&] {
            Archive::removeObject(RemoteDevice::_getArrayId(), Archive::getFromContext(RemoteDevice::_getArrayId(), gone));
            Archive::removeObject(FixtureModel::_getArrayId(), Archive::getFromContext(FixtureModel::_getArrayId(), goneModel));
            Archive::removeObject(Universe::_getArrayId(), Archive::getFromContext(Universe::_getArrayId(), deletedUniverse));
        });
    }

    ProjectFileTest::TestProject project;
    std::uint32_t supply = 0, typedSupply = 0, remoteIo = 0, node = 0, vextrumNode = 0, gone = 0;
    std::uint32_t dali = 0, unnamedDali = 0;
    std::uint32_t multiModel = 0, singleModel = 0, goneModel = 0, multiFixture = 0, singleFixture = 0;
    std::uint32_t dmxUniverse = 0, deletedUniverse = 0;
};

// Every kind, as the patch view, the universe lists and the descriptions show it.
TEST_F(OutputDescriptions, EveryOutputKindHasItsOneLineText)
{
    struct Row
    {
        const char* what;
        // The second value is a zero-based number for plain universe kinds, but an object id for
        // KiNET, QVN, JDZ and DALI. The third, where given, is a zero-based port.
        Universe::Address address;
        std::uint8_t brand;
        const char* text;
        // Equals the full text for kinds that are described by a device or product and not by a
        // universe number.
        const char* numberOnly;
    };
    // Art-Net splits the port address into bit fields and does not add 1: 0x1234 gives net 0x12 =
    // 18, sub-net 3, universe 4, and 4660 as the bare number. Bits above the 15-bit address are
    // dropped, so 0x17FFF reads as 0x7FFF = 32767. sACN keeps the low 16 bits and then adds 1:
    // 0x10004 becomes 4, shown as 5.
    const std::vector<Row> rows = {
        {"DMX from 0", {OutputProtocol::Dmx, 0}, 0, "DMX universe 1", "1"},
        {"Wendlorn", {OutputProtocol::Wendlorn, 41}, 0, "Wendlorn universe 42", "42"},
        {"Art-Net port address", {OutputProtocol::ArtNet, 0x1234}, 0, "Art-Net Net 18 Sub-Net 3 Universe 4", "4660"},
        {"Art-Net high bits", {OutputProtocol::ArtNet, 0x17FFF}, 0, "Art-Net Net 127 Sub-Net 15 Universe 15", "32767"},
        {"KiNET supply and port", {OutputProtocol::Kinet, supply, 1}, 0, "3: Facade (port 2)", "3: Facade (port 2)"},
        {"KiNET supply without name", {OutputProtocol::Kinet, typedSupply, 0}, 0, "4: PDS-70mr (port 1)",
         "4: PDS-70mr (port 1)"},
        {"KiNET unassigned", {OutputProtocol::Kinet, None, 0}, 0, "No power supply assigned", "No power supply assigned"},
        {"sACN", {OutputProtocol::Sacn, 0}, 0, "sACN universe 1", "1"},
        {"sACN high bits", {OutputProtocol::Sacn, 0x10004}, 0, "sACN universe 5", "5"},
        {"DVI", {OutputProtocol::Dvi, 2}, 0, "DVI universe 3", "3"},
        {"remote IO", {OutputProtocol::QvnDmx, remoteIo}, 0, "UVR number 3", "UVR number 3"},
        {"remote IO of brand 1", {OutputProtocol::QvnDmx, remoteIo}, 1, "WJX-QVN number 3", "WJX-QVN number 3"},
        {"remote IO unassigned", {OutputProtocol::QvnDmx, None}, 0, "No remote device assigned",
         "No remote device assigned"},
        {"node DMX port", {OutputProtocol::JdzDmx, node, 0}, 0, "Stage %2 (DMX port 1)", "Stage %2 (DMX port 1)"},
        {"node SDI port", {OutputProtocol::JdzSdi, node, 2}, 0, "Stage %2 (SDI port 3)", "Stage %2 (SDI port 3)"},
        {"node Vextrum port", {OutputProtocol::JdzSdi, vextrumNode, 0}, 0, "Pixels (Vextrum port 1)",
         "Pixels (Vextrum port 1)"},
        {"node DMX port of a Vextrum node", {OutputProtocol::JdzDmx, vextrumNode, 1}, 0, "Pixels (DMX port 2)",
         "Pixels (DMX port 2)"},
        {"node of a deleted device", {OutputProtocol::JdzDmx, gone, 0}, 0, "", ""},
        {"node unassigned", {OutputProtocol::JdzSdi, None, 0}, 0, "No remote device assigned",
         "No remote device assigned"},
        {"DALI interface", {OutputProtocol::Dali, dali}, 0, "Lobby", "Lobby"},
        {"DALI interface without name", {OutputProtocol::Dali, unnamedDali}, 0, "Interface 2", "Interface 2"},
        {"DALI interface absent", {OutputProtocol::Dali, 77}, 0, "", ""},
        {"Corvane Brevlox", {OutputProtocol::CorvaneBrevlox, 12}, 0, "Corvane Brevlox", "Corvane Brevlox"},
        {"unknown kind", {OutputProtocol(8192), 6}, 0, "Unknown universe 7", "7"},
    };
    for (const Row& row : rows) {
        // Adds the row's label to failure messages; the EXPECT checks do not stop the loop, so one
        // run reports every wrong row.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(TextUtils::outputDescription(row.address, false, row.brand).toStdString(), row.text);
        EXPECT_EQ(TextUtils::outputDescription(row.address, true, row.brand).toStdString(), row.numberOnly);
    }
    // Each named kind is a single bit. Zero, the combination 3 = 1 | 2 and the unlisted bit 8192
    // must all give "Unknown".
    const std::vector<std::pair<std::uint32_t, const char*>> names = {
        {1, "DMX"}, {2, "Wendlorn"}, {4, "Art-Net"}, {8, "KiNET"}, {16, "sACN"}, {32, "DVI"}, {64, "QVN DMX"},
        {128, "JDZ DMX"}, {256, "JDZ SDI"}, {512, "DALI"}, {1024, "Corvane Brevlox"}, {0, "Unknown"}, {3, "Unknown"},
        {8192, "Unknown"}};
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(TextUtils::outputProtocolName(kind).toStdString(), name) << kind;
        // The optional second argument must not change any of these names.
        EXPECT_EQ(TextUtils::outputProtocolName(kind, 2).toStdString(), name) << kind;
    }
    EXPECT_EQ(TextUtils::universeName(dmxUniverse, false), QStringLiteral("DMX universe 2"));
    EXPECT_EQ(TextUtils::universeName(dmxUniverse, true), QStringLiteral("2"));
    // A removed universe and None both give an empty text here, with no "not assigned" message.
    EXPECT_EQ(TextUtils::universeName(deletedUniverse, false), QString());
    EXPECT_EQ(TextUtils::universeName(None, false), QString());
}

TEST_F(OutputDescriptions, PatchPointsAreNamedAfterTheirModelUnlessThereIsOnlyOne)
{
    EXPECT_EQ(TextUtils::patchPointName(multiModel, 1, true), QStringLiteral("Aux"));
    EXPECT_EQ(TextUtils::patchPointName(multiModel, 0, false), QStringLiteral("Main"));
    EXPECT_EQ(TextUtils::patchPointName(multiModel, 2, true), QStringLiteral("Unknown"));
    // The last argument drops the name when the model has a single patch point; with false the
    // same point reads "DMX In".
    EXPECT_EQ(TextUtils::patchPointName(singleModel, 0, true), QString());
    EXPECT_EQ(TextUtils::patchPointName(singleModel, 0, false), QStringLiteral("DMX In"));
    // A model that cannot be found gives "Unknown" even with the flag set, not the empty text of a
    // single-point model.
    EXPECT_EQ(TextUtils::patchPointName(goneModel, 0, true), QStringLiteral("Unknown"));
    EXPECT_EQ(TextUtils::patchPointName(None, 0, false), QStringLiteral("Unknown"));

    // The second argument switches the "7: " prefix on or off, and the patch point name follows
    // after " - ".
    EXPECT_EQ(TextUtils::fixturePatchPointName(multiFixture, true, 1, true), QStringLiteral("7: Spot left - Aux"));
    EXPECT_EQ(TextUtils::fixturePatchPointName(multiFixture, false, 0, true), QStringLiteral("Spot left - Main"));
    // When the patch point name is empty, the separator must go with it, leaving no trailing " -
    // ".
    EXPECT_EQ(TextUtils::fixturePatchPointName(singleFixture, true, 0, true), QStringLiteral("8: Par"));
    EXPECT_EQ(TextUtils::fixturePatchPointName(singleFixture, false, 0, false), QStringLiteral("Par - DMX In"));
    // SetUp stores no fixture under this id, so the whole text is empty, not "Unknown".
    EXPECT_EQ(TextUtils::fixturePatchPointName(1999, true, 0, false), QString());

    EXPECT_EQ(TextUtils::nodeKeyText(NodeKey(std::uint8_t(109), QStringLiteral("A1B2"))), QStringLiteral("JDZ 20 A1B2"));
    EXPECT_EQ(TextUtils::nodeKeyText(NodeKey(std::uint8_t(108), QStringLiteral("77")), 1), QStringLiteral("WJX-QVN 77"));
}

// Translated texts look themselves up in the context "QObject"; the protocol
// words inside them and the product names are not translated.
TEST_F(OutputDescriptions, TranslatedPartsUseTheirContexts)
{
    // Has to exist before the calls below. Translated texts then come back as
    // "[context|disambiguation]" plus the source text, so any part without this mark was not
    // translated.
    TextTestSupport::RecordingTranslator translator;
    // 0x0123 splits into net 1, sub-net 2 and universe 3. The mark appears once, in front of the
    // whole pattern, and "Art-Net" is inserted without one.
    EXPECT_EQ(TextUtils::outputDescription({OutputProtocol::ArtNet, 0x0123}, false),
              QStringLiteral("[QObject|]%1 Net %2 Sub-Net %3 Universe %4")
                  .arg(QStringLiteral("Art-Net"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")));
    // Two marks are expected, because "Unknown" is itself translated before it is inserted into
    // the translated pattern.
    EXPECT_EQ(TextUtils::outputDescription({OutputProtocol(8192), 0}, false),
              QStringLiteral("[QObject|]%1 universe %2")
                  .arg(QStringLiteral("[QObject|]Unknown"), QStringLiteral("1")));
    EXPECT_EQ(TextUtils::outputDescription({OutputProtocol::Kinet, None}, true),
              QStringLiteral("[QObject|]No power supply assigned"));
    EXPECT_EQ(TextUtils::outputDescription({OutputProtocol::CorvaneBrevlox, 0}, false), QStringLiteral("Corvane Brevlox"));
    EXPECT_EQ(TextUtils::outputProtocolName(16), QStringLiteral("sACN"));
    // The disambiguation "Patch point name" keeps this "Unknown" apart from the protocol's
    // "Unknown", so the two can be translated differently.
    EXPECT_EQ(TextUtils::patchPointName(goneModel, 0, false), QStringLiteral("[QObject|Patch point name]Unknown"));
}

} // namespace OutputDescriptionsTestFile
