// The controller's actions on the controller page of the running
// application: the real engine and main window, offscreen, with a project
// whose controller is assigned a unit played on 127.0.0.1. Helpers are
// started through the model's launcher, which the test replaces to record
// which helper ran with which arguments; the web interface is opened through
// the desktop services, whose handler the test takes over.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/context_tabs.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "controller_messages/login_messages.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_controller.h"
#include "property_models/controller_property_model.h"
#include "widgets/network_context_widget.h"
#include "widgets/properties_panel.h"

#include <QAction>
#include <QDesktopServices>
#include <QListView>
#include <QNetworkInterface>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

// Takes the addresses the desktop would open in a browser.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    std::vector<QUrl> opened;

public slots:
    // Found by its name, the "open" passed to setUrlHandler, so it has to stay a slot of that name
    // taking one QUrl. A rename would still compile but leave the links unhandled.
    void open(const QUrl& url) { opened.push_back(url); }
};

namespace ControllerActionsInProgramTestFile {

using Model = ControllerPropertyModel;

// One call of the replaced launcher, kept in the order the calls came.
struct Launch
{
    Model::Helper helper;
    QVariantList arguments;
};

class ControllerActionsInProgram : public AppTest::ActivatedProject
{
protected:
    // Controller 0 is added only when the project has none, then edited in the same transaction. A
    // failed ASSERT returns before the commit, so the edits are not committed.
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        // The model type and the serial number appear again in the key `unit`, by which
        // discoverUnit() announces the played unit. Change them in both places, or the unit found
        // is not the one the project is assigned.
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        // The base goes first, because model() and the panels below are reached through the
        // engine.
        ActivatedProject::SetUp();
        model().setHelperLauncher([this](Model::Helper helper, const QVariantList& arguments) {
            // Recorded before the hook runs, so a launch made from inside the hook would appear as
            // a second entry after this one.
            launches.push_back({helper, arguments});
            if (duringHelper)
                duringHelper();
        });
        // The handlers hold for the whole process, one for each scheme. Both are taken over, so
        // that a wrong scheme shows up in `urls` and does not start a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &urls, "open");
        // The controller chosen in the network strip.
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        QListView* strip = engine->gui().networkPanel()->view();
        ASSERT_GE(strip->model()->rowCount(), 1);
        // A real click on the first card, so the page opens the way it does for a user. The row
        // count is checked before, since an empty strip would give an invalid index and a click on
        // nothing.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(strip->model()->index(0, 0)).center());
    }
    // The URL handlers and the launcher refer to members of this fixture, so they are taken back
    // while the fixture is still alive, and the launcher before the base ends the project.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        model().setHelperLauncher({});
        ActivatedProject::TearDown();
    }

    void discoverUnit(std::uint16_t secureWebPort)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), 0x55);
        // The greeting is in place before the unit is announced, so that a connection made on the
        // discovery already finds it.
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        // The plain port differs from the secure one the tests pass, 80 against 8443, so an opened
        // address shows which of the two was used.
        info.webPort = 80;
        info.secureWebPort = secureWebPort;
        engine->services().nodeController().nodeDiscovered(unit, info);
    }

    Model& model() const { return engine->controllerPropertyModel(); }
    QToolButton* button(int id) const { return engine->gui().propertiesPanel()->controllerButton(model().action(id)); }
    // The checks come first because a click on a hidden or disabled button does nothing and would
    // only show later as a missing launch. A failed ASSERT leaves this helper, not the test, so
    // callers still check what was launched.
    void click(int id)
    {
        QToolButton* target = button(id);
        ASSERT_NE(target, nullptr) << id;
        ASSERT_TRUE(target->isVisible()) << id;
        ASSERT_TRUE(target->isEnabled()) << id;
        QTest::mouseClick(target, Qt::LeftButton);
    }

    FakeController fake;
    OpenedUrls urls;
    std::vector<Launch> launches;
    // Empty unless a test sets it; it runs inside the launcher, which stands for the time a modal
    // helper is open.
    std::function<void()> duringHelper;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(ControllerActionsInProgram, EachHelperStartsWithTheUnitItConcerns)
{
    ASSERT_EQ(engine->gui().propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
    struct Case
    {
        int action;
        Model::Helper helper;
        // Whether the helper is given the controller's serial number as its single argument;
        // otherwise it must get no arguments at all.
        bool serial;
    };
    const Case cases[] = {
        {Model::ChangeControllerAction, Model::Helper::AssignController, false},
        {Model::ReloadFirmwareAction, Model::Helper::ReloadFirmware, true},
        {Model::ConfigureControllerAction, Model::Helper::ConfigureController, true},
        {Model::ViewLogAction, Model::Helper::ViewLog, true},
        {Model::ConfigureInputsAction, Model::Helper::ConfigureInputs, false},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that the count of one below belongs to this click alone.
        launches.clear();
        click(c.action);
        ASSERT_EQ(launches.size(), 1u) << c.action;
        EXPECT_EQ(launches[0].helper, c.helper) << c.action;
        EXPECT_EQ(launches[0].arguments, c.serial ? QVariantList{QStringLiteral("K1234")} : QVariantList{}) << c.action;
    }
    // Nothing runs this project: nothing to download.
    EXPECT_FALSE(model().action(Model::DownloadAndApplyAction)->isEnabled());
    // No unit online: no security to log in to, no web pages to open.
    EXPECT_FALSE(model().action(Model::LogInAction)->isVisible());
    EXPECT_FALSE(model().action(Model::AuthenticationMenuAction)->isVisible());
    EXPECT_FALSE(model().action(Model::AddToRemoteSiteAction)->isVisible());
    // Triggered on the action itself, because click() insists on an enabled button.
    model().action(Model::ViewWebInterfaceAction)->trigger();
    EXPECT_TRUE(urls.opened.empty());
}

// The tool bar holds every primary action as an icon of the theme, inside
// the panel's width: an action without an icon would show its text and push
// the others into the tool bar's overflow menu.
TEST_F(ControllerActionsInProgram, TheToolBarShowsEveryActionAsAnIconInsideThePanel)
{
    discoverUnit(8443);
    // The discovery is answered over a connection, so the action is waited for and not read at
    // once.
    ASSERT_TRUE(waitUntil([&] { return model().action(Model::ViewWebInterfaceAction)->isEnabled(); }));
    const QWidget* panel = engine->gui().propertiesPanel();
    for (int id : {Model::UploadProjectAction, Model::ReloadFirmwareAction, Model::ConfigureControllerAction,
                   Model::ViewLogAction, Model::ViewWebInterfaceAction}) {
        QToolButton* target = button(id);
        ASSERT_NE(target, nullptr) << id;
        EXPECT_FALSE(model().action(id)->icon().isNull()) << id;
        EXPECT_TRUE(target->isVisible()) << id;
        // The button's rectangle in the panel's coordinates. contains() wants all of it inside, so
        // a button cut by the panel's edge fails too.
        const QRect inPanel(target->mapTo(panel, QPoint(0, 0)), target->size());
        EXPECT_TRUE(panel->rect().contains(inPanel)) << id;
    }
    for (int id : {Model::LogInAction, Model::AuthenticationMenuAction})
        EXPECT_FALSE(model().action(id)->icon().isNull()) << id;
}

TEST_F(ControllerActionsInProgram, UploadTwiceQuicklyStartsOneHelper)
{
    // Counts how often the hook ran. If one of the clicks inside it started another helper, the
    // launcher would call the hook again and the count would pass 1.
    int clicksInside = 0;
    duringHelper = [&] {
        // The helper is modal: the user clicks again while it runs.
        QToolButton* upload = button(Model::UploadProjectAction);
        EXPECT_FALSE(upload->isEnabled());
        QTest::mouseClick(upload, Qt::LeftButton);
        // The trigger goes past the button, so the action itself must refuse while the helper
        // runs, not only its button.
        model().action(Model::UploadProjectAction)->trigger();
        ++clicksInside;
    };
    click(Model::UploadProjectAction);
    EXPECT_EQ(clicksInside, 1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].helper, Model::Helper::UploadProject);
    EXPECT_EQ(launches[0].arguments, QVariantList{QStringLiteral("K1234")});
    // Enabled again once the helper ended.
    EXPECT_TRUE(model().action(Model::UploadProjectAction)->isEnabled());
}

TEST_F(ControllerActionsInProgram, TheWebInterfaceOpensOverTheSecureServerOfAnOnlineUnit)
{
    discoverUnit(8443);
    ASSERT_TRUE(waitUntil([&] { return model().action(Model::ViewWebInterfaceAction)->isEnabled(); }));
    click(Model::ViewWebInterfaceAction);
    ASSERT_EQ(urls.opened.size(), 1u);
    // The unit offers port 80 as well; the address must take https and the secure port, 8443.
    EXPECT_EQ(urls.opened[0], QUrl(QStringLiteral("https://127.0.0.1:8443/")));
}

TEST_F(ControllerActionsInProgram, AfterDeactivationNothingCanBeDownloadedOrUploaded)
{
    handlers.clear();
    deactivate();
    EXPECT_FALSE(model().action(Model::DownloadAndApplyAction)->isEnabled());
    EXPECT_FALSE(model().action(Model::UploadProjectAction)->isEnabled());
    EXPECT_FALSE(model().action(Model::ViewWebInterfaceAction)->isEnabled());
    EXPECT_FALSE(model().action(Model::LogInAction)->isVisible());
}

} // namespace ControllerActionsInProgramTestFile

#include "controller_actions_in_program_test.moc"
