// A settings commit in the running application (offscreen) against the
// played controller, whose session names another controller while the
// commit waits for its answer (a unit that took the address): the commit is
// not taken as confirmed and says which controller answered, the session
// ends, and the project's controller never takes the other unit's record.

#include "application/played_controller_program.h"
#include "helpers/configure_controller/configure_controller_clock_page.h"
#include "helpers/configure_controller/configure_controller_helper.h"
#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/configure_controller/configure_controller_menu_page.h"
#include "helpers/configure_controller/configure_controller_sntp_page.h"
#include "helpers/controller_settings_report.h"
#include "style/card_button.h"
#include "style/vesko_message_overlay_dialog.h"
#include "tools/fake_controller/played_options.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace PlayedControllerSettingsAnswerInProgramTestFile {

class SettingsAnsweredByAnother : public AppTest::PlayedControllerProgram
{
protected:
    SettingsAnsweredByAnother()
        : PlayedControllerProgram(QStringLiteral("K1234"))
    {
        arguments = {playedArgument(PlayedOption::AnswerSettingsAs), QStringLiteral("K5678")};
    }
    const NodeKey other{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K5678")};
};

TEST_F(SettingsAnsweredByAnother, IsNotTakenAsConfirmedAndNeverReachesThisControllersCard)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    ConfigureControllerHelper helper(engine->services().nodeController(), serial);
    helper.start();
    helper.show();
    ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.menuPage()); },
                          AnswerTimeoutMs));
    const QString name = helper.model().editor().displayName();
    QTest::mouseClick(helper.menuPage()->card(ConfigureControllerMenuPage::ClockCard), Qt::LeftButton);
    QTest::mouseClick(helper.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
    ConfigureControllerSntpPage* sntp = helper.sntpPage();
    ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(sntp));
    sntp->intervalBox()->setCurrentIndex(sntp->intervalBox()->findData(3600u));
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    // The session ends with the answer, and the helper goes back to its
    // start; the words stay over it.
    const auto shown = [] {
        QString said;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
                for (QLabel* label : message->findChildren<QLabel*>())
                    said += label->text() + QLatin1Char('\n');
        return said;
    };
    ASSERT_TRUE(waitUntil([&] { return !shown().isEmpty(); }, AnswerTimeoutMs)) << played.output.toStdString();
    EXPECT_TRUE(played.saw("settings answered as controller K5678")) << played.output.toStdString();
    const QString said = shown();
    EXPECT_TRUE(said.contains(QStringLiteral("The settings could not be confirmed."))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The session of %1 answered for controller K5678, not K1234: the "
                                             "settings were not taken as confirmed, and the session was closed. "
                                             "Check which controller is at its address before committing again.")
                                  .arg(name)))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("accepted them"))) << said.toStdString();
    std::printf("said: %s\n", qPrintable(said));
    EXPECT_EQ(engine->services().nodeController().answeredAsAnother(unit), std::optional<NodeKey>(other));
    const QString offline = engine->controllerPropertyModel().watcher().offlineText();
    EXPECT_TRUE(offline.contains(QStringLiteral("K5678"))) << offline.toStdString();
    // The project's controller lost its session; the other unit, found at
    // the address afresh, is a node of its own, never this one's entry.
    EXPECT_FALSE(engine->services().nodeController().isConnected(unit));
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(other); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(engine->services().nodeController().isConnected(unit));
    EXPECT_NE(engine->services().nodeController().entry(other), engine->services().nodeController().entry(unit));
    helper.close();
}

} // namespace PlayedControllerSettingsAnswerInProgramTestFile
