// A touch panel of the project on the played controller, as a site runs it:
// the project (a scene "Warm" in its space "Hall", the site in Tokyo) uploaded
// from the running application, and the touch runtime's own space model
// linked to the controller's panel port. A scene recalled from the panel
// shows in its space; a colour override and an intensity override show on
// the controller at once and each control reads back what the controller
// holds; Release gives the space its scene back and the controls read none
// again. The panel's clock is the controller's, in the site's zone whatever
// this computer's (the controller runs in UTC, the tests in Lord Howe). A
// panel of another project is refused in words and changes nothing.

#include "application/played_controller_program.h"
#include "application/played_panel_comms.h"
#include "application/project_city.h"
#include "commands/operations/scene_operations.h"
#include "controller_messages/codec_only_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "model/core/space.h"
#include "model/core/space_location.h"
#include "model/programming/scene.h"
#include "scheduling/astro/time_zone_rule.h"
#include "tools/fake_controller/panel_messages.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_intensity_override.h"
#include "touch/space_object_model.h"
#include "touch/system_time_monitor.h"
#include "touch/touch_space.h"
#include "touch/value_change_emitter.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace TouchPanelOnPlayedControllerTestFile {

constexpr Touch::SpaceId ProjectSpace = 0;

class TouchPanelOnPlayedController : public AppTest::PlayedControllerProgram
{
protected:
    TouchPanelOnPlayedController()
        : PlayedControllerProgram(QStringLiteral("K6606"))
    {
        // Not the site's zone: the panel's clock must come from the project.
        played.environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    }

    void SetUp() override
    {
        PlayedControllerProgram::SetUp();
        if (HasFatalFailure())
            return;
        tokyo = AppTest::chooseProjectCity(engine->services().cityModel(), Archive::getCurrentDatabase(), QStringLiteral("Tokyo"));
        engine->onArchiveEdit();
        addScene();
        assignUploadAndRun();
        if (HasFatalFailure())
            return;
        const QRegularExpression running(QStringLiteral("runs project ([0-9a-f-]{36})"));
        const QRegularExpressionMatch match = running.match(QString::fromUtf8(played.output));
        ASSERT_TRUE(match.hasMatch()) << played.output.toStdString();
        project = QUuid(match.captured(1));
        ASSERT_NE(played.panelPort, 0);
        comms = std::make_shared<AppTest::PlayedPanelComms>(played.panelPort, project);
        Touch::ProjectData::Space record;
        record.name = QStringLiteral("Hall");
        spaces.setCommsInterface(comms);
        spaces.addSpace(ProjectSpace, record, Touch::NoId, {});
        space = spaces.findSpace(ProjectSpace);
        ASSERT_TRUE(space);
    }

    // A static scene in the project space.
    void addScene()
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        SpaceLocation at;
        at.spaceId = ProjectSpace;
        sceneId = VeskoOperations::createStaticKindScene(at, 0);
        Archive::editObject<Scene>(Archive::ObjectId(sceneId))->setUserName(QStringLiteral("Warm"));
        Archive::editObject<Space>(Archive::ObjectId(ProjectSpace))->setUserName(QStringLiteral("Hall"));
        transaction.commit();
        engine->onArchiveEdit();
        const auto scene = Archive::findObject<Scene>(sceneId);
        ASSERT_TRUE(scene);
        sceneNumber = scene->getUserNumber();
    }

    // Waits for the controller's line printed after `from`.
    bool waitForLine(const QString& line, qsizetype from)
    {
        return waitUntil([&] { return played.output.indexOf(line.toUtf8() + '\n', from) != -1; }, AnswerTimeoutMs);
    }
    QString sceneShown() const
    {
        return QStringLiteral("panel: space 0 (Hall) shows scene %1 (Warm)").arg(sceneNumber);
    }

    // The scene recalled from the panel, as its scene button does.
    void recallFromPanel()
    {
        const qsizetype from = played.output.size();
        comms->activateScene(sceneId);
        ASSERT_TRUE(waitForLine(QStringLiteral("panel: scene %1 recalled in space 0 (Hall)").arg(sceneNumber), from))
            << played.output.toStdString();
        ASSERT_TRUE(waitForLine(sceneShown(), from)) << played.output.toStdString();
    }

    LocationData tokyo;
    std::uint32_t sceneId = 0;
    std::uint32_t sceneNumber = 0;
    QUuid project;
    std::shared_ptr<AppTest::PlayedPanelComms> comms;
    Touch::SpaceObjectModel spaces;
    std::shared_ptr<Touch::Space> space;
};

TEST_F(TouchPanelOnPlayedController, AColourOverrideShowsOnTheControllerAndReleaseBringsBackTheScene)
{
    recallFromPanel();
    if (HasFatalFailure())
        return;
    Touch::RemoteColourOverride& colour = space->getColourOverride();
    qsizetype from = played.output.size();
    colour.colour().setLocalValue(QColor(255, 32, 0));
    colour.setLocalIntensity(0.8);
    ASSERT_TRUE(waitForLine(QStringLiteral("panel: space 0 (Hall) shows colour #ff2000 at 80 %"), from))
        << played.output.toStdString();
    // The control reads what the controller reports it holds.
    ASSERT_TRUE(waitUntil([&] { return colour.colour().remoteValue() == QColor(255, 32, 0); }, AnswerTimeoutMs));
    EXPECT_NEAR(colour.intensity().remoteValue(), 0.8, 0.01);
    EXPECT_EQ(colour.colour().value(), QColor(255, 32, 0));

    from = played.output.size();
    colour.release();
    ASSERT_TRUE(waitForLine(sceneShown(), from)) << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return !colour.colour().value().isValid() && colour.intensity().value() < 0; },
                          AnswerTimeoutMs))
        << colour.colour().value().name().toStdString() << " " << colour.intensity().value();
    EXPECT_EQ(comms->refusals(), 0);
}

TEST_F(TouchPanelOnPlayedController, AnIntensityOverrideShowsOnTheControllerAndReleaseBringsBackTheScene)
{
    recallFromPanel();
    if (HasFatalFailure())
        return;
    Touch::RemoteIntensityOverride& intensity = space->getIntensityOverride();
    qsizetype from = played.output.size();
    intensity.setLocalValue(0.23);
    ASSERT_TRUE(waitForLine(QStringLiteral("panel: space 0 (Hall) shows intensity 23 %"), from))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return std::abs(intensity.remote().remoteValue() - 0.23) < 0.001; }, AnswerTimeoutMs))
        << intensity.remote().remoteValue();
    EXPECT_NEAR(intensity.value(), 0.23, 0.001);

    from = played.output.size();
    intensity.setLocalValue(Touch::RemoteIntensityOverride::None);
    ASSERT_TRUE(waitForLine(sceneShown(), from)) << played.output.toStdString();
    // Released: the slider reads no override, not the override's 23 % nor 0 %.
    QTest::qWait(ValueChangeEmitter::HoldOffMs + 200);
    EXPECT_LT(intensity.value(), 0.0);
    EXPECT_LT(intensity.remote().remoteValue(), 0.0);
}

// A scene recalled on site while the panel overrides the space: the space
// shows the scene, its overrides are let go and the panel hears both.
TEST_F(TouchPanelOnPlayedController, ASceneRecalledOnSiteEndsThePanelsOverrideAndThePanelHearsOfIt)
{
    Touch::RemoteIntensityOverride& intensity = space->getIntensityOverride();
    qsizetype from = played.output.size();
    intensity.setLocalValue(0.6);
    ASSERT_TRUE(waitForLine(QStringLiteral("panel: space 0 (Hall) shows intensity 60 %"), from))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return std::abs(intensity.remote().remoteValue() - 0.6) < 0.001; }, AnswerTimeoutMs));

    QSignalSpy states(comms.get(), &Touch::AbstractCommsInterface::sceneStateChanged);
    QSignalSpy invalidated(comms.get(), &Touch::AbstractCommsInterface::spaceOverridesInvalidated);
    from = played.output.size();
    played.process.write(QByteArray("scene ") + QByteArray::number(sceneNumber) + '\n');
    ASSERT_TRUE(waitForLine(sceneShown(), from)) << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !states.isEmpty() && !invalidated.isEmpty(); }, AnswerTimeoutMs));
    EXPECT_EQ(states.last().at(0).value<Touch::SceneId>(), sceneId);
    EXPECT_EQ(states.last().at(1).value<Touch::SceneState>(), Touch::SceneState::Active);
    EXPECT_EQ(invalidated.last().at(0).value<Touch::SpaceId>(), ProjectSpace);
    EXPECT_TRUE(waitUntil([&] { return intensity.value() < 0; }, AnswerTimeoutMs)) << intensity.value();
}

TEST_F(TouchPanelOnPlayedController, ThePanelsClockReadsTheSiteTimeOfTheController)
{
    const std::optional<TimeZoneRule> rule = TimeZoneRule::fromLocation(tokyo);
    ASSERT_TRUE(rule);
    QSignalSpy told(comms.get(), &AppTest::PlayedPanelComms::clockReceived);
    comms->requestClock();
    ASSERT_TRUE(told.wait(AnswerTimeoutMs)) << played.output.toStdString();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime panel = comms->clock();
    // Tokyo's offset, not the controller's UTC nor the tests' Lord Howe.
    EXPECT_EQ(panel.offsetFromUtc(), now.secsTo(rule->toLocal(now)));
    EXPECT_EQ(panel.offsetFromUtc(), 9 * 3600);
    EXPECT_LT(std::abs(panel.msecsTo(now)), 5000);

    // The theme's clock, on the controller's time, shows Tokyo's wall time.
    Touch::SystemTimeMonitor monitor([this] { return comms->clock(); }, nullptr);
    monitor.check();
    const QDateTime shown = monitor.lastAnnounced();
    const QDateTime wall = rule->toLocal(QDateTime::currentDateTimeUtc());
    EXPECT_LE(std::abs(shown.time().msecsTo(wall.time())), 5000) << shown.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(shown.date(), wall.date());
    EXPECT_EQ(shown.offsetFromUtc(), 9 * 3600);
    // The controller says the site's time it sent.
    const QRegularExpression line(QStringLiteral("panel: clock sent: %1 \\d\\d:\\d\\d GMT\\+9\n")
                                      .arg(wall.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_TRUE(waitUntil([&] { return line.match(QString::fromUtf8(played.output)).hasMatch(); }, AnswerTimeoutMs))
        << played.output.toStdString();
}

TEST_F(TouchPanelOnPlayedController, APanelOfAnotherProjectIsRefusedInWordsAndChangesNothing)
{
    recallFromPanel();
    if (HasFatalFailure())
        return;
    AppTest::PlayedPanelComms stranger(played.panelPort, QUuid::createUuid());
    const qsizetype from = played.output.size();
    stranger.setSpaceIntensityOverride(ProjectSpace, 0.5);
    ASSERT_TRUE(waitUntil([&] { return stranger.refusals() == 1; }, AnswerTimeoutMs)) << played.output.toStdString();
    EXPECT_NE(played.output.indexOf("the panel's project is not the one it runs", from), -1);
    EXPECT_EQ(played.output.indexOf("shows intensity", from), -1);
    // The controller still answers its own panel.
    space->getIntensityOverride().setLocalValue(0.5);
    EXPECT_TRUE(waitForLine(QStringLiteral("panel: space 0 (Hall) shows intensity 50 %"), from))
        << played.output.toStdString();
}

// The panel datagrams read back as built, and what is no panel datagram (or
// carries a value out of its range) reads as nothing.
TEST(PanelMessages, EachRequestAndReportReadsBackAsBuilt)
{
    using Kind = PanelMessage::Kind;
    const QUuid project = QUuid::createUuid();
    struct Case
    {
        Kind kind;
        bool group;
        double intensity;
        QColor colour;
        double temperature;
    };
    const Case cases[] = {
        {Kind::IntensityOverride, false, 0.23, {}, -1.0},
        {Kind::IntensityOverrideState, true, -1.0, {}, -1.0},
        {Kind::ColourOverride, false, 0.8, QColor(255, 32, 0), -1.0},
        {Kind::ColourOverrideState, true, 1.0, QColor(0, 0, 255), -1.0},
        {Kind::ColourTemperatureOverride, true, 0.5, {}, 0.25},
        {Kind::Release, true, -1.0, {}, -1.0},
    };
    for (const Case& c : cases) {
        PanelMessage sent;
        sent.project = project;
        sent.kind = c.kind;
        sent.group = c.group;
        sent.object = 42;
        sent.intensity = c.intensity;
        sent.colour = c.colour;
        sent.temperature = c.temperature;
        NetMessage message;
        buildPanelMessage(message, sent);
        const std::optional<PanelMessage> read = readPanelMessage(NetMessageView(message));
        ASSERT_TRUE(read) << int(c.kind);
        EXPECT_EQ(read->kind, c.kind);
        EXPECT_EQ(read->group, c.group);
        EXPECT_EQ(read->project, project);
        EXPECT_EQ(read->object, 42u);
        EXPECT_NEAR(read->intensity, c.intensity, 0.005) << int(c.kind);
        if (c.kind == Kind::ColourOverride || c.kind == Kind::ColourOverrideState)
            EXPECT_EQ(read->colour, c.colour);
        if (c.kind == Kind::ColourTemperatureOverride)
            EXPECT_NEAR(read->temperature, c.temperature, 0.0001);
    }

    PanelMessage clock;
    clock.kind = Kind::ClockReport;
    clock.utcMs = 1798372800123;
    clock.offsetMinutes = -330;
    NetMessage message;
    buildPanelMessage(message, clock);
    const std::optional<PanelMessage> read = readPanelMessage(NetMessageView(message));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->siteTime().toMSecsSinceEpoch(), clock.utcMs);
    EXPECT_EQ(read->siteTime().offsetFromUtc(), -330 * 60);
}

TEST(PanelMessages, OtherDatagramsAndValuesOutOfRangeReadAsNothing)
{
    const auto readRecord = [](MessageType type, std::uint8_t kind, const QByteArray& data, std::uint32_t value = 0) {
        ProjectRecordMessage record;
        record.byte = kind;
        record.data = data;
        record.values[1] = value;
        NetMessage message;
        buildProjectRecordMessage(message, type, record);
        return readPanelMessage(NetMessageView(message));
    };
    const QByteArray four(4, '\0');
    EXPECT_FALSE(readRecord(MessageType::Type44, 0, four));
    EXPECT_FALSE(readRecord(MessageType::Type44, 0x7F, four));
    // A group flag on a kind that has no group, a scene state beyond the last.
    EXPECT_FALSE(readRecord(MessageType::Type44, std::uint8_t(PanelMessage::Kind::ActivateScene) | 0x40, four));
    EXPECT_FALSE(readRecord(MessageType::Type44, std::uint8_t(PanelMessage::Kind::SceneState),
                            QByteArray(1, 9) + QByteArray(3, '\0')));
    // The time answer only as type 55, with an offset of a real zone.
    EXPECT_FALSE(readRecord(MessageType::Type44, std::uint8_t(PanelMessage::Kind::ClockReport), four));
    EXPECT_FALSE(readRecord(MessageType::Type55, std::uint8_t(PanelMessage::Kind::ClockReport), {}, 3000));
    EXPECT_TRUE(readRecord(MessageType::Type55, std::uint8_t(PanelMessage::Kind::ClockReport), {}, 540));
    const QByteArray text("scene 3");
    EXPECT_FALSE(readPanelMessage(NetMessageView(text)));
    const QByteArray empty;
    EXPECT_FALSE(readPanelMessage(NetMessageView(empty)));
}

} // namespace TouchPanelOnPlayedControllerTestFile
