// DALI live output on a controller that was given the project through
// "Upload project..." (not one that ran it from the start): the running
// application (offscreen) and the played controller as a process of its
// own, its own bus's ballasts found and patched by "Discover DALI Ballasts",
// the project uploaded, then Live Output switched on and the simulation
// played. Every patched ballast hears the desktop's level: the fixtures the
// helper made in this session reach the playback engine through the edit's
// flush, as the program's own shell hands it on.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/played_controller_program.h"
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"
#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "model/output/universe.h"
#include "support/built_path.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"
#include "style/vesko_tab_widget.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace DaliLiveOutputAfterUploadInProgramTestFile {

using TestSupport::waitUntil;

// Walks every widget of the application, since trigger() hands back no pointer to the dialog it
// opens. A helper that exists but is hidden is passed over, so null means that none is on screen.
DaliDiscoveryHelper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<DaliDiscoveryHelper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

class DaliLiveOutputAfterUpload : public AppTest::PlayedControllerProgram
{
protected:
    // Both settings are made in the constructor, so they stand before gtest calls SetUp().
    DaliLiveOutputAfterUpload() : PlayedControllerProgram(QStringLiteral("SITE-01"))
    {
        arguments = {playedArgument(PlayedOption::Open)};
        fixture.options.systemLibraryFolder =
            TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library");
    }

    // The controller's own DALI bus.
    std::int32_t daliUniverse() const
    {
        // next() has to be called before the first object is read, which is why it is the loop
        // condition. The first DALI universe wins; -1 means there is none, and the test checks for
        // that before going on.
        for (auto each = Archive::ObjectIterator<Universe>::begin(); each.next();)
            if (each->getProtocol() == OutputProtocol::Dali)
                return std::int32_t(each.getObjectId());
        return -1;
    }

    // "Discover DALI Ballasts" from the patch page, one type for all found.
    void discoverAndPatch(std::int32_t universe, int rows)
    {
        // The patch page has to be current and the universe selected before its discover action is
        // triggered, and the events are processed in between so that both changes have arrived.
        PatchWidget& page = *engine->gui().selectionContext()->pages().patch;
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
        engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
        bool ran = false;
        // Queued before trigger() so that the dialog is operated from inside the event loop that
        // runs while the action is handled. An ASSERT in the lambda leaves only the lambda; the
        // test learns of it through HasFatalFailure().
        QTimer::singleShot(0, [&] {
            DaliDiscoveryHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            ASSERT_TRUE(waitUntil([&] { return helper->nextButton()->isEnabled(); }, AnswerTimeoutMs));
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil(
                [&] { return helper->pageHistory().last().id == DaliDiscoveryHelper::BallastsPage; }, 20000))
                << played.output.toStdString();
            // An exact count: a ballast too few or too many ends the walk here, before anything is
            // assigned.
            ASSERT_EQ(helper->engine().ballastModel()->rowCount(), rows);
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
            ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::AutoAssignPage);
            // Choosing the type moves on to the summary by itself, so there is no click on Next
            // between these two pages.
            helper->autoAssignPage()->itemWidget(true)->click();
            ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::SummaryPage);
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        });
        page.discoverAction()->trigger();
        // Closes a helper still visible when trigger() returns. The limit of three ends the loop
        // even if reject() leaves one on screen.
        for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
            shownHelper()->reject();
            QCoreApplication::processEvents();
        }
        // Stays false if the lambda never ran or found no helper, so a discovery that did not open
        // cannot pass unnoticed.
        ASSERT_TRUE(ran);
        QCoreApplication::processEvents();
    }

    // A set drops duplicates: four ballasts patched to addresses 0, 1, 2 and 2 would give a size
    // of 3, and the check for 4 would fail.
    std::set<int> patchedAddresses(std::int32_t universe) const
    {
        std::set<int> addresses;
        for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe))
            addresses.insert(int(entry.address));
        return addresses;
    }
};

// Discovery comes before the upload, so the project that is uploaded already holds the patch. An
// ASSERT inside a helper method returns from that method only, hence the HasFatalFailure() check
// after each one.
TEST_F(DaliLiveOutputAfterUpload, EveryPatchedBallastHearsTheDesktop)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const std::int32_t universe = daliUniverse();
    ASSERT_GE(universe, 0) << "the new project has no DALI bus";
    discoverAndPatch(universe, 4);
    if (HasFatalFailure())
        return;
    const std::set<int> addresses = patchedAddresses(universe);
    ASSERT_EQ(addresses.size(), 4u);
    uploadAndWaitUntilRunning();
    if (HasFatalFailure())
        return;

    LiveOutputManager& live = engine->liveOutputManager();
    ASSERT_TRUE(waitUntil([&] { return live.controllerStatus() == LiveOutputManager::Usable; }, AnswerTimeoutMs))
        << played.output.toStdString();
    QAbstractButton* liveButton = buttonOf(live.liveOutputAction());
    ASSERT_NE(liveButton, nullptr);
    // A disabled Qt button ignores clicks, so the test waits for it to be enabled; the same goes
    // for the play button below.
    ASSERT_TRUE(waitUntil([&] { return liveButton->isEnabled(); }, AnswerTimeoutMs));
    QTest::mouseClick(liveButton, Qt::LeftButton);
    ASSERT_EQ(live.mode(), LiveOutputManager::LiveOutput);
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(waitUntil([&] { return play->isEnabled(); }, AnswerTimeoutMs));
    QTest::mouseClick(play, Qt::LeftButton);
    // The controller's own word that it has switched over, awaited before its output is searched
    // for levels.
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    for (const int address : addresses) {
        // The patch counts addresses from 0 and the controller prints them from 1, so address 0 is
        // looked for as "address 1: level ". The colon keeps address 1 from matching a line about
        // address 11.
        const QByteArray line = "DALI output to address " + QByteArray::number(address + 1) + ": level ";
        // EXPECT rather than ASSERT, so the loop goes on and names each ballast that heard
        // nothing.
        EXPECT_TRUE(waitUntil([&] { return played.output.contains(line); }, AnswerTimeoutMs))
            << line.toStdString() << "\n"
            << played.output.toStdString();
    }
    std::cerr << played.output.toStdString();
}

} // namespace DaliLiveOutputAfterUploadInProgramTestFile
