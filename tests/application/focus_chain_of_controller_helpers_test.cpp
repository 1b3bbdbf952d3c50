// Tab and Shift+Tab walked through the later pages of the controller's
// tools in the running application, with the played controller assigned to
// the project at its address on 127.0.0.1: each helper opened from its
// action as the user opens it, the page reached by the keys that reach it
// (Tab to a card or Next, then Return), and walked as every helper page is
// walked (every control reached in reading order, no trap, the ring the
// same backwards). A tool needing a log-in meets its log-in page before the
// session is logged in, and its later pages once an upload logged it in.

#include "appengine/gui/vesko_gui.h"
#include "application/context_tabs.h"
#include "application/helper_focus_ring.h"
#include "application/played_controller_program.h"
#include "application/workspace_veil.h"
#include "helpers/configure_controller/configure_controller_clock_page.h"
#include "helpers/configure_controller/configure_controller_helper.h"
#include "helpers/configure_controller/configure_controller_menu_page.h"
#include "helpers/configure_controller/user_database_page.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_helper.h"
#include "helpers/helper_menu_page.h"
#include "helpers/reload_firmware/reload_controller_firmware_helper.h"
#include "style/object_view_widget.h"
#include "widgets/controller_property_widget.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace FocusChainOfControllerHelpersTestFile {

using Model = ControllerPropertyModel;

// The helper's page id now showing.
HelperPageId current(const HelperWidget& helper)
{
    return helper.pageHistory().isEmpty() ? HelperPageId(-1) : helper.pageHistory().last().id;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Tab to the control, then Return.
void pressByKeys(QWidget* target)
{
    AppTest::HelperFocusRing::pressByKeys(target, [] { settle(); });
}

// The page `id` shown, waited for while the controller answers.
void expectPage(HelperWidget& helper, HelperPageId id)
{
    ASSERT_TRUE(waitUntil([&] { return current(helper) == id; }, TestSupport::PeerAnswerTimeoutMs))
        << "on page " << current(helper) << ", not " << id;
    settle();
}

// A page of a tool: its action, whether the session is logged in by an
// upload first, whether the controller then reports overrides for the
// project (the panel's download button opens the helper), and the keys
// that reach the page from the one the helper opens on.
struct Row
{
    const char* name;
    int action;
    bool loggedIn;
    std::function<void(HelperWidget&)> reach;
    bool overrides = false;
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

using Configure = ConfigureControllerHelper;
using Menu = ConfigureControllerMenuPage;

// A card of Configure controller's menu, by keys.
std::function<void(HelperWidget&)> menuCard(Menu::Card card, HelperPageId page)
{
    return [card, page](HelperWidget& helper) {
        auto& configure = static_cast<Configure&>(helper);
        ASSERT_NO_FATAL_FAILURE(expectPage(helper, Configure::MenuPage));
        ASSERT_NO_FATAL_FAILURE(pressByKeys(configure.menuPage()->card(card)));
        ASSERT_NO_FATAL_FAILURE(expectPage(helper, page));
    };
}

// An item of the clock page, by keys.
std::function<void(HelperWidget&)> clockItem(int item)
{
    return [item](HelperWidget& helper) {
        ASSERT_NO_FATAL_FAILURE(menuCard(Menu::ClockCard, Configure::ClockPage)(helper));
        auto& configure = static_cast<Configure&>(helper);
        ASSERT_NO_FATAL_FAILURE(pressByKeys(configure.clockPage()->itemWidget(item)));
        ASSERT_NO_FATAL_FAILURE(expectPage(helper, HelperPageId(item)));
    };
}

// The users' page, then the guest's card or the add button of the list of
// users, by keys.
std::function<void(HelperWidget&)> userPage(bool guest)
{
    return [guest](HelperWidget& helper) {
        ASSERT_NO_FATAL_FAILURE(menuCard(Menu::UsersCard, Configure::UserDatabase)(helper));
        UserDatabasePage& users = *static_cast<Configure&>(helper).userDatabasePage();
        QWidget* target = users.guestCard();
        if (!guest)
            for (QToolButton* button : users.view()->findChildren<QToolButton*>())
                if (button->defaultAction() == users.view()->action(ObjectViewWidget::AddAction))
                    target = button;
        ASSERT_NO_FATAL_FAILURE(pressByKeys(target));
        ASSERT_NO_FATAL_FAILURE(expectPage(helper, guest ? Configure::EditGuestUser : Configure::EditUser));
    };
}

// Next by keys from the page `from`, to the page `to`.
std::function<void(HelperWidget&)> next(HelperPageId from, HelperPageId to)
{
    return [from, to](HelperWidget& helper) {
        ASSERT_NO_FATAL_FAILURE(expectPage(helper, from));
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }, TestSupport::PeerAnswerTimeoutMs));
        ASSERT_NO_FATAL_FAILURE(pressByKeys(helper.nextButton()));
        ASSERT_NO_FATAL_FAILURE(expectPage(helper, to));
    };
}

std::function<void(HelperWidget&)> page(HelperPageId id)
{
    return [id](HelperWidget& helper) { expectPage(helper, id); };
}

class FocusChainOfControllerHelpers : public AppTest::PlayedControllerProgram, public ::testing::WithParamInterface<Row>
{
protected:
    FocusChainOfControllerHelpers()
        : PlayedControllerProgram(QStringLiteral("K1234"))
    {
    }
    void SetUp() override
    {
        PlayedControllerProgram::SetUp();
        if (HasFatalFailure())
            return;
        veil = std::make_unique<AppTest::WorkspaceVeil>(engine->gui());
        if (GetParam().loggedIn)
            assignUploadAndRun();
        else
            assignAtItsAddress();
        if (HasFatalFailure() || !GetParam().overrides)
            return;
        played.process.write("override\n");
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("overrides held for project "); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }
    void TearDown() override
    {
        veil.reset();
        PlayedControllerProgram::TearDown();
    }
    // The tool opened as the user opens it.
    std::function<void()> opener()
    {
        if (GetParam().overrides) {
            ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
            QToolButton* download = panel.downloadOverridesButton();
            EXPECT_TRUE(waitUntil([&] { return download->isVisible(); }, AnswerTimeoutMs));
            return [download] { download->click(); };
        }
        QAction* action = engine->controllerPropertyModel().action(GetParam().action);
        EXPECT_TRUE(action && action->isEnabled()) << GetParam().name;
        return [action] {
            if (action)
                action->trigger();
        };
    }

    std::unique_ptr<AppTest::WorkspaceVeil> veil;
};

TEST_P(FocusChainOfControllerHelpers, TabReachesEveryControlOfThePageAndStaysInTheHelper)
{
    const std::function<void()> open = opener();
    if (HasFailure())
        return;
    AppTest::runModalHelperFrom<HelperWidget>(open, [this](HelperWidget& helper) {
        settle();
        GetParam().reach(helper);
        if (!HasFatalFailure())
            AppTest::HelperFocusRing::walk(helper, [] { settle(); });
        AppTest::HelperFocusRing::close(helper);
    });
}

using Reload = ReloadControllerFirmwareHelper;
using Download = DownloadAndApplyOverridesHelper;

INSTANTIATE_TEST_SUITE_P(
    LaterPages, FocusChainOfControllerHelpers,
    ::testing::Values(Row{"ConfigureControllerLogIn", Model::ConfigureControllerAction, false,
                          page(Configure::LoginPage)},
                      Row{"ConfigureControllerMenu", Model::ConfigureControllerAction, true, page(Configure::MenuPage)},
                      Row{"ConfigureControllerNetwork", Model::ConfigureControllerAction, true,
                          menuCard(Menu::NetworkCard, Configure::NetworkPage)},
                      Row{"ConfigureControllerUsers", Model::ConfigureControllerAction, true,
                          menuCard(Menu::UsersCard, Configure::UserDatabase)},
                      Row{"ConfigureControllerAddUser", Model::ConfigureControllerAction, true, userPage(false)},
                      Row{"ConfigureControllerGuest", Model::ConfigureControllerAction, true, userPage(true)},
                      Row{"ChangeControllerAssigned", Model::ChangeControllerAction, true, [](HelperWidget&) {}},
                      Row{"ConfigureControllerClock", Model::ConfigureControllerAction, true,
                          menuCard(Menu::ClockCard, Configure::ClockPage)},
                      Row{"ConfigureControllerSetClock", Model::ConfigureControllerAction, true,
                          clockItem(ConfigureControllerClockPage::SetClockItem)},
                      Row{"ConfigureControllerSntp", Model::ConfigureControllerAction, true,
                          clockItem(ConfigureControllerClockPage::SntpItem)},
                      Row{"ConfigureControllerStorage", Model::ConfigureControllerAction, true,
                          menuCard(Menu::StorageCard, Configure::StoragePage)},
                      Row{"ConfigureControllerAdvanced", Model::ConfigureControllerAction, true,
                          menuCard(Menu::AdvancedCard, Configure::AdvancedPage)},
                      Row{"ConfigureInputsOfTheController", Model::ConfigureInputsAction, true, page(0)},
                      Row{"ReloadFirmwareStart", Model::ReloadFirmwareAction, false, page(Reload::StartPage)},
                      Row{"DownloadOverridesStart", 0, true, page(Download::StartPage), true},
                      Row{"DownloadOverridesApply", 0, true, next(Download::StartPage, Download::ApplyPage), true}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace FocusChainOfControllerHelpersTestFile
