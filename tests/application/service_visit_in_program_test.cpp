// A service visit in the running application (offscreen) against the played
// controller started as a process of its own, in UTC whatever this
// computer's zone: after a Sydney project's upload the controller keeps the
// site's zone, so its clock page reads Sydney time for both the controller's
// time and the expected time, and a clock commit says what was sent and what
// the controller answered; after the project is closed, Download Project on
// the landing page lists only controllers found now and looks again at the
// address typed there before.

#include "application/context_tabs.h"
#include "application/played_controller_program.h"
#include "application/project_city.h"
#include "helpers/configure_controller/configure_controller_clock_page.h"
#include "helpers/configure_controller/configure_controller_helper.h"
#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/configure_controller/configure_controller_menu_page.h"
#include "helpers/download_project/download_project_controller_page.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/find_device_button.h"
#include "helpers/set_node_clock_page.h"
#include "model/core/project_properties.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_model.h"
#include "style/device_item_delegate.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/controller_property_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/network_item_view.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ServiceVisitInProgramTestFile {

class ServiceVisitInProgram : public AppTest::PlayedControllerProgram
{
protected:
    ServiceVisitInProgram()
        : PlayedControllerProgram(QStringLiteral("K5150"))
    {
        // The controller's own zone before a project names one: not Sydney's.
        played.environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    }

    // The project's site is the city, and the engine hears of it.
    LocationData chooseCity(const QString& name)
    {
        const LocationData location =
            AppTest::chooseProjectCity(engine->services().cityModel(), Archive::getCurrentDatabase(), name);
        engine->onArchiveEdit();
        return location;
    }

    // The controller's zone as its clock page writes it, for the site's
    // offset at this moment.
    static QString zoneText(const LocationData& location)
    {
        const std::optional<TimeZoneRule> rule = TimeZoneRule::fromLocation(location);
        if (!rule)
            return {};
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const qint64 minutes = now.secsTo(rule->toLocal(now)) / 60;
        return QStringLiteral("(GMT+%1)").arg(QString::number(minutes / 60.0, 'g', 6));
    }

    // The shown report of a clock commit (its overlay sits on the window
    // that hosts the helper's overlays).
    static QString clockReport()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(widget);
                label && label->isVisible() && label->text().startsWith(QStringLiteral("Date and time: ")))
                return label->text();
        return {};
    }
};

TEST_F(ServiceVisitInProgram, AfterASydneyUploadTheClockPageReadsSydneyTimeAndACommitSaysWhatWasSent)
{
    const LocationData sydney = chooseCity(QStringLiteral("Sydney"));
    if (HasFatalFailure())
        return;
    const QString zone = zoneText(sydney);
    ASSERT_FALSE(zone.isEmpty());
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(
        waitUntil([&] { return played.output.contains("time zone set from the project: GMT+1"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const auto offset = [&] { return engine->services().nodeController().nodeInfo(unit).status.utcOffsetMinutes; };
    ASSERT_TRUE(waitUntil([&] { return offset() >= 600; }, AnswerTimeoutMs)) << offset();

    ConfigureControllerHelper helper(engine->services().nodeController(), serial);
    helper.start();
    helper.show();
    ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.menuPage(); }, AnswerTimeoutMs));
    QTest::mouseClick(helper.menuPage()->card(ConfigureControllerMenuPage::ClockCard), Qt::LeftButton);
    ASSERT_EQ(helper.getCurrentPage(), helper.clockPage());
    QTest::mouseClick(helper.clockPage()->itemWidget(ConfigureControllerClockPage::SetClockItem), Qt::LeftButton);
    SetNodeClockPage* page = helper.setClockPage();
    ASSERT_EQ(helper.getCurrentPage(), page);
    // Both times in the site's zone, not the controller's UTC of before.
    EXPECT_TRUE(page->currentValue()->text().endsWith(zone)) << page->currentValue()->text().toStdString();
    EXPECT_TRUE(page->expectedValue()->text().endsWith(zone)) << page->expectedValue()->text().toStdString();
    const QDateTime sydneyNow = TimeZoneRule::fromLocation(sydney)->toLocal(QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(
        page->expectedValue()->text().contains(QLocale::system().toString(sydneyNow.date(), QLocale::ShortFormat)));

    // Set automatically: the message says the time sent and the answer.
    ASSERT_TRUE(page->automaticButton()->isChecked());
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("clock set to "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !clockReport().isEmpty(); }, AnswerTimeoutMs))
        << helper.getCurrentPage()->metaObject()->className();
    const QString said = clockReport();
    const QString name = helper.model().editor().displayName();
    EXPECT_TRUE(said.contains(QStringLiteral("Date and time: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(zone)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("This computer's time, in the controller's time zone.")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("%1 accepted the time.").arg(name))) << said.toStdString();
    helper.reject();
}

// The project closed on the landing page: its controller, still in the node
// table from the project's address, is not offered; the address typed on the
// find card finds it, and after a restart the next opening looks there again
// by itself.
TEST_F(ServiceVisitInProgram, DownloadProjectListsOnlyControllersFoundNowAndRemembersTheTypedAddress)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    ShellTest::TestApp& shell = ShellTest::app();
    handlers.clear();
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(engine->services().nodeController().hasNode(unit)) << "the closed project's controller stays in the table";
    QAction* download = engine->gui().downloadProjectAction();
    ASSERT_TRUE(download->isEnabled());
    const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
    const auto listed = [](DownloadProjectHelper& helper) {
        return helper.controllers().rowCount() == 1 && (helper.controllers().index(0, 0).flags() & Qt::ItemIsEnabled);
    };
    AppTest::runModalHelper<DownloadProjectHelper>(*download, [&](DownloadProjectHelper& helper) {
        DownloadProjectControllerPage& page = *helper.controllerPage();
        EXPECT_EQ(helper.controllers().rowCount(), 0);
        EXPECT_EQ(page.label()->text(), QStringLiteral("No Kivorra Control(s) online."));
        QTest::mouseClick(page.findButton(), Qt::LeftButton);
        ASSERT_TRUE(helper.addressDialog()->isVisible());
        QTest::keyClicks(helper.addressDialog()->edit(), address);
        QTest::keyClick(helper.addressDialog()->edit(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return listed(helper); }, AnswerTimeoutMs)) << played.output.toStdString();
        EXPECT_EQ(page.label()->text(), QStringLiteral("Select Kivorra Control to download the project from"));
        helper.reject();
    });
    // A new start on the landing page: the node table empty, nothing sought.
    engine = &fixture.make();
    engine->gui().createLayout();
    engine->gui().show();
    AppTest::hookShellToEngine(shell, *engine);
    ASSERT_FALSE(engine->services().nodeController().hasNode(unit));
    download = engine->gui().downloadProjectAction();
    AppTest::runModalHelper<DownloadProjectHelper>(*download, [&](DownloadProjectHelper& helper) {
        DownloadProjectControllerPage& page = *helper.controllerPage();
        EXPECT_TRUE(listed(helper)
                    || page.label()->text().startsWith(QStringLiteral("Looking for Kivorra Control at ") + address))
            << page.label()->text().toStdString();
        ASSERT_TRUE(waitUntil([&] { return listed(helper); }, AnswerTimeoutMs)) << played.output.toStdString();
        const QModelIndex row = helper.controllers().index(0, 0);
        QTest::mouseClick(page.view()->viewport(), Qt::LeftButton, {}, page.view()->visualRect(row).center());
        EXPECT_NE(helper.getCurrentPage(), static_cast<HelperPage*>(&page));
        helper.reject();
    });
}

// The played controller with security off: it holds no user accounts.
class OpenControllerInProgram : public AppTest::PlayedControllerProgram
{
protected:
    OpenControllerInProgram()
        : PlayedControllerProgram(QStringLiteral("K5151"))
    {
        arguments << playedArgument(PlayedOption::Open);
    }
};

// Where the controller is shown, its card on the Network tab and its panel
// say that it runs with security off.
TEST_F(OpenControllerInProgram, TheCardAndThePanelSayThatSecurityIsDisabled)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
    ASSERT_TRUE(waitUntil([&] { return panel.securityLabel()->isVisible(); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(panel.securityLabel()->text(), QStringLiteral("Security is disabled. Add a user to enable security."));
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    QListView* cards = engine->gui().networkPanel()->view();
    ASSERT_GE(cards->model()->rowCount(), 1);
    const QString card = DeviceItemDelegate::statusText(cards->model()->index(0, 0));
    EXPECT_TRUE(card.endsWith(QStringLiteral(", Security is disabled"))) << card.toStdString();
}

// A controller with accounts says nothing of the kind.
TEST_F(ServiceVisitInProgram, AControllerWithAccountsDoesNotSaySecurityIsDisabled)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
    ASSERT_TRUE(
        waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).status.users.size() == 1; }, AnswerTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.securityLabel()->isVisible());
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    QListView* cards = engine->gui().networkPanel()->view();
    ASSERT_GE(cards->model()->rowCount(), 1);
    const QString card = DeviceItemDelegate::statusText(cards->model()->index(0, 0));
    EXPECT_FALSE(card.contains(QStringLiteral("Security"))) << card.toStdString();
}

} // namespace ServiceVisitInProgramTestFile
