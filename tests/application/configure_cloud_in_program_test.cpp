// "Configure remote site..." in the running application (offscreen): the
// action opens the Remote Site helper on a copy of the project's connection.
// Cancel leaves the project and the undo stack alone; Commit after
// "Disconnect from Remote Site" is exactly one undo step, "Configure Remote
// Site connection", whose undo brings the former site back.

#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/undo_framework.h"
#include "application/activated_project.h"
#include "application/modal_helper_run.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "helpers/cloud_connection_configurator.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/configure_cloud/configure_cloud_helper.h"
#include "helpers/configure_cloud_connection_page.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/project_properties.h"
#include "style/card_button.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ConfigureCloudInProgramTestFile {

// Opens the modal helper through the facade's action and runs a callback against it while it is
// shown, on a project whose connection SetUp() stored through the undo framework. Both tests
// compare the undo stack's count with the one read at their start, since that stored connection is
// already a step. What the project holds is read from the archive and not from the helper, so an
// edit that stayed in the helper's copy cannot pass for a stored one. A fatal assertion inside a
// callback ends only that callback; the checks after runConfigure() still run.
class ConfigureCloudInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        // The commit comes after setState() so that it covers the change. If no features object is
        // found, nothing is set and an unchanged transaction is committed.
        Archive::EditContext transaction(open->db());
        if (auto features = Archive::editObject<GuiFeatures>(2, open->db()))
            features->setState(GuiFeatureIds::RemoteSite, GuiFeatures::Enabled);
        transaction.commit();
    }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal assertion in the inherited SetUp() returns only from that function; without this
        // check the code below would go on with an engine that may not be there.
        if (HasFatalFailure())
            return;
        auto connection = std::make_shared<CloudConnection>();
        connection->setOriginDomain(QByteArrayLiteral("portal.example"));
        connection->setApiDomain(QStringLiteral("api.portal.example"));
        connection->setSite(QStringLiteral("p1"), QStringLiteral("Harbour Walk"));
        auto command = std::make_unique<SetCloudConnectionCommand>(connection);
        ASSERT_TRUE(engine->services().undoFramework().push(command));
        // Delivers what the push may have posted, so that the test body starts from a settled
        // stack and action.
        QCoreApplication::processEvents();
    }

    static QString site()
    {
        // Looked up anew on each call. The result is the id "p1", the first argument of setSite(),
        // not the name "Harbour Walk"; the properties object must exist.
        return Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)->getCloudSite();
    }

    static ConfigureCloudHelper* shownHelper() { return AppTest::shownWidget<ConfigureCloudHelper>(); }

    void runConfigure(const std::function<void(ConfigureCloudHelper&)>& steps)
    {
        QAction* configure = engine->cloudFacade().configureAction();
        ASSERT_TRUE(configure->isEnabled());
        AppTest::runModalHelper<ConfigureCloudHelper>(*configure, steps);
    }
};

TEST_F(ConfigureCloudInProgram, CancelPushesNothing)
{
    const int steps = engine->services().undoFramework().baseStack()->count();
    runConfigure([&](ConfigureCloudHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Configure Remote Site connection"));
        CloudConnectionHelperModule* module = helper.module();
        ASSERT_EQ(helper.getCurrentPage(), module->overviewPage());
        // Disconnect comes first so that the helper holds an edit for Cancel to drop; cancelling
        // an untouched copy would prove little.
        QTest::mouseClick(module->overviewPage()->card(CloudConnectionConfigurator::DisconnectAction), Qt::LeftButton);
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
    EXPECT_EQ(site(), QStringLiteral("p1"));
}

TEST_F(ConfigureCloudInProgram, CommitIsOneStepWhoseUndoRestoresTheFormerConnection)
{
    const int steps = engine->services().undoFramework().baseStack()->count();
    runConfigure([&](ConfigureCloudHelper& helper) {
        CloudConnectionHelperModule* module = helper.module();
        ASSERT_EQ(helper.getCurrentPage(), module->overviewPage());
        CardButton* disconnect = module->overviewPage()->card(CloudConnectionConfigurator::DisconnectAction);
        ASSERT_TRUE(disconnect->isVisible());
        QTest::mouseClick(disconnect, Qt::LeftButton);
        // The project is untouched until Commit.
        EXPECT_EQ(site(), QStringLiteral("p1"));
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(site(), QString());
    // Asserted, because the undo below must act on the commit: with no step pushed it would undo
    // the connection stored by SetUp() instead.
    ASSERT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Configure Remote Site connection"));
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(site(), QStringLiteral("p1"));
    // The site id was compared above; the display name shows that the connection object came back
    // with its other values too.
    const auto held = Archive::findObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId);
    ASSERT_TRUE(held && held->connection());
    EXPECT_EQ(held->connection()->siteName(), QStringLiteral("Harbour Walk"));
}

} // namespace ConfigureCloudInProgramTestFile
