// What the desktop holds at the played controller, read from the controller's
// own lines (started with --tell-record-gaps, it tells each universe a record
// first holds and each one a record releases): a universe renumbered under
// Live Output is held at its new number and released at its old one in one
// step, and the controller refuses, in words, a record that names no kind of
// output or releases what it does not hold.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/played_controller_program.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/delete_universes_command.h"
#include "commands/set_universe_number_command.h"
#include "model/output/universe.h"
#include "node_network/node_controller.h"
#include "output/live_output_frame.h"
#include "pellin_widgets/elided_label.h"
#include "tools/fake_controller/played_options.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace PlayedControllerReleaseInProgramTestFile {

constexpr const char* Refused = "live output record refused";
constexpr const char* TimedOut = "live output off: no record for";

class ReleaseInProgram : public AppTest::PlayedControllerProgram
{
protected:
    ReleaseInProgram()
        : PlayedControllerProgram(QStringLiteral("K1234"))
    {
        // Gaps are not what is read here: only ones past a minute are told.
        arguments = {playedArgument(PlayedOption::TellRecordGaps), QStringLiteral("60000")};
    }

    // One dimmer patched at channel 1 of Art-Net universe 35 of the
    // project's controller.
    void addArtNetFixture()
    {
        std::uint32_t elementId = 0;
        ASSERT_TRUE(addPatchedDimmer(Universe::Address(OutputProtocol::ArtNet, 35), universeId, elementId));
    }

    void click(QAction* action)
    {
        QAbstractButton* button = buttonOf(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Uploaded with the fixture, Live Output on and the simulation playing:
    // the controller holds universe 35.
    void liveOutputPlaying()
    {
        assignAtItsAddress();
        if (HasFatalFailure())
            return;
        addArtNetFixture();
        if (HasFatalFailure())
            return;
        uploadAndWaitUntilRunning();
        if (HasFatalFailure())
            return;
        QAction* live = engine->liveOutputManager().liveOutputAction();
        ASSERT_TRUE(waitUntil([&] { return buttonOf(live) && buttonOf(live)->isEnabled(); }, AnswerTimeoutMs));
        click(live);
        if (HasFatalFailure())
            return;
        click(engine->simulationController().actions().action(SimulatorActions::Play));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            waitUntil([&] { return played.saw("live output record holds kind 4 universe 35"); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }

    Archive::ObjectId universeId = Archive::INVALID_OBJECT;
};

TEST_F(ReleaseInProgram, ARenumberUnderLiveOutputHoldsTheNewNumberThenReleasesTheOldOne)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    const qsizetype before = played.output.size();
    auto command = std::make_unique<SetUniverseNumberCommand>(std::uint32_t(universeId), 291, engine->services().commandServices(),
                                                              engine->operationMessages());
    ASSERT_TRUE(command->isValid());
    engine->services().undoFramework().push(command);
    engine->onArchiveEdit();
    ASSERT_EQ(Archive::findObject<Universe>(universeId)->getAddress().getNumber(), 291u);
    const QByteArray held = "live output record holds kind 4 universe 291";
    const QByteArray released = "live output record releases kind 4 universe 35";
    ASSERT_TRUE(waitUntil([&] { return played.output.indexOf(released, before) >= 0; }, AnswerTimeoutMs))
        << played.output.toStdString();
    const qsizetype heldAt = played.output.indexOf(held, before);
    ASSERT_GE(heldAt, 0) << played.output.toStdString();
    EXPECT_LT(heldAt, played.output.indexOf(released, before)) << "the new number is held before the old one goes";
    // Released once; the controller never ran short of the desktop.
    waitUntil([] { return false; }, 2500);
    const QByteArray after = played.output.mid(before);
    EXPECT_EQ(after.count(released), 1) << after.toStdString();
    EXPECT_FALSE(after.contains("live output holds no universe of the desktop")) << after.toStdString();
    EXPECT_FALSE(after.contains(TimedOut)) << after.toStdString();
    EXPECT_FALSE(played.output.contains(Refused)) << played.output.toStdString();
}

// The output of a patched fixture deleted under Live Output: the controller
// lets that universe go at once and holds nothing the desktop no longer
// has; the undo that brings it back has it held again.
TEST_F(ReleaseInProgram, AnOutputDeletedUnderLiveOutputIsReleasedAndHeldAgainOnUndo)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    const qsizetype before = played.output.size();
    auto command = std::make_unique<DeleteUniversesCommand>(std::uint32_t(universeId), engine->services().commandServices());
    ASSERT_TRUE(command->isValid());
    engine->services().undoFramework().push(command);
    engine->onArchiveEdit();
    ASSERT_FALSE(Archive::findObject<Universe>(universeId));
    const QByteArray released = "live output record releases kind 4 universe 35";
    ASSERT_TRUE(waitUntil([&] { return played.output.indexOf(released, before) >= 0; }, AnswerTimeoutMs))
        << played.output.toStdString();
    waitUntil([] { return false; }, 2500);
    const qsizetype afterDelete = played.output.size();
    QByteArray after = played.output.mid(before);
    EXPECT_EQ(after.count(released), 1) << after.toStdString();
    EXPECT_FALSE(after.contains(TimedOut)) << after.toStdString();

    engine->services().undoFramework().activeStack()->undo();
    engine->onArchiveEdit();
    ASSERT_TRUE(Archive::findObject<Universe>(universeId));
    ASSERT_TRUE(waitUntil(
        [&] { return played.output.indexOf("live output record holds kind 4 universe 35", afterDelete) >= 0; },
        AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(played.output.contains(Refused)) << played.output.toStdString();
}

// The status line under Live Output says what the delete let go at the
// controller, by the output's name, and what its undo holds again.
TEST_F(ReleaseInProgram, TheStatusLineSaysAnOutputDeletedUnderLiveOutputIsLetGoAndHeldAgainOnUndo)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
    ASSERT_NE(status, nullptr);
    const qsizetype before = played.output.size();
    auto command = std::make_unique<DeleteUniversesCommand>(std::uint32_t(universeId), engine->services().commandServices());
    ASSERT_TRUE(command->isValid());
    engine->services().undoFramework().push(command);
    engine->onArchiveEdit();
    ASSERT_TRUE(waitUntil(
        [&] { return played.output.indexOf("live output record releases kind 4 universe 35", before) >= 0; },
        AnswerTimeoutMs))
        << played.output.toStdString();
    const QString deleted = QStringLiteral("Art-Net 35 deleted: the controller let it go.");
    EXPECT_TRUE(status->text().contains(deleted)) << status->text().toStdString();
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);

    const qsizetype afterDelete = played.output.size();
    engine->services().undoFramework().activeStack()->undo();
    engine->onArchiveEdit();
    ASSERT_TRUE(waitUntil(
        [&] { return played.output.indexOf("live output record holds kind 4 universe 35", afterDelete) >= 0; },
        AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(status->text().contains(QStringLiteral("Art-Net 35 is back: the controller holds it again.")))
        << status->text().toStdString();
    EXPECT_FALSE(status->text().contains(deleted)) << status->text().toStdString();
}

// While the simulation plays (its clock beside the line) the longer
// sentences of a delete and of its undo are painted whole in the smallest
// window the program supports and in a larger one.
TEST_F(ReleaseInProgram, TheStatusLineIsWholeWhileItSaysWhatADeleteLetGo)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
    ASSERT_NE(status, nullptr);
    const auto whole = [&](const char* step) {
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            engine->gui().resize(size);
            QApplication::processEvents();
            QApplication::processEvents();
            const std::string where = QStringLiteral("%1 at %2 x %3: window %4, line %5 x %6 shows \"%7\" of \"%8\"")
                                          .arg(QLatin1String(step))
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(engine->gui().width())
                                          .arg(status->width())
                                          .arg(status->height())
                                          .arg(status->elidedText(), status->text())
                                          .toStdString();
            EXPECT_TRUE(status->isVisible()) << where;
            EXPECT_FALSE(status->isElided()) << where;
            for (const QString& painted : status->elidedText().split(QLatin1Char('\n')))
                EXPECT_LE(QFontMetricsF(status->font()).horizontalAdvance(painted), status->contentsRect().width())
                    << where;
        }
    };
    const qsizetype before = played.output.size();
    auto command = std::make_unique<DeleteUniversesCommand>(std::uint32_t(universeId), engine->services().commandServices());
    ASSERT_TRUE(command->isValid());
    engine->services().undoFramework().push(command);
    engine->onArchiveEdit();
    ASSERT_TRUE(waitUntil(
        [&] { return played.output.indexOf("live output record releases kind 4 universe 35", before) >= 0; },
        AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(status->text().contains(QStringLiteral("Art-Net 35 deleted"))) << status->text().toStdString();
    whole("deleted");
    engine->services().undoFramework().activeStack()->undo();
    engine->onArchiveEdit();
    ASSERT_TRUE(waitUntil([&] { return status->text().contains(QStringLiteral("Art-Net 35 is back")); },
                          AnswerTimeoutMs))
        << status->text().toStdString();
    whole("back");
}

// Waiting for Play the controller holds none of the desktop's universes: a
// delete and its undo then claim nothing of it, and once Stop ends the
// playing what a delete said while it played is no longer said.
TEST_F(ReleaseInProgram, TheStatusLineClaimsNoHeldUniverseWhileLiveOutputWaitsForPlay)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
    ASSERT_NE(status, nullptr);
    const auto deleteOutput = [&] {
        auto command = std::make_unique<DeleteUniversesCommand>(std::uint32_t(universeId), engine->services().commandServices());
        ASSERT_TRUE(command->isValid());
        engine->services().undoFramework().push(command);
        engine->onArchiveEdit();
    };
    const qsizetype before = played.output.size();
    deleteOutput();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil(
        [&] { return played.output.indexOf("live output record releases kind 4 universe 35", before) >= 0; },
        AnswerTimeoutMs))
        << played.output.toStdString();
    engine->services().undoFramework().activeStack()->undo();
    engine->onArchiveEdit();
    ASSERT_TRUE(waitUntil([&] { return status->text().contains(QStringLiteral("Art-Net 35 is back")); },
                          AnswerTimeoutMs))
        << status->text().toStdString();

    click(engine->simulationController().actions().action(SimulatorActions::Stop));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return engine->liveOutputManager().waitsForPlay(); }, AnswerTimeoutMs));
    ASSERT_TRUE(waitUntil([&] { return status->text().contains(QStringLiteral("waits for Play")); }, AnswerTimeoutMs))
        << status->text().toStdString();
    EXPECT_FALSE(status->text().contains(QStringLiteral("Art-Net 35"))) << status->text().toStdString();

    deleteOutput();
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(status->text().contains(QStringLiteral("let it go"))) << status->text().toStdString();
    engine->services().undoFramework().activeStack()->undo();
    engine->onArchiveEdit();
    EXPECT_FALSE(status->text().contains(QStringLiteral("holds it again"))) << status->text().toStdString();
    EXPECT_TRUE(status->text().contains(QStringLiteral("waits for Play"))) << status->text().toStdString();
}

// A record of no output kind, and the release of a universe nobody held,
// are the desktop's faults: the controller says so and holds nothing of them.
TEST_F(ReleaseInProgram, TheControllerRefusesARecordOfNoKindAndAReleaseOfWhatItDoesNotHold)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    const NodeKey key = engine->liveOutputManager().watchedKey();
    QByteArray noKind = LiveOutputFrame::create(LiveOutputFrame::NoKind);
    LiveOutputFrame::putUint16(reinterpret_cast<std::uint8_t*>(noKind.data()), LiveOutputFrame::HeaderOffset, 512);
    ASSERT_TRUE(engine->services().nodeController().sendDmxOutput(key, noKind));
    ASSERT_TRUE(waitUntil(
        [&] {
            return played.saw("live output record refused: releases kind 65535 universe 512, which it does not hold")
                   || played.saw("live output record refused: kind 65535 is no output kind");
        },
        AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(played.saw("live output record refused: kind 65535 is no output kind")) << played.output.toStdString();
    QByteArray never = LiveOutputFrame::create(std::uint16_t(OutputProtocol::ArtNet));
    LiveOutputFrame::putUint16(reinterpret_cast<std::uint8_t*>(never.data()), LiveOutputFrame::HeaderOffset, 36);
    ASSERT_TRUE(engine->services().nodeController().sendDmxOutput(key, never));
    ASSERT_TRUE(waitUntil(
        [&] { return played.saw("live output record refused: releases kind 4 universe 36, which it does not hold"); },
        AnswerTimeoutMs))
        << played.output.toStdString();
    // Universe 35 is still held: live output goes on.
    waitUntil([] { return false; }, 2500);
    EXPECT_FALSE(played.saw(TimedOut)) << played.output.toStdString();
    EXPECT_FALSE(played.saw("live output record releases kind 4 universe 35")) << played.output.toStdString();
}

} // namespace PlayedControllerReleaseInProgramTestFile
