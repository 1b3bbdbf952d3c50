// The controller lists of the running application on a computer whose only
// interface is loopback, as the system lists it to the node table (up, not
// multicast-capable, its addresses left out), against one with a network:
// "Change controller" and "Download project..." say in words that nothing
// can be discovered on this computer and why, instead of "none online", and
// their find by address, pressed with the mouse, opens as it does anywhere.

#include "application/played_controller_program.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "helpers/download_project/download_project_controller_page.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/find_device_page.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/network_interface_monitor.h"
#include "property_models/controller_property_model.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_title_label.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace NoDiscoveryInProgramTestFile {

const QString NothingDiscoverable = QStringLiteral("Nothing can be discovered on this computer");
const QString Why = QStringLiteral("This computer has no network interface but loopback, so no Kivorra Control can be "
                                   "discovered from it. Find yours by its IP address or hostname below.");

struct Computer
{
    const char* name;
    QList<HostInterface> interfaces;
    // What the Change controller list and the download list are titled.
    QString assignTitle;
    QString downloadTitle;
    bool explains;
};

// A case is named by its computer where a test fails.
void PrintTo(const Computer& computer, std::ostream* out)
{
    *out << computer.name;
}

QList<HostInterface> loopbackAlone()
{
    HostInterface loopback;
    loopback.index = 1;
    loopback.usable = false; // the loopback interface of Linux cannot multicast
    return {loopback};
}

QList<HostInterface> withNetwork()
{
    return loopbackAlone()
           + QList<HostInterface>{TestSupport::hostInterface(2, QHostAddress(QStringLiteral("10.99.0.2")), 24)};
}

class NoDiscoveryInProgram : public AppTest::PlayedControllerProgram, public ::testing::WithParamInterface<Computer>
{
protected:
    NoDiscoveryInProgram()
        : PlayedControllerProgram(QStringLiteral("K6100"))
    {
        fixture.options.hostInterfaces = [interfaces = GetParam().interfaces] { return interfaces; };
    }
};

TEST_P(NoDiscoveryInProgram, ChangeControllerSaysWhyNothingIsListedAndOffersTheFindByAddress)
{
    const Computer& computer = GetParam();
    ASSERT_EQ(engine->services().nodeController().canDiscover(), !computer.explains);
    QAction* change = engine->controllerPropertyModel().action(ControllerPropertyModel::ChangeControllerAction);
    ASSERT_TRUE(change->isEnabled());
    AppTest::runModalHelper<AssignControllerHelper>(*change, [&](AssignControllerHelper& helper) {
        AssignControllerHelperPage& page = *helper.choosePage();
        ASSERT_EQ(helper.getCurrentPage(), &page);
        ASSERT_EQ(page.deviceCount(), 0);
        EXPECT_EQ(page.header()->titleLabel()->text(), computer.assignTitle);
        EXPECT_EQ(page.noDiscoveryLabel()->isVisible(), computer.explains);
        if (computer.explains)
            EXPECT_EQ(page.noDiscoveryLabel()->text(), Why);
        ASSERT_NE(page.findButton(), nullptr);
        ASSERT_TRUE(page.findButton()->isVisible());
        EXPECT_EQ(page.findButton()->text(), QStringLiteral("Find Kivorra Control using IP address or hostname"));
        QTest::mouseClick(page.findButton(), Qt::LeftButton);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.findPage()));
        // Cancel on the find page leads back to the list, which still says why.
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), &page);
        EXPECT_EQ(page.noDiscoveryLabel()->isVisible(), computer.explains);
    });
}

TEST_P(NoDiscoveryInProgram, DownloadProjectSaysWhyNothingIsListedAndOffersTheFindByAddress)
{
    const Computer& computer = GetParam();
    // Download project is offered with no project open.
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(ShellTest::app().closeProject());
    dialogs = &ShellTest::app().script();
    QAction* download = engine->gui().downloadProjectAction();
    ASSERT_TRUE(download->isEnabled());
    AppTest::runModalHelper<DownloadProjectHelper>(*download, [&](DownloadProjectHelper& helper) {
        DownloadProjectControllerPage& page = *helper.controllerPage();
        ASSERT_EQ(helper.controllers().rowCount(), 0);
        EXPECT_EQ(page.label()->text(), computer.downloadTitle);
        EXPECT_EQ(page.noDiscoveryLabel()->isVisible(), computer.explains);
        if (computer.explains)
            EXPECT_EQ(page.noDiscoveryLabel()->text(), Why);
        ASSERT_TRUE(page.findButton()->isVisible());
        QTest::mouseClick(page.findButton(), Qt::LeftButton);
        EXPECT_TRUE(helper.addressDialog()->isVisible());
        QTest::keyClick(helper.addressDialog()->edit(), Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Computers, NoDiscoveryInProgram,
    ::testing::Values(Computer{"LoopbackAlone", loopbackAlone(), NothingDiscoverable, NothingDiscoverable, true},
                      Computer{"WithANetwork", withNetwork(), QStringLiteral("No Kivorra Controls online"),
                               QStringLiteral("No Kivorra Control(s) online."), false}),
    [](const ::testing::TestParamInfo<Computer>& info) { return std::string(info.param.name); });

} // namespace NoDiscoveryInProgramTestFile
