// The controller's output settings in the running application: the real
// engine and main window, offscreen, with a project activated. The
// configure-outputs property model turns DMX mirroring on and sets the VLAN
// tag through their commands on the project's undo stack; the second DMX
// output's universe goes and the universe lists follow, and the tool bar's
// Undo takes each step back.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "property_models/configure_outputs_property_model.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace ControllerSettingsInProgramTestFile {

using Address = Universe::Address;
using Outputs = ConfigureOutputsPropertyModel;

class ControllerSettingsInProgram : public AppTest::ActivatedProject
{
protected:
    // Controller 0 of model type 7 with both DMX outputs, using its
    // alternate address (the panel offers the VLAN tag with it).
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // The project's controller, added as the application's new projects have it.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setDmxMirrored(false);
        controller->setUseAlternateIp(true);
        std::vector<Address> missing{Address(OutputProtocol::Dmx, 0), Address(OutputProtocol::Dmx, 1)};
        for (auto it = Archive::ObjectIterator<Universe>::begin(open->db(), true); it.next();) {
            if (it->getControllerId() == 0)
                std::erase(missing, it->getAddress());
        }
        for (const Address& address : missing) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(std::make_shared<Universe>(0, address)),
                               open->db());
        }
        transaction.commit();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void clickUndo()
    {
        QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
        ASSERT_NE(undo, nullptr);
        ASSERT_TRUE(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
    }
    QString undoText() const { return engine->services().undoFramework().undoAction()->text(); }
    static std::uint32_t secondOutput()
    {
        return UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{1, 1, 0});
    }
};

TEST_F(ControllerSettingsInProgram, MirroringAndTheVlanTagAreUndoneFromTheToolBar)
{
    Outputs& outputs = engine->configureOutputsPropertyModel();
    UniverseModel& universes = engine->universeModel();
    const int rows = universes.rowCount();
    const std::uint32_t second = secondOutput();
    ASSERT_NE(second, Pellin::NoId);
    ASSERT_FALSE(outputs.value(Outputs::DmxMirrored).toBool());
    QSignalSpy changed(&outputs, &AbstractPropertyModel::valueChanged);

    ASSERT_TRUE(outputs.setValue(Outputs::DmxMirrored, true));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Set DMX Mirrored"));
    EXPECT_TRUE(outputs.value(Outputs::DmxMirrored).toBool());
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(secondOutput(), Pellin::NoId);
    EXPECT_EQ(universes.rowCount(), rows - 1);
    // Already on: nothing more is pushed.
    EXPECT_FALSE(outputs.setValue(Outputs::DmxMirrored, true));

    ASSERT_TRUE(outputs.setValue(Outputs::VlanTag, 12));
    ASSERT_TRUE(outputs.setValue(Outputs::VlanTag, 14));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Set VLAN Tag"));
    EXPECT_EQ(outputs.value(Outputs::VlanTag).toInt(), 14);
    EXPECT_FALSE(outputs.setValue(Outputs::VlanTag, 70000));
    EXPECT_FALSE(outputs.setValue(Outputs::VlanTag, QStringLiteral("twelve")));

    // The two tag edits are one step.
    clickUndo();
    EXPECT_EQ(outputs.value(Outputs::VlanTag).toInt(), 0);
    EXPECT_EQ(Archive::findObject<Controller>(0)->getVlanTag(0), 0);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Set DMX Mirrored"));
    clickUndo();
    EXPECT_FALSE(outputs.value(Outputs::DmxMirrored).toBool());
    EXPECT_EQ(secondOutput(), second);
    EXPECT_EQ(universes.rowCount(), rows);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ControllerSettingsInProgram, TheVlanTagIsNotTakenWhileTheAlternateAddressIsOff)
{
    edit([] { Archive::editObject<Controller>(0)->setUseAlternateIp(false); });
    Outputs& outputs = engine->configureOutputsPropertyModel();
    EXPECT_FALSE(outputs.flags(Outputs::VlanTag) & AbstractPropertyModel::Enabled);
    EXPECT_FALSE(outputs.setValue(Outputs::VlanTag, 12));
    EXPECT_EQ(Archive::findObject<Controller>(0)->getVlanTag(0), 0);
}

} // namespace ControllerSettingsInProgramTestFile
