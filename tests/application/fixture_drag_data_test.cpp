// The drag data of fixture types, fixtures, patch records and fixture
// selections: each answers only its own names, exactly as written, lists no
// format that another program could read, and a drop whose data another
// program made is refused even when it offers the same names. The fixtures
// are those of a project activated by the real engine.

#include "application/fixture_commands_project.h"
#include "style/fixture_id_mime_data.h"
#include "style/fixture_instance_selection_mime_data.h"
#include "style/fixture_mime_types.h"
#include "style/fixture_model_key_mime_data.h"
#include "style/fixture_selection_mime_data.h"
#include "style/patch_records_mime_data.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace FixtureDragDataTestFile {

namespace Names = FixtureMimeTypes;

// A whole key, with its mode. SetUp registers a model under it, so data made from this key answers
// the fixture type name and a fixture can be created from it.
const FixtureModelKey LampKey(24, 1, 1);
// Model named, mode absent.
const FixtureModelKey NoModeKey(24, 1, FixtureModelKey::NoMode);

class FixtureDragData : public AppTest::FixtureCommandsProject
{
protected:
    // Opens the project, then adds one model and one placed fixture, which the cases below refer
    // to as lamp.
    void SetUp() override
    {
        // A fatal failure in the base leaves only the base's SetUp, not this one. Without the
        // check below, the model and the fixture would be added to a project that was not fully
        // set up.
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(LampKey, 1, 3, QStringLiteral("Lamp"));
        lamp = std::int32_t(addFixture(LampKey, hall, {20, 20}));
    }

    // Which of the five names the data answers.
    static std::set<QString> answered(const QMimeData& data)
    {
        // Asks hasFormat for one name at a time, since formats() is expected to stay empty and
        // would tell nothing. Only names in Names::All can turn up here.
        std::set<QString> names;
        for (const QLatin1String name : Names::All)
            if (data.hasFormat(name))
                names.insert(name);
        return names;
    }

    // Signed, as the drag data takes it: -1 means no fixture there, and is the value until SetUp
    // has placed the lamp.
    std::int32_t lamp = -1;
};

// One table runs each class through valid, missing and absent contents. A case expects the names
// its contents can be resolved to, not a fixed set for each class.
TEST_F(FixtureDragData, EachClassAnswersOnlyItsOwnNames)
{
    const auto set = [](std::initializer_list<QLatin1String> names) {
        return std::set<QString>(names.begin(), names.end());
    };
    struct Case
    {
        std::string what;
        std::unique_ptr<QMimeData> data;
        std::set<QString> names;
    };
    // Names build on each other. A fixture id leads to the fixture's model key, so it answers the
    // type name too. A patch record adds its own name to both, and with fixture -1 keeps only that
    // one. A key lacking its model or mode answers nothing, nor does id 1999, which has no
    // fixture.
    Case cases[] = {
        {"key with a mode", std::make_unique<FixtureModelKeyMimeData>(LampKey), set({Names::FixtureType})},
        {"key without a mode", std::make_unique<FixtureModelKeyMimeData>(NoModeKey), {}},
        {"key without a model", std::make_unique<FixtureModelKeyMimeData>(FixtureModelKey(24, FixtureModelKey::NoModel, 1)), {}},
        {"fixture", std::make_unique<FixtureIdMimeData>(lamp), set({Names::FixtureId, Names::FixtureType})},
        {"no fixture", std::make_unique<FixtureIdMimeData>(-1), {}},
        {"fixture that is gone", std::make_unique<FixtureIdMimeData>(1999), {}},
        {"patch record of a fixture", std::make_unique<PatchRecordsMimeData>(5, lamp, 2),
         set({Names::PatchRecords, Names::FixtureId, Names::FixtureType})},
        {"patch record of no fixture", std::make_unique<PatchRecordsMimeData>(5, -1, 2), set({Names::PatchRecords})},
        {"fixture selection", std::make_unique<FixtureSelectionMimeData>(), set({Names::FixtureSelection})},
        {"instance selection", std::make_unique<FixtureInstanceSelectionMimeData>(),
         set({Names::FixtureInstanceSelection, Names::FixtureSelection})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answered(*c.data), c.names);
        // Nothing another program could read.
        EXPECT_TRUE(c.data->formats().isEmpty());
        // Goes over all the names, also those the case answers: even then data() gives no bytes. A
        // name only says what kind of data this is, and the contents are read through the class's
        // own methods.
        for (const QLatin1String name : Names::All) {
            EXPECT_TRUE(c.data->data(name).isEmpty());
            // Exactly as written: other letter cases, a prefix or a longer name are refused.
            EXPECT_FALSE(c.data->hasFormat(QString(name).toUpper()));
            QString oneCapital = name;
            // The part "application/" fills indexes 0 to 11, so index 12 is the x after the slash.
            // One changed letter must be enough for a refusal.
            oneCapital[12] = oneCapital[12].toUpper();
            EXPECT_FALSE(c.data->hasFormat(oneCapital));
            EXPECT_FALSE(c.data->hasFormat(QString(name).chopped(1)));
            EXPECT_FALSE(c.data->hasFormat(name + QLatin1Char(' ')));
        }
        EXPECT_FALSE(c.data->hasFormat(QStringLiteral("text/plain")));
        EXPECT_FALSE(c.data->hasFormat(QString()));
    }
}

// The typed methods a receiver reads after accepting a drop, with valid and with absent contents.
TEST_F(FixtureDragData, TheDataCarriesItsFields)
{
    const FixtureIdMimeData fixture(lamp);
    EXPECT_EQ(fixture.fixtureId(), lamp);
    EXPECT_EQ(fixture.key(), LampKey);

    // An id without a fixture is not carried on: 1999 reads back as -1 with an invalid key.
    const FixtureIdMimeData gone(1999);
    EXPECT_EQ(gone.fixtureId(), -1);
    EXPECT_FALSE(gone.key().isValid());

    const PatchRecordsMimeData records(70, lamp, -3);
    EXPECT_EQ(records.fixtureId(), lamp);
    EXPECT_EQ(records.key(), LampKey);
    EXPECT_EQ(records.grabOffset(), -3);
    // The set is just long enough for its one record: id 70 needs bits 0 to 70, hence 71. Code
    // that combines it with another set can't assume equal sizes.
    EXPECT_EQ(records.patchRecordIds().size(), 71u);
    EXPECT_EQ(records.patchRecordIds().count(), 1u);
    EXPECT_TRUE(records.patchRecordIds().test(70));
    EXPECT_TRUE(PatchRecordsMimeData(-1, lamp, 0).patchRecordIds().none());
}

TEST_F(FixtureDragData, TheNamesFormOneTableInItsOrder)
{
    // Spelled out in full so that a changed name or a changed order in the table fails here.
    const QLatin1String expected[] = {
        QLatin1String("application/x-com-lumericontrols-morvath-fixtureid"),
        QLatin1String("application/x-com-lumericontrols-morvath-fixtureselection"),
        QLatin1String("application/x-com-lumericontrols-morvath-fixtureinstanceselection"),
        QLatin1String("application/x-com-lumericontrols-morvath-fixturetype"),
        QLatin1String("application/x-com-lumericontrols-morvath-patchrecords"),
    };
    // Must stop the test on a mismatch, because the loop runs to the table's size and would read
    // past the end of expected if the table were longer.
    ASSERT_EQ(Names::All.size(), std::size(expected));
    for (std::size_t i = 0; i < Names::All.size(); ++i)
        EXPECT_EQ(Names::All[i], expected[i]) << i;
}

// Another program's drop offers our names with bytes of its own: its data is
// Qt's class, not ours, so a receiver refuses it while it takes ours.
TEST_F(FixtureDragData, ADropOfferingOurNamesFromElsewhereIsRefused)
{
    // A plain QMimeData, which is what a drop from another program arrives as. setData makes
    // hasFormat true for each name.
    QMimeData foreign;
    for (const QLatin1String name : Names::All)
        foreign.setData(name, QByteArrayLiteral("\xff\xff\xff\xff"));
    for (const QLatin1String name : Names::All) {
        SCOPED_TRACE(name.data());
        EXPECT_TRUE(foreign.hasFormat(name)) << "a name check alone would take it";
        EXPECT_FALSE(Names::accepts(&foreign, name));
    }
    // A drop without data is refused, not dereferenced.
    EXPECT_FALSE(Names::accepts(nullptr, Names::FixtureType));

    const FixtureModelKeyMimeData key(LampKey);
    const PatchRecordsMimeData records(5, lamp, 0);
    const FixtureInstanceSelectionMimeData instances;
    const FixtureModelKeyMimeData noMode(NoModeKey);
    // Being our class is not enough, as the name must be answered too. The key is ours but has no
    // fixture id, and the key without a mode answers no name at all. The instance selection also
    // passes as a fixture selection, so a receiver of either kind takes it.
    const struct
    {
        const QMimeData* data;
        QLatin1String name;
        bool accepted;
    } ours[] = {
        {&key, Names::FixtureType, true},
        {&key, Names::FixtureId, false},
        {&records, Names::FixtureType, true},
        {&records, Names::PatchRecords, true},
        {&instances, Names::FixtureSelection, true},
        {&instances, Names::FixtureInstanceSelection, true},
        {&instances, Names::FixtureType, false},
        {&noMode, Names::FixtureType, false},
    };
    for (const auto& c : ours)
        EXPECT_EQ(Names::accepts(c.data, c.name), c.accepted) << c.name.data();
}

} // namespace FixtureDragDataTestFile
