// The controller page's remote-site rows and output choices over a real
// project, the real node table (loopback only, never started) and a
// remote-site connection the test sets: the unit's cloud status, whether it
// is in the site and what the site is called, "Add to Remote Site..." and
// the connection's own action; the refresh rate and output type chosen on the
// real output settings editors offscreen.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_device_status.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "widgets/controller_property_widget.h"
#include "widgets/output_settings_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ControllerRemoteSiteTestFile {

using Status = ControllerPropertyModel;
using Outputs = ConfigureOutputsPropertyModel;
using Flags = AbstractPropertyModel::Flags;

class ControllerRemoteSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open.created);
        Archive::EditContext edit(open.db());
        if (!Archive::get(Controller::_getArrayId(), 0, open.db()).holdsObject()) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open.db());
        }
        auto controller = Archive::editObject<Controller>(0, open.db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        controller->setDmxOutputMode(DmxRefreshRate::Normal);
        edit.commit();
    }
    void TearDown() override { services.undoFramework().baseStack()->clear(); }

    // The unit as the site's device list reports it.
    void listInSite(std::uint8_t online)
    {
        CloudNodeRecord record;
        record.siteId = QStringLiteral("S1");
        record.deviceId = QStringLiteral("D1");
        record.online = online;
        services.nodeController().addCloudNode(unit, 0, {2, 1, 1, 0}, 512, record);
    }

    AppTest::FakeServices services;
    AppTest::OpenProject open{services.flavour()};
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(ControllerRemoteSite, TheSiteRowsFollowTheConnectionAndTheUnitsCloudListing)
{
    Status controller(services.nodeController(), services.remoteSite());
    ControllerPropertyWidget page(nullptr);
    page.setModel(&controller);
    page.show();
    controller.activate();
    AppTest::FakeRemoteSite& site = services.remoteSiteState;
    QAction* add = controller.action(Status::AddToRemoteSiteAction);
    auto shown = [&] { return page.remoteSiteSection()->isVisibleTo(&page); };

    // No connection: no cloud status, the site section hidden, nothing to add to.
    EXPECT_FALSE(controller.value(Status::CloudStatus).isValid());
    EXPECT_EQ(controller.flags(Status::InRemoteSite), Flags());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(add->isVisible());
    EXPECT_EQ(controller.action(Status::ConfigureRemoteSiteAction), site.configureAction());

    // Connected to a named site: the site's flags are announced at once; a
    // unit not in any site may be added.
    QSignalSpy flags(&controller, &AbstractPropertyModel::flagsChanged);
    site.setConnection(true, QStringLiteral("S1"), QStringLiteral("Harbour"));
    bool siteRowAnnounced = false;
    for (const QList<QVariant>& call : flags)
        siteRowAnnounced = siteRowAnnounced || call.at(0).toUInt() == Status::InRemoteSite;
    EXPECT_TRUE(siteRowAnnounced);
    EXPECT_EQ(controller.flags(Status::InRemoteSite), Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible));
    EXPECT_EQ(page.remoteSiteLabel()->text(), QStringLiteral("Kivorra Control is not connected to a Site."));
    EXPECT_EQ(controller.value(Status::CloudStatus).value<Cloud::DeviceStatus>(), Cloud::DeviceStatus());
    // Offline and in no site: the section stays hidden.
    EXPECT_FALSE(shown());
    EXPECT_TRUE(add->isVisible());

    // The site lists the unit, online: it is in the site, named after it, and
    // never offered to be added again.
    listInSite(1);
    EXPECT_TRUE(controller.value(Status::Online).toBool());
    EXPECT_EQ(controller.value(Status::CloudStatus).value<Cloud::DeviceStatus>(),
              Cloud::DeviceStatus(Cloud::CloudDevice | Cloud::CloudOnline));
    EXPECT_TRUE(shown());
    EXPECT_TRUE(controller.value(Status::InRemoteSite).toBool());
    EXPECT_EQ(controller.value(Status::RemoteSiteName).toString(), QStringLiteral("Harbour"));
    EXPECT_EQ(page.remoteSiteLabel()->text(), QStringLiteral("Kivorra Control is connected to Harbour."));
    EXPECT_FALSE(add->isVisible());
    EXPECT_FALSE(page.addToRemoteSiteButton()->isVisibleTo(&page));

    // The connection goes: the section at once.
    site.setConnection(false);
    EXPECT_FALSE(controller.value(Status::CloudStatus).isValid());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(add->isVisible());

    // Deactivation forgets the unit's site.
    controller.deactivate();
    EXPECT_FALSE(controller.value(Status::InRemoteSite).toBool());
    EXPECT_TRUE(controller.value(Status::RemoteSiteName).toString().isEmpty());
}

TEST_F(ControllerRemoteSite, ARefreshRateChosenOnThePageIsOneStepAndTheOutputTypeNone)
{
    Outputs outputs(services.undoFramework(), commandServicesOf(services));
    outputs.activate();
    OutputSettingsWidget page;
    page.setModel(&outputs);
    page.show();
    QUndoStack& stack = *services.undoFramework().baseStack();
    QComboBox* rate = page.refreshRate();
    EXPECT_EQ(rate->currentData().toUInt(), unsigned(DmxRefreshRate::Normal));

    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_Down);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(services.undoFramework().undoAction()->text(), QStringLiteral("Undo Set Refresh Rate"));
    EXPECT_EQ(Archive::findObject<Controller>(0)->getDmxOutputMode(), DmxRefreshRate::Fast);
    services.undoFramework().undoAction()->trigger();
    EXPECT_EQ(Archive::findObject<Controller>(0)->getDmxOutputMode(), DmxRefreshRate::Normal);
    stack.clear();

    // The output type is the page's choice: only its value is announced (and
    // the password's flags), nothing is pushed, and the page shows that
    // type's settings.
    QSignalSpy values(&outputs, &AbstractPropertyModel::valueChanged);
    QComboBox* type = page.outputType();
    EXPECT_EQ(type->currentData().toUInt(), unsigned(OutputDriverNone));
    EXPECT_TRUE(page.password()->isVisibleTo(&page));
    EXPECT_EQ(type->count(), 5);
    type->setFocus();
    struct Case
    {
        OutputDriverType type;
        bool rate;
        bool artPoll;
        bool password;
        bool kinetSync;
    };
    // Every output kind a controller drives from the network is offered,
    // KiNET last, each with only its own switches.
    const Case cases[] = {
        {OutputDriverDmx, true, false, false, false},
        {OutputDriverArtNet, false, true, false, false},
        {OutputDriverSacn, false, false, true, false},
        {OutputDriverKinet, false, false, false, true},
    };
    for (const Case& c : cases) {
        values.clear();
        QTest::keyClick(type, Qt::Key_Down);
        EXPECT_EQ(outputs.value(Outputs::OutputType).value<OutputDriverType>(), c.type);
        ASSERT_EQ(values.size(), 1);
        EXPECT_EQ(values.at(0).at(0).toUInt(), unsigned(Outputs::OutputType));
        EXPECT_EQ(rate->isVisibleTo(&page), c.rate);
        EXPECT_EQ(page.findChild<QCheckBox*>(QStringLiteral("outputSettings.9"))->isVisibleTo(&page), c.artPoll);
        EXPECT_EQ(page.password()->isVisibleTo(&page), c.password);
        EXPECT_EQ(
            page.findChild<QCheckBox*>(QStringLiteral("outputSettings.%1").arg(unsigned(Outputs::KinetSyncEnabled)))
                ->isVisibleTo(&page),
            c.kinetSync);
        // The address settings belong to every type.
        EXPECT_TRUE(page.ipAddress()->isVisibleTo(&page));
    }
    EXPECT_EQ(stack.count(), 0);
}

} // namespace ControllerRemoteSiteTestFile
