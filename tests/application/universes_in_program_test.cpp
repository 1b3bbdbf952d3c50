// Universes and KiNET power supplies in the running application: the real
// engine and main window, offscreen, with a project activated. A universe
// added and a supply's address edited through the commands reach the
// engine's universe lists, patch list and power-supply table; each is one
// step of the project's undo stack with its Undo text, and the tool bar's
// Undo takes them back.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/add_universe_command.h"
#include "commands/command_services.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "models/patch_model.h"
#include "models/universe_model.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "models/vesko_universe_owner.h"
#include "models/vesko_universe_proxy_model.h"
#include "models/vesko_universe_sort_filter_model.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace UniversesInProgramTestFile {

using Address = Universe::Address;

// Drives the add-universe and create-power-supply commands through the engine's undo framework and
// reads the results back from the engine's own models. The one test piles up three steps, a
// universe, a supply and an edited address, then clicks them off in reverse order. Each check of
// the undo text therefore depends on what the steps before it left on top of the stack. The
// fixture's helpers reach Undo through a single action: its tool button takes the clicks and its
// text names the step that goes next.
class UniversesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    bool followsCommits() const override { return true; }

    // Looked up by the action itself, so the button clicked and the text read by undoText() belong
    // to the same QAction.
    QToolButton* undoButton() const { return workspaceButton(engine->services().undoFramework().undoAction()); }
    // A failed ASSERT leaves only this helper: the test runs on from its next line, though it is
    // already marked as failed.
    void clickUndo()
    {
        QToolButton* undo = undoButton();
        ASSERT_NE(undo, nullptr);
        // Qt ignores a click on a disabled button, so without this check an empty undo stack would
        // show up only as a puzzling mismatch later.
        ASSERT_TRUE(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
    }
    QString undoText() const { return engine->services().undoFramework().undoAction()->text(); }
};

TEST_F(UniversesInProgram, ANewUniverseAndASupplysAddressAreUndoneFromTheToolBar)
{
    UniverseModel& universes = engine->universeModel();
    // The test's own sorted view over the engine's proxy model, set up before the first command so
    // that it has to follow the row's arrival and its removal.
    VeskoUniverseSortFilterModel grouped;
    grouped.setSourceModel(&engine->universeProxyModel());
    // Counts are compared with this start value, so the test does not depend on how many universes
    // the project begins with.
    const int rowsBefore = universes.rowCount();

    auto add = std::make_unique<AddUniverseCommand>(std::vector<Address>{Address(OutputProtocol::Sacn, 41)},
                                                    CommandServices(engine->services().selectionManager()), messages);
    // Taken before the push, which is given the owning pointer itself. It is read only before the
    // first undo click, while the command still stands on the stack.
    const AddUniverseCommand* added = add.get();
    ASSERT_TRUE(engine->services().undoFramework().push(add));
    ASSERT_EQ(added->createdUniverses().size(), 1u);
    const std::uint32_t sacn = added->createdUniverses()[0];
    EXPECT_EQ(undoText(), QStringLiteral("Undo New Universe"));
    // The lists show it, under its protocol's owner, with the cache's name.
    ASSERT_EQ(universes.rowCount(), rowsBefore + 1);
    const QModelIndex row = ArchiveObjectModel::indexOfObject(&grouped, sacn);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.data().toString(), engine->universeNameCache().shortDescription(sacn));
    EXPECT_EQ(row.data(VeskoUniverseProxyModel::OwnerRole).value<VeskoUniverseOwner>(), VeskoUniverseOwner::protocol(16));
    // The address was given as 41 and the column shows 42: numbers are stored from 0 and shown
    // from 1.
    EXPECT_EQ(row.siblingAtColumn(2).data().toUInt(), 42u);
    // Selected alone: the patch list shows it.
    EXPECT_EQ(engine->patchModel().universeId(), std::int32_t(sacn));

    // The address is one number with its first byte most significant: 0x0A000105 is 0A.00.01.05,
    // shown below as 10.0.1.5.
    auto create = std::make_unique<CreateKinetPowerSuppliesCommand>(
        TarnelOperations::KinetPowerSupplySpec{QStringLiteral("PDS-150e"), 2, 1, false, QStringLiteral("Roof"),
                                               0x0A000105u},
        1, CommandServices(engine->services().selectionManager()), messages);
    const CreateKinetPowerSuppliesCommand* created = create.get();
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Create KiNET power supply"));
    const auto supply = std::uint32_t(created->createdSupplies().find_first());
    VeskoKinetPowerSupplyModel& table = engine->kinetPowerSupplyModel();
    const QModelIndex supplyRow = table.indexOfPowerSupply(supply);
    ASSERT_TRUE(supplyRow.isValid());
    EXPECT_EQ(supplyRow.siblingAtColumn(2).data().toString(), QStringLiteral("Roof"));
    EXPECT_EQ(supplyRow.siblingAtColumn(3).data().toString(), QStringLiteral("10.0.1.5"));

    // The address cell's edit is one command; the number cell takes none.
    EXPECT_FALSE(table.setData(supplyRow.siblingAtColumn(0), 9u));
    // Three parts are no complete address, so the cell refuses the text.
    EXPECT_FALSE(table.setData(supplyRow.siblingAtColumn(3), QStringLiteral("10.0.1")));
    // Still the creation's text: neither refused edit left a step on the stack.
    EXPECT_EQ(undoText(), QStringLiteral("Undo Create KiNET power supply"));
    ASSERT_TRUE(table.setData(supplyRow.siblingAtColumn(3), QStringLiteral("10.0.2.7")));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Set Power Supply Address"));
    // The index is fetched anew after each change, since a plain QModelIndex must not be kept
    // across changes of its model.
    EXPECT_EQ(table.indexOfPowerSupply(supply).siblingAtColumn(3).data().toString(), QStringLiteral("10.0.2.7"));

    clickUndo();
    EXPECT_EQ(table.indexOfPowerSupply(supply).siblingAtColumn(3).data().toString(), QStringLiteral("10.0.1.5"));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Create KiNET power supply"));
    clickUndo();
    EXPECT_FALSE(table.indexOfPowerSupply(supply).isValid());
    EXPECT_EQ(undoText(), QStringLiteral("Undo New Universe"));
    clickUndo();
    EXPECT_EQ(universes.rowCount(), rowsBefore);
    EXPECT_FALSE(ArchiveObjectModel::indexOfObject(&grouped, sacn).isValid());
    // Only that the patch list has let go of the removed universe matters here, not what it shows
    // instead.
    EXPECT_NE(engine->patchModel().universeId(), std::int32_t(sacn));
    // Both commands were given this message sink; nothing was reported through it from the first
    // push to the last undo.
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace UniversesInProgramTestFile
