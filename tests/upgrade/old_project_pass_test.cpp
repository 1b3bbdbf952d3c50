// Old project files through the real open path and the whole conversion
// pass: hand-written members in an old archive form, the loaders' legacy
// record, the pass inside the open's edit transaction, and the result
// compared object by object. A cut-short member never crashes or hangs the
// open, and a failed open leaves the file as it was.

#include "logged_messages.h"
#include "no_models.h"
#include "old_project_file.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"

#include "project_file/project_session.h"

#include "archive/typed_access.h"
#include "model/core/adjustment.h"
#include "model/core/dali_command.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/fixture.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"

#include <QElapsedTimer>

#include <functional>
#include <vector>

namespace OldProjectPassTestFile {

using namespace UpgradeTest;
using TestBytes::Bytes;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;

constexpr std::uint32_t GuiFeaturesTag = 100;
constexpr std::uint32_t TriggerActionTag = 109;
constexpr std::uint32_t AdjustmentTag = 401;
constexpr std::uint32_t TriggerTag = 107;

// A trigger action's head: owning trigger, type, controller selector.
Bytes actionHead(std::uint8_t type, std::int32_t target)
{
    return Bytes().u32(0xFFFFFFFFu).u8(type).i32(target);
}

// A DALI command action of version 299: the command record, seven variables,
// the argument mask and the fade variable.
QByteArray storedDaliAction(std::uint8_t kind, std::uint8_t fade, std::uint8_t value)
{
    Bytes b = actionHead(26, 4);
    b.tag(403).u8(0).u8(kind).u8(fade).u8(0x05).u8(value);
    for (int i = 0; i < 7; ++i)
        b.u16(0xFFFF);
    return b.u8(8).u16(0xFFFF).data;
}

// An adjustment of version 173: number and name, controller, point, size,
// rotation, position, the two values of the older target form, four factors.
QByteArray storedAdjustment(std::uint32_t first, std::uint32_t second)
{
    Bytes b;
    b.u32(2).str(QStringLiteral("Wall")).u32(0).f64(1).f64(2).i32(8).i32(4).i32(0).f64(0).f64(0);
    b.u32(first).u32(second).f64(1).f64(1).f64(1).f64(1);
    return b.data;
}

// A trigger before 300: name, comment, number, three settings, the reserved
// flag (from 150), the condition list and an action list naming action 0
// and a missing action 9, then the event: a DALI input of the kind with a
// one-byte address and the kind's values (a low and a high level for kinds
// 0 and 3, one value for 2 and 4).
QByteArray storedSensorTrigger(std::uint8_t inputKind)
{
    Bytes b;
    b.str(QStringLiteral("Sensor")).str(QString()).u32(7).u8(0).u8(1).u8(1).u8(0);
    b.tag(7).u32(0).tag(7).u32(2).u32(0).u32(9);
    b.u8(16).u32(0).u32(0).u32(1).u8(inputKind).u8(3).u8(10);
    if (inputKind == 0 || inputKind == 3)
        b.u8(20);
    return b.data;
}

class OldProjectPass : public OldProjectFile
{
protected:
    // The members of a version-299 project: the feature switches, a start
    // action without release options, and DALI command actions.
    void writeVersion299(const QString& folder)
    {
        Bytes features;
        features.u8(4).u8(37).u8(0).u8(43).u8(0).u8(46).u8(0).u8(49).u8(0);
        writeMember(folder + QStringLiteral("/misc.tarn"), 299, {{2, {GuiFeaturesTag, features.data}}});

        writeMember(folder + QStringLiteral("/action.tarn"), 299,
                    {{0, {TriggerActionTag, actionHead(0, 4).u32(1).u16(0xFFFF).data}},
                     {1, {TriggerActionTag, storedDaliAction(Dali::Command::RelativeLevel, 4, 12)}},
                     {2, {TriggerActionTag, storedDaliAction(Dali::Command::RelativeLevel, 4, 16)}},
                     {3, {TriggerActionTag, storedDaliAction(Dali::Command::DirectLevel, 4, 200)}}});

        // A layout no controller shows, and a touch station of the 8-inch panel.
        writeMember(folder + QStringLiteral("/layout.tarn"), 299, {{2, {Layout::_getClassTag(), storedLayout(299)}}});
        const QUuid eightInch = QUuid::fromString(QStringLiteral("800A3FA3-8032-4A85-BB1B-BEC259606A2F"));
        writeMember(folder + QStringLiteral("/station.tarn"), 299,
                    {{3, {Station::_getClassTag(), storedStation(299, 12, eightInch, 0)}}});
    }

    ProjectOpenHooks passHooks()
    {
        ProjectOpenHooks hooks;
        hooks.upgrade = [this](TarnelEditorProject& project, quint16 stored) {
            seen = stored;
            QStringList repairs;
            upgradeProject(stored, project.getDatabaseId(), *project.legacyData(), project.folderPath(), NoModels(),
                           loggedMessages(), repairs);
            return 0;
        };
        return hooks;
    }

    QByteArray fileBytes() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    quint16 seen = 0;
};

TEST_F(OldProjectPass, AVersion299FileComesOutInTheCurrentForm)
{
    makeOldFile([&](const QString& folder) { writeVersion299(folder); });
    TestProject opened;
    QString error;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
    RecordProperty("open_and_pass_ms", static_cast<int>(timer.elapsed()));
    EXPECT_EQ(seen, 299);
    EXPECT_TRUE(opened.isModified());
    const Archive::DatabaseId db = opened.getDatabaseId();

    const auto features = Archive::findObject<GuiFeatures>(2, db);
    ASSERT_TRUE(features);
    for (const GuiFeature feature : {43, 46, 49})
        EXPECT_EQ(features->getState(feature), GuiFeatures::Enabled) << int(feature);
    EXPECT_EQ(features->getState(37), GuiFeatures::Disabled); // switched on only up to 258

    const auto start = Archive::findObject<TriggerAction>(0, db);
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->getData().releaseOptions());
    // Older actions had no release options: the default "timelines, same
    // group" already names its target and passes unchanged.
    EXPECT_EQ(start->getData().releaseOptions()->releaseFlags, 0x11);
    EXPECT_EQ(start->getData().releaseOptions()->releaseGroup, 0xFFFFFFFFu);

    const auto commandOf = [&](Archive::ObjectId id) {
        const auto action = Archive::findObject<TriggerAction>(id, db);
        EXPECT_TRUE(action);
        return action ? action->getData().as<TriggerActions::DaliCommandAction>()->daliCommand : Dali::Command();
    };
    EXPECT_EQ(commandOf(1).fadeTimeCode(), 0xFF); // relative command 12 does not fade
    EXPECT_EQ(commandOf(1).value(), 12);
    EXPECT_EQ(commandOf(2).fadeTimeCode(), 4);    // go to scene 0 fades
    EXPECT_EQ(commandOf(3).fadeTimeCode(), 4);    // a direct level is left alone
    EXPECT_EQ(commandOf(3).level(), 200);

    const auto layout = Archive::findObject<Layout>(2, db);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getProperties().size, QSize(8000, 6000));
    EXPECT_EQ(layout->getSpaceId(), 2);
    const auto space = Archive::findObject<Space>(2, db);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getUserNumber(), 4u);
    // The space of the layout got its scene in the same pass.
    std::uint32_t scenesOfSpace = 0;
    for (auto it = Archive::ObjectIterator<Scene>::begin(db); it.next();)
        scenesOfSpace += it->getLocation().spaceId == 2 ? 1 : 0;
    EXPECT_EQ(scenesOfSpace, 1u);

    const auto station = Archive::findObject<Station>(3, db);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->getModel().hardwareType, 112);
    std::vector<std::pair<int, int>> devices;
    for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(db); it.next();) {
        if (it->getStationId() == 3)
            devices.push_back({it->getType(), it->getNumber()});
    }
    EXPECT_EQ(devices, (std::vector<std::pair<int, int>>{{112, 12}}));
}

TEST_F(OldProjectPass, TheSameFileStoredAsVersion709KeepsTheFadeCodes)
{
    makeOldFile([&](const QString& folder) {
        Bytes b = actionHead(26, 4);
        b.tag(403).u8(0).u8(Dali::Command::RelativeLevel).u8(4).u8(0x05).u8(0).u8(12);
        for (int i = 0; i < 9; ++i)
            b.u16(0xFFFF);
        b.u8(8).u16(0xFFFF);
        writeMember(folder + QStringLiteral("/action.tarn"), 709, {{0, {TriggerActionTag, b.data}}});
    });
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
    EXPECT_EQ(seen, 709);
    const auto action = Archive::findObject<TriggerAction>(0, opened.getDatabaseId());
    ASSERT_TRUE(action);
    EXPECT_EQ(action->getData().as<TriggerActions::DaliCommandAction>()->daliCommand.fadeTimeCode(), 4);
}

TEST_F(OldProjectPass, AdjustmentsOfTheOlderTargetFormGetTheirTargetOnOpen)
{
    makeOldFile([&](const QString& folder) {
        writeMember(folder + QStringLiteral("/adjustment.tarn"), 173,
                    {{0, {AdjustmentTag, storedAdjustment(3, 5)}}, {1, {AdjustmentTag, storedAdjustment(0, 0)}}});
    });
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
    const auto indexed = Archive::findObject<Adjustment>(0, opened.getDatabaseId());
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->getUserName(), QStringLiteral("Wall"));
    EXPECT_EQ(indexed->mask.kind, OutputMask::ParameterMask);
    EXPECT_EQ(indexed->mask.parameter1, 3);
    EXPECT_EQ(indexed->mask.parameter2, 5);
    EXPECT_EQ(indexed->mask.pixels.getWidth(), 8);
    EXPECT_EQ(indexed->mask.pixels.getHeight(), 4);
    const auto plain = Archive::findObject<Adjustment>(1, opened.getDatabaseId());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->mask.kind, OutputMask::NoMask);
}

TEST_F(OldProjectPass, ContentTargetActionsSwitchTheContentFeatureOnUpTo199)
{
    struct Case
    {
        quint16 version;
        GuiFeatures::State feature35;
        GuiFeatures::State feature37;
    };
    for (const Case c : {Case{199, GuiFeatures::Enabled, GuiFeatures::Auto},
                         Case{200, GuiFeatures::Disabled, GuiFeatures::Auto},
                         Case{258, GuiFeatures::Disabled, GuiFeatures::Auto},
                         Case{259, GuiFeatures::Disabled, GuiFeatures::Disabled}}) {
        SCOPED_TRACE(c.version);
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/misc.tarn"), c.version,
                        {{2, {GuiFeaturesTag, Bytes().u8(2).u8(35).u8(0).u8(37).u8(0).data}}});
            // Set intensity on content target 3 (index 2): target kind 4.
            Bytes intensity = actionHead(13, 4);
            intensity.u16(1).u16(2).u8(4).u32(2).u16(0xFFFF).u8(50).u16(0xFFFF).i32(1000).u16(0xFFFF).i32(0).u16(0xFFFF);
            writeMember(folder + QStringLiteral("/action.tarn"), c.version, {{0, {TriggerActionTag, intensity.data}}});
        });
        TestProject opened;
        QString error;
        ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
        const auto features = Archive::findObject<GuiFeatures>(2, opened.getDatabaseId());
        ASSERT_TRUE(features);
        EXPECT_EQ(features->getState(35), c.feature35);
        EXPECT_EQ(features->getState(37), c.feature37);
    }
}

TEST_F(OldProjectPass, DaliSensorTriggersSwitchTheSensorFeatureOnAndOldTriggerListsAreRepaired)
{
    struct Case
    {
        quint16 version;
        std::uint8_t inputKind;
        GuiFeatures::State feature34;
        bool listsRepaired;
    };
    for (const Case c : {Case{153, 3, GuiFeatures::Enabled, true}, Case{155, 4, GuiFeatures::Enabled, false},
                         Case{155, 2, GuiFeatures::Disabled, false}, Case{156, 3, GuiFeatures::Disabled, false}}) {
        SCOPED_TRACE(testing::Message() << c.version << " kind " << int(c.inputKind));
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/misc.tarn"), c.version,
                        {{2, {GuiFeaturesTag, Bytes().u8(1).u8(34).u8(0).data}}});
            writeMember(folder + QStringLiteral("/trigger.tarn"), c.version, {{5, {TriggerTag, storedSensorTrigger(c.inputKind)}}});
            // An action of the trigger that names another trigger.
            writeMember(folder + QStringLiteral("/action.tarn"), c.version,
                        {{0, {TriggerActionTag, Bytes().u32(44).u8(3).i32(4).u32(100).u8(0x04).u32(5).data}}});
        });
        TestProject opened;
        QString error;
        ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
        const Archive::DatabaseId db = opened.getDatabaseId();
        EXPECT_EQ(Archive::findObject<GuiFeatures>(2, db)->getState(34), c.feature34);
        const auto stored = Archive::findObject<Trigger>(5, db);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getActionIds(),
                  c.listsRepaired ? std::vector<std::uint32_t>{0} : (std::vector<std::uint32_t>{0, 9}));
        EXPECT_EQ(Archive::findObject<TriggerAction>(0, db)->triggerId, c.listsRepaired ? 5u : 44u);
    }
}

// Every member of the old files above cut short at every length: the open
// either fails with a message or succeeds, never crashes or hangs, and the
// file on disk is never changed.
TEST_F(OldProjectPass, CutShortMembersNeverCrashAndLeaveTheFileAsItWas)
{
    // One project, opened from a file of its own, takes every variant of the
    // members and saves it as the file under test: a fresh project per cut
    // would make the sweep slow.
    const QString base = temp.file(QStringLiteral("base.kivorra"));
    {
        TestProject project;
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        ASSERT_TRUE(saveProject(project, base, error)) << error.toStdString();
    }
    TestProject editor;
    QString error;
    ASSERT_TRUE(openProject(editor, base, {}, error, nullptr)) << error.toStdString();
    const QDir database(editor.folderPath() + QStringLiteral("/archive.tarn"));
    for (const QFileInfo& entry : database.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != QStringLiteral(".tarnel_project"))
            ASSERT_TRUE(entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()));
    }

    struct Member
    {
        QString name;
        std::function<void(const QString& folder)> write;
    };
    const auto version299 = [this](const QString& folder) { writeVersion299(folder); };
    const std::vector<Member> cut{
        {QStringLiteral("misc.tarn"), version299},
        {QStringLiteral("action.tarn"),
         [](const QString& folder) {
             writeMember(folder + QStringLiteral("/action.tarn"), 299,
                         {{1, {TriggerActionTag, storedDaliAction(Dali::Command::RelativeLevel, 4, 12)}}});
         }},
        {QStringLiteral("trigger.tarn"),
         [](const QString& folder) {
             writeMember(folder + QStringLiteral("/trigger.tarn"), 153, {{5, {TriggerTag, storedSensorTrigger(3)}}});
         }},
        {QStringLiteral("adjustment.tarn"),
         [](const QString& folder) {
             writeMember(folder + QStringLiteral("/adjustment.tarn"), 173,
                         {{0, {AdjustmentTag, storedAdjustment(3, 5)}}});
         }},
    };
    for (const Member& member : cut) {
        const QString& name = member.name;
        TestSupport::TempDir whole;
        member.write(whole.path());
        QFile file(whole.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        int failures = 0;
        for (int length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << " cut at " << length);
            for (const QFileInfo& entry : database.entryInfoList(QDir::Files)) {
                if (entry.fileName() != QStringLiteral(".tarnel_project"))
                    ASSERT_TRUE(QFile::remove(entry.filePath()));
            }
            member.write(database.path());
            QFile cutFile(database.filePath(name));
            ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cutFile.write(bytes.left(length));
            cutFile.close();
            ASSERT_TRUE(editor.save(path, nullptr));
            const QByteArray stored = fileBytes();
            TestProject opened;
            if (!openProject(opened, path, passHooks(), error, nullptr)) {
                ++failures;
                EXPECT_FALSE(error.isEmpty());
                EXPECT_EQ(opened.getDatabaseId(), Archive::NO_ID);
            }
            EXPECT_EQ(fileBytes(), stored);
        }
        // Cutting into the objects fails the open; only cuts inside the
        // header of the member may leave it readable as an empty one.
        EXPECT_GT(failures, bytes.size() / 2) << name.toStdString();
    }
}

} // namespace OldProjectPassTestFile

namespace OldProjectPassTestFile {

// Damaged members of older files, each a record of the builders above with
// one value changed as a damaged or crafted file has it: counts beyond the
// data, lengths beyond the data, records written in another version's form
// than their header names, and ids beyond the arrays. Each goes through the
// real open with the whole conversion; what cannot be read is refused with a
// message, and the file stays as it was.
TEST_F(OldProjectPass, DamagedMembersAreRefusedWithAMessageAndLeaveTheFileAsItWas)
{
    enum Outcome { Refused, Opens };
    struct Case
    {
        const char* what;
        Outcome outcome;
        std::function<void(const QString& folder)> write;
        // What an opened project holds in place of the damaged value.
        std::function<void(Archive::DatabaseId)> check = nullptr;
    };
    const QUuid eightInch = QUuid::fromString(QStringLiteral("800A3FA3-8032-4A85-BB1B-BEC259606A2F"));
    auto member = [](const char* name, quint16 version, std::uint32_t id, std::uint32_t type, QByteArray bytes) {
        return [=](const QString& folder) {
            writeMember(folder + QLatin1Char('/') + QLatin1String(name), version, {{id, {type, bytes}}});
        };
    };
    auto replaced = [](QByteArray bytes, const QByteArray& from, const QByteArray& to) {
        const qsizetype at = bytes.indexOf(from);
        EXPECT_GE(at, 0);
        return bytes.replace(at, from.size(), to);
    };
    auto word = [](std::uint32_t v) { return Bytes().u32(v).data; };
    const QByteArray fixture = storedFixture(299, 3, 255);
    const QByteArray emptyIds = Bytes().tag(6).u32(0).data;
    const QByteArray trigger = storedSensorTrigger(3);
    const QByteArray actions = Bytes().tag(7).u32(2).u32(0).u32(9).data;
    const QByteArray space = storedSpace(1, QStringLiteral("Hall"));
    const QByteArray outline = Bytes().tag(6).u32(3).data;
    const QByteArray station = storedStation(299, 12, eightInch, 0);
    const QByteArray adjustment = storedAdjustment(3, 5);

    const std::vector<Case> cases{
        {"fixture: element id count beyond the data", Refused,
         member("fixture.tarn", 299, 0, Fixture::_getClassTag(),
                replaced(fixture, emptyIds, Bytes().tag(6).u32(0x10000000).data))},
        {"fixture: element id beyond the element array", Refused,
         member("fixture.tarn", 299, 0, Fixture::_getClassTag(),
                replaced(fixture, emptyIds, Bytes().tag(6).u32(1).u32(5000000).data))},
        {"fixture: the form of 299 under the header of 583", Refused,
         member("fixture.tarn", 583, 0, Fixture::_getClassTag(), fixture)},
        {"trigger: action count beyond the data", Refused,
         member("trigger.tarn", 153, 5, TriggerTag, replaced(trigger, actions, Bytes().tag(7).u32(0x40000000).data))},
        {"trigger: action id beyond the action array", Opens,
         member("trigger.tarn", 153, 5, TriggerTag,
                replaced(trigger, actions, Bytes().tag(7).u32(2).u32(0).u32(0xFFFFFF00u).data)),
         [](Archive::DatabaseId db) {
             const auto stored = Archive::findObject<Trigger>(5, db);
             ASSERT_TRUE(stored);
             for (const std::uint32_t id : stored->getActionIds())
                 EXPECT_LT(id, Archive::getArrayCapacity(TriggerAction::_getArrayId(), db));
         }},
        {"space: outline point count beyond the data", Refused,
         member("space.tarn", 356, 0, Space::_getClassTag(),
                replaced(space, outline, Bytes().tag(6).u32(0x0FFFFFFF).data))},
        {"space: fixture sampler beyond its array", Opens,
         member("space.tarn", 356, 0, Space::_getClassTag(), space.left(space.size() - 4) + word(90000))},
        {"station: name length beyond the data", Refused,
         member("station.tarn", 299, 3, Station::_getClassTag(), station.left(6) + word(0x7FFFFFFE) + station.mid(10))},
        {"station: the form of 299 under the header of 790", Refused,
         member("station.tarn", 790, 3, Station::_getClassTag(), station)},
        {"layout: the form of 356 under the header of 299", Refused,
         member("layout.tarn", 299, 2, Layout::_getClassTag(), storedLayout(356))},
        {"layout: slot id beyond the layout array", Refused,
         member("layout.tarn", 299, 5000, Layout::_getClassTag(), storedLayout(299))},
        {"adjustment: controller and targets beyond their arrays", Opens,
         member("adjustment.tarn", 173, 0, AdjustmentTag,
                replaced(storedAdjustment(0xFFFFFFF0u, 0xFFFFFFF0u),
                         word(2) + Bytes().str(QStringLiteral("Wall")).data + word(0),
                         word(2) + Bytes().str(QStringLiteral("Wall")).data + word(70000)))},
        {"adjustment: cut inside its factors", Refused,
         member("adjustment.tarn", 173, 0, AdjustmentTag, adjustment.left(adjustment.size() - 12))},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeOldFile(c.write);
        const QByteArray stored = fileBytes();
        ASSERT_FALSE(stored.isEmpty());
        TestProject opened;
        QString error;
        const bool open = openProject(opened, path, passHooks(), error, nullptr);
        EXPECT_EQ(open, c.outcome == Opens) << error.toStdString();
        if (open && c.check)
            c.check(opened.getDatabaseId());
        if (!open) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(opened.getDatabaseId(), Archive::NO_ID);
        }
        EXPECT_EQ(fileBytes(), stored);
    }
}

} // namespace OldProjectPassTestFile
