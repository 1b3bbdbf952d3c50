// Assigning a controller in the running application: the real engine and
// main window, offscreen, and controllers played by loopback servers on
// 127.0.0.1 that announce their patch capacity in discovery. The project's
// controller drives 600 channels over two DMX outputs (400 and 200) and has
// an Art-Net universe with nothing patched. "Change Controller" on the
// controller page opens the helper, as the entry of the controller card's
// menu in the Network tab does, every time; a controller too small for the
// patch leads to the unpatch page, whose Commit unpatches the marked
// universes and assigns the controller as one undo step, which the main
// window's Undo takes back. A controller that is not ready is refused with a notice
// that names the check that failed. On a
// virtual display the unpatch page is grabbed from the screen.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/modal_helper_run.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "helpers/assign_controller/assignment_refusal_text.h"
#include "helpers/assign_controller/checkable_universe_model.h"
#include "helpers/assign_controller/validate_patch_helper_page.h"
#include "helpers/assign_controller/validate_patch_universe_item_delegate.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_info_page.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/checkable_device_model.h"
#include "models/direct_connect_addresses_model.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_controller.h"
#include "operations/fixture_creation.h"
#include "property_models/controller_property_model.h"
#include "style/card_button.h"
#include "style/object_view_widget.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/temp_dir.h"
#include "widgets/network_context_widget.h"
#include "widgets/network_item_view.h"
#include "widgets/object_context_menus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace AssignControllerInProgramTestFile {

using Address = Universe::Address;
using Model = ControllerPropertyModel;

// These three addresses describe the project's patch twice: addContent creates the universes from
// them, and SetUp finds the ids again through them.
const Address FirstOutput(OutputProtocol::Dmx, 0);
const Address SecondOutput(OutputProtocol::Dmx, 1);
const Address ArtNetOutput(OutputProtocol::ArtNet, 0);

NodeKey controllerKey(const char* serial)
{
    return AssignControllerHelperModel::controllerKey(QString::fromLatin1(serial));
}

// Each test gets a project with controller 0 and 600 patched channels. SetUp lets the base class
// open it and then looks up the universes, so addContent must have run by then. The tests drive
// the helper with mouse and keys through the methods below and compare the project before and
// after.
class AssignControllerInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    // Controller 0 of model type 7, assigned to the large unit, with its two
    // DMX outputs and one Art-Net universe.
    void addContent() override
    {
        // The context covers all additions and changes down to the commit at the end.
        Archive::EditContext transaction(open->db());
        // Adds the controller only if the project has none with id 0, because the rest of the
        // class addresses it by that number.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setPatchCapacity(1024);
        controller->setDmxMirrored(false);
        // Slot 0 holds the serial number that the tests read back: still that of the large unit
        // when nothing was committed, that of the small one after an assignment.
        controller->setSerialNumber(0, large.getSerialNumber());
        // Starts with all three addresses and strikes out those the controller already has, so no
        // address gets a second universe and the lookup in universeOf stays unambiguous.
        std::vector<Address> missing{FirstOutput, SecondOutput, ArtNetOutput};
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

    void SetUp() override
    {
        ActivatedProject::SetUp();
        // An ASSERT leaves only the function it stands in. Without this check a failed base SetUp
        // would be followed by lookups in a project that is not there.
        if (HasFatalFailure())
            return;
        first = universeOf(FirstOutput);
        second = universeOf(SecondOutput);
        artNet = universeOf(ArtNetOutput);
        // Checked before the ids are cast to unsigned below, where -1 would turn into a huge id.
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        ASSERT_GE(artNet, 0);
        // The channels are given per element and a fixture has two, so this patches 400 channels,
        // and the next call with 100 patches 200.
        patchFixture(std::uint32_t(first), 200, 1);
        patchFixture(std::uint32_t(second), 100, 2);
        // The later numbers rest on this total: 600 channels against a capacity of 512 leave 88 to
        // unpatch.
        ASSERT_EQ(UsageTracker::getControllerPatchUsage(0, engine->patchCache()), 600u);
    }

    static std::int32_t universeOf(const Address& address)
    {
        // Asks the usage tracker for the universe of controller 0 with this protocol, number and
        // port.
        const std::uint32_t id = UsageTracker::findUniverseByAddress(
            0, UsageRecords::UniverseAddressKey{std::uint16_t(address.getProtocol()), address.getNumber(),
                                                address.getPort()});
        // Turns the tracker's NoId into -1, so that callers can test with a plain comparison
        // against 0.
        return id == Pellin::NoId ? -1 : std::int32_t(id);
    }

    // One fixture of two elements of `channels` each, patched from channel 0.
    void patchFixture(std::uint32_t universeId, std::uint16_t channels, std::uint16_t modelNumber)
    {
        // Model, fixture and patch are made within one edit. The order matters: the fixture
        // settings need the model's id, and the patch needs the element ids of the finished
        // fixture.
        edit([&](TimelineBuilder::Operations& operations) {
            auto model = std::make_shared<FixtureModel>();
            // The model number is part of the key, which keeps the models of the two calls apart.
            model->getSpec().key = FixtureModelKey(12, 34, modelNumber);
            model->getSpec().name = QStringLiteral("Wash %1").arg(modelNumber);
            // Both elements have a single patch point of the same width. They are two blocks, not
            // one, so a patched universe holds two patch records.
            for (int i = 0; i < 2; ++i) {
                FixtureModelElement element;
                element.elementIndex = std::uint16_t(i);
                PatchPointData block;
                block.patchPoint = 0;
                block.channelCount = channels;
                element.patchPoints.push_back(block);
                model->addElement(element);
            }
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
            // The tracker is told of the new model before a fixture is made from it.
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(modelId));
            TarnelOperations::FixtureSettings settings;
            settings.modelKey = model->getSpec().key;
            settings.modelId = std::uint32_t(modelId);
            // Used as the fixture's number too, so the fixture on the second output is number 2,
            // the one the helper's texts name.
            settings.userNumber = modelNumber;
            const auto created = TarnelOperations::createFixtures({QPoint(0, 50 * modelNumber)}, settings,
                                                                  TarnelOperations::FixtureInstanceSettings(), {},
                                                                  operations);
            // One position was passed, so the first entry is the fixture just made.
            const std::uint32_t fixtureId = created.fixtures.front().fixtureId;
            const auto universe = Archive::editObject<Universe>(Archive::ObjectId(universeId));
            // The blocks are laid end to end. With 200 channels each, the first element starts at
            // 0, the second at 200, and the counter ends at 400.
            std::uint16_t channel = 0;
            for (const std::uint32_t element : Archive::findCommittedObject<Fixture>(fixtureId)->getElementIds()) {
                PatchRecord record;
                record.objectId = element;
                record.value = 0;
                record.startChannel = channel;
                record.channelCount = channels;
                universe->addPatchRecord(record);
                channel = std::uint16_t(channel + channels);
            }
            // As the patch operations do: the controller's usage figure,
            // cached once the controller view has read it, is counted again.
            UsageTracker::markControllerPatchDirty(universe->getControllerId());
        });
    }

    // Counts records, not channels: 2 for a universe patched by patchFixture, 0 once it is
    // unpatched. A universe that cannot be found gives 0 as well.
    static std::size_t patchItems(std::int32_t universeId)
    {
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
        return universe ? universe->getPatchRecords().size() : 0;
    }

    // Looks the object up anew on each call, so a check after undo or redo does not read from a
    // pointer taken earlier.
    static Archive::ConstObjectPtr<Controller> controller() { return Archive::findObject<Controller>(0); }

    // A unit on 127.0.0.1 that the node table found with the capacity.
    void discover(const NodeKey& key, FakeController& unit, int capacity, bool initialised = true)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), 0x55);
        // Filled in before the node is reported below, so the greeting is ready by the time the
        // engine connects.
        unit.greeting = greeting.toByteArray();
        // The discovery entry carries the port of this very unit, which leads the engine to the
        // right loopback server.
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(unit.port());
        info.initialised = initialised ? 1 : 0;
        info.patchCapacity = capacity;
        engine->services().nodeController().nodeDiscovered(key, info);
        // Waits for both ends, the unit's and the engine's, as the connection comes about through
        // the event loop and not within the call above.
        ASSERT_TRUE(waitUntil([&] { return unit.connected() && engine->services().nodeController().isConnected(key); }));
    }

    static AssignControllerHelper* shownHelper() { return AppTest::shownWidget<AssignControllerHelper>(); }

    // Starts "Change Controller" from the controller page and runs the steps
    // while the modal helper is open; cancels it when the steps left it open.
    void runAssign(const std::function<void(AssignControllerHelper&)>& steps)
    {
        // The same action object stands in the controller card's menu, which
        // chooseChangeControllerFromTheCard relies on.
        QAction* change = engine->controllerPropertyModel().action(Model::ChangeControllerAction);
        ASSERT_NE(change, nullptr);
        AppTest::runModalHelper<AssignControllerHelper>(*change, steps);
    }

    // The question or notice shown over the helper, or null.
    static VeskoMessageOverlayDialog* shownOverlay()
    {
        // Goes through all widgets, not only the windows, so an overlay that is a child of the
        // helper is found too. Hidden overlays are passed over.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible())
                return overlay;
        return nullptr;
    }

    // Cancel, and Discard in the question that follows; whether it was asked.
    static bool cancelAndDiscard(AssignControllerHelper& helper)
    {
        bool asked = false;
        // Bounds the timer's life. If the click below shows no question and runs no event loop,
        // this object is destroyed on return and the timer with it, so the lambda cannot run later
        // on locals that are gone.
        QObject context;
        // Queued before the click, because the click returns only once the question has been
        // answered. The timer fires in the question's own event loop and presses Discard there.
        QTimer::singleShot(0, &context, [&] {
            VeskoMessageOverlayDialog* overlay = shownOverlay();
            if (!overlay)
                return;
            for (QAbstractButton* candidate : overlay->buttonBox()->buttons()) {
                if (candidate->text() == QStringLiteral("Discard")) {
                    asked = true;
                    candidate->click();
                    return;
                }
            }
        });
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        // Still false if no question came up or it had no Discard button, so callers can tell a
        // silent cancel from a confirmed one.
        return asked;
    }

    // The small controller found by its address, chosen, then Cancel and
    // Discard in the question that follows.
    void findChooseCancelAndDiscard(AssignControllerHelper& helper, const QString& address)
    {
        // The way through the helper is: the find page from the list, one address added, back to
        // the list, the small unit chosen. Cancel then has both an address and a choice to
        // discard.
        QTest::mouseClick(helper.choosePage()->findButton(), Qt::LeftButton);
        FindDevicePage* find = helper.findPage();
        ASSERT_EQ(helper.getCurrentPage(), find);
        find->list()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_TRUE(find->dialog()->isVisible());
        QTest::keyClicks(find->dialog()->edit(), address);
        find->dialog()->accept();
        // Exactly this address and no other, which also shows that nothing was left over from an
        // earlier round.
        ASSERT_EQ(engine->directConnectAddressesModel().addresses(), QStringList{address});
        // On the find page the finish button leads back to the list and does not close the helper.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        clickController(helper, small);
        ASSERT_EQ(helper.model().nodeKey(), small);
        // EXPECT is used here, so the next line still reports whether the helper closed even if no
        // question was asked.
        EXPECT_TRUE(cancelAndDiscard(helper)) << "Cancel asks before it discards the choice";
        EXPECT_FALSE(helper.isVisible());
    }

    // "Change controller..." chosen from the controller card's menu in the
    // Network tab: a right click on the card, the pointer moved onto the entry
    // and a click, delivered through the menu's window as the window system
    // does.
    void chooseChangeControllerFromTheCard()
    {
        // The Network tab must be in front by now, since the click position comes from the card's
        // place in the view.
        NetworkItemView* cards = engine->gui().networkPanel()->view();
        ASSERT_EQ(cards->model()->rowCount(), 1);
        const QPoint at = cards->visualRect(cards->model()->index(0, 0)).center();
        // Carries the position twice, in viewport coordinates and in screen coordinates, as a real
        // right click does.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, cards->viewport()->mapToGlobal(at));
        QApplication::sendEvent(cards->viewport(), &request);
        QMenu* menu = engine->gui().objectMenus()->openMenu();
        ASSERT_NE(menu, nullptr);
        // The events below go to the menu's window, which has to be on the screen before it can
        // take them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* change = engine->controllerPropertyModel().action(Model::ChangeControllerAction);
        ASSERT_TRUE(menu->actions().contains(change));
        const QPoint entry = menu->actionGeometry(change).center();
        // Comes in from 24 pixels to the right in steps of 3, ending on the entry's centre, so the
        // menu sees the pointer arrive before the button goes down.
        for (int step = 8; step >= 0; --step)
            QTest::mouseMove(menu->windowHandle(), entry + QPoint(step * 3, 0));
        // Returns only when the helper has closed again, because the action runs it modally inside
        // this click.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, entry);
    }

    // A click on the controller's card, as a user chooses it.
    static void clickController(AssignControllerHelper& helper, const NodeKey& key)
    {
        AssignControllerHelperPage* page = helper.choosePage();
        QListView* list = page->view();
        // Finds the row by its key and not by position, so the order of the list does not matter.
        for (int row = 0; row < page->deviceCount(); ++row) {
            const QModelIndex index = page->deviceIndex(row);
            if (index.data(Qt::EditRole).value<NodeKey>() == key) {
                // Scrolled into view first: the rectangle of a row further down would lie outside
                // the viewport, and the click would miss it.
                list->scrollTo(index);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                return;
            }
        }
        // Does not stop the test by itself; the caller notices at its next check that the choice
        // has not changed.
        ADD_FAILURE() << "controller not listed: " << key.getSerialNumber().toStdString();
    }

    // The validate page's row of a universe.
    static QModelIndex universeRow(AssignControllerHelper& helper, std::int32_t universeId)
    {
        // Reads the page's own list model, so what is found is what the user sees, marks included.
        QAbstractItemModel* rows = helper.validatePage()->listModel();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            if (index.data(CheckableUniverseModel::UniverseIdRole).toInt() == universeId)
                return index;
        }
        // An invalid index stands for a universe that is not listed. Callers test for it before
        // they use it.
        return {};
    }

    static void clickUniverse(AssignControllerHelper& helper, std::int32_t universeId)
    {
        // A click flips the mark, so a second call for the same universe takes it off again.
        // Several tests use this to go back and forth.
        QListView* list = helper.validatePage()->list();
        const QModelIndex index = universeRow(helper, universeId);
        ASSERT_TRUE(index.isValid());
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    // Both conditions count: the helper hides a button in some states and only disables it in
    // others.
    static bool enabled(QPushButton* button) { return button->isVisible() && button->isEnabled(); }

    // From the controller list to the unpatch page with the small unit chosen.
    static void toValidatePage(AssignControllerHelper& helper, const NodeKey& key)
    {
        // Works only for a controller too small for the patch. For one that is large enough the
        // list offers Commit instead of Next, and the checks on the two buttons fail.
        clickController(helper, key);
        ASSERT_EQ(helper.model().nodeKey(), key);
        ASSERT_TRUE(enabled(helper.nextButton()));
        EXPECT_FALSE(helper.finishButton()->isVisible());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // A failed ASSERT leaves only this method, which is why callers look at HasFatalFailure
        // before they go on to the page.
        ASSERT_EQ(helper.getCurrentPage(), helper.validatePage());
    }

    // The title and text of the notice shown while pressing the button, which
    // is then dismissed with "Ok".
    static std::pair<QString, QString> noticeWhilePressing(QPushButton* button)
    {
        std::pair<QString, QString> shown;
        QObject context;
        // As in cancelAndDiscard, the timer is set before the press and runs inside the notice's
        // event loop, while the press itself is still waiting.
        QTimer::singleShot(0, &context, [&] {
            VeskoMessageOverlayDialog* overlay = shownOverlay();
            if (!overlay)
                return;
            const QList<QLabel*> labels = overlay->findChildren<QLabel*>();
            for (QLabel* label : labels) {
                // The title is known by its wording. Of the other labels the longest wins, so
                // short captions do not displace the explanation.
                if (label->text().contains(QStringLiteral("can't be assigned")))
                    shown.first = label->text();
                else if (label->text().size() > shown.second.size())
                    shown.second = label->text();
            }
            for (QAbstractButton* candidate : overlay->buttonBox()->buttons())
                if (candidate->text() == QStringLiteral("Ok"))
                    candidate->click();
        });
        // Comes back after the notice was dismissed. If none appeared, both strings are still
        // empty and the caller's comparison fails.
        QTest::mouseClick(button, Qt::LeftButton);
        return shown;
    }

    // Two servers for the tests to use. A unit is known to the engine only after a test passes it
    // to discover, together with the capacity it is to report.
    FakeController largeUnit;
    FakeController smallUnit;
    // Already set when SetUp runs, so addContent can assign the large unit before any unit has
    // been discovered.
    const NodeKey large = controllerKey("K-LARGE");
    const NodeKey small = controllerKey("K-SMALL");
    std::int32_t first = -1;
    std::int32_t second = -1;
    std::int32_t artNet = -1;
};

TEST_F(AssignControllerInProgram, OpeningWithTheCurrentControllerAndChangingNothingKeepsNextAndFinishDisabled)
{
    discover(large, largeUnit, 1024);
    runAssign([&](AssignControllerHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Select a Kivorra Control"));
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        // The list opens with the controller that the project already has checked.
        EXPECT_EQ(helper.choosePage()->checkedDevice(), large);
        EXPECT_EQ(helper.model().capacity(), 1024);
        EXPECT_EQ(helper.model().patchedChannels(), 600);
        EXPECT_FALSE(helper.model().hasChanges());
        // Passes whether Next is hidden or merely disabled; the user must not be able to go on
        // either way.
        EXPECT_FALSE(helper.nextButton()->isVisible() && helper.nextButton()->isEnabled());
        EXPECT_TRUE(helper.finishButton()->isVisible());
        // Visible but disabled: the choice equals the current controller, so there is nothing to
        // commit.
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
    });
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
}

TEST_F(AssignControllerInProgram, ASmallerControllerIsAssignedAfterUnpatchingAUniverseAndUndoneAsOneStep)
{
    discover(large, largeUnit, 1024);
    discover(small, smallUnit, 512);
    // Taken after SetUp, so that the steps made while building the project do not count in the
    // comparison below.
    const int steps = engine->services().undoFramework().baseStack()->count();
    runAssign([&](AssignControllerHelper& helper) {
        toValidatePage(helper, small);
        if (HasFatalFailure())
            return;
        ValidatePatchHelperPage* page = helper.validatePage();
        QLabel* count = page->countLabel();
        EXPECT_TRUE(count->isVisible());
        // 600 patched channels less the capacity of 512 leave 88.
        EXPECT_EQ(count->text(), QStringLiteral("You need to unpatch 88 more channel(s)"));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        EXPECT_TRUE(helper.backButton()->isVisible());

        // The Art-Net universe uses nothing: marking it changes nothing.
        const QModelIndex empty = universeRow(helper, artNet);
        // Universes without a patch are listed too, here with 0 channels.
        ASSERT_TRUE(empty.isValid());
        EXPECT_EQ(ValidatePatchUniverseItemDelegate::channelsText(empty), QStringLiteral("0 channel(s) used"));
        EXPECT_EQ(ValidatePatchUniverseItemDelegate::channelsText(universeRow(helper, second)),
                  QStringLiteral("200 channel(s) used"));
        clickUniverse(helper, artNet);
        EXPECT_EQ(universeRow(helper, artNet).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(count->text(), QStringLiteral("You need to unpatch 88 more channel(s)"));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        clickUniverse(helper, artNet);
        EXPECT_EQ(universeRow(helper, artNet).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // The second output's 200 channels bring the patch within 512.
        clickUniverse(helper, second);
        EXPECT_FALSE(count->isVisible());
        EXPECT_TRUE(enabled(helper.finishButton()));
        clickUniverse(helper, second);
        EXPECT_TRUE(count->isVisible());
        EXPECT_EQ(count->text(), QStringLiteral("You need to unpatch 88 more channel(s)"));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        clickUniverse(helper, second);
        ASSERT_TRUE(enabled(helper.finishButton()));
        // Nothing is unpatched before Commit.
        EXPECT_EQ(patchItems(second), 2u);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
        // The helper is hidden but still exists within the steps, so its result can be read here.
        EXPECT_EQ(helper.result(), QDialog::Accepted);
    });
    EXPECT_EQ(controller()->getSerialNumber(0), small.getSerialNumber());
    // The capacity the unit announced goes into the project together with the serial number.
    EXPECT_EQ(controller()->getPatchCapacity(), 512u);
    EXPECT_EQ(patchItems(second), 0u);
    EXPECT_EQ(patchItems(first), 2u);
    // One entry for unpatching and assigning together. With two, a single Undo would leave the
    // small controller's project half restored.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Controller Serial Number"));

    // One trigger has to bring back serial number, capacity and patch alike, and one redo has to
    // take them away again.
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
    EXPECT_EQ(controller()->getPatchCapacity(), 1024u);
    EXPECT_EQ(patchItems(second), 2u);
    engine->services().undoFramework().redoAction()->trigger();
    EXPECT_EQ(controller()->getSerialNumber(0), small.getSerialNumber());
    EXPECT_EQ(patchItems(second), 0u);
}

// The page names the fixtures that do not fit the smaller controller and
// offers to unpatch just those; chosen, Commit takes off only their patch.
TEST_F(AssignControllerInProgram, TheFixturesThatDoNotFitAreNamedAndUnpatchedAlone)
{
    discover(large, largeUnit, 1024);
    discover(small, smallUnit, 512);
    runAssign([&](AssignControllerHelper& helper) {
        toValidatePage(helper, small);
        if (HasFatalFailure())
            return;
        ValidatePatchHelperPage* page = helper.validatePage();
        // 400 channels on the first output, 200 on the second: the second's
        // fixture, patched last, is the one that does not fit.
        ASSERT_TRUE(page->overflowLabel()->isVisible());
        // The 2 is the fixture's number, which patchFixture took from its model number.
        EXPECT_EQ(page->overflowLabel()->text(), QStringLiteral("These fixtures do not fit: 2."));
        QCheckBox* box = page->unpatchOverflowBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("Unpatch only the 1 fixture(s) that do not fit"));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // Clicks near the left edge, where the check mark is. The middle of a wide box can lie
        // beyond its text and would then not toggle it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        EXPECT_FALSE(page->countLabel()->isVisible());
        ASSERT_TRUE(enabled(helper.finishButton()));
        EXPECT_EQ(patchItems(second), 2u) << "nothing unpatched before Commit";
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), small.getSerialNumber());
    // The second universe held only this fixture, so it ends up empty. The fixture on the first
    // output keeps both its records.
    EXPECT_EQ(patchItems(second), 0u);
    EXPECT_EQ(patchItems(first), 2u);
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(patchItems(second), 2u);
}

TEST_F(AssignControllerInProgram, BackToTheListAndAnotherControllerStartsWithoutMarks)
{
    discover(large, largeUnit, 1024);
    discover(small, smallUnit, 512);
    runAssign([&](AssignControllerHelper& helper) {
        toValidatePage(helper, small);
        if (HasFatalFailure())
            return;
        clickUniverse(helper, second);
        EXPECT_TRUE(helper.model().isUniverseUnpatched(second));
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        // The mark survives the way back, not a change of controller.
        EXPECT_TRUE(helper.model().isUniverseUnpatched(second));
        // The surviving mark leaves 400 channels, which fit into 512, so the list itself offers
        // Commit and the unpatch page need not be visited again.
        EXPECT_TRUE(enabled(helper.finishButton()));
        clickController(helper, large);
        EXPECT_FALSE(helper.model().isUniverseUnpatched(second));
        // All 600 channels count again, which shows that the mark is really gone and not just
        // hidden.
        EXPECT_EQ(helper.model().remainingChannels(), 600);
        clickController(helper, small);
        EXPECT_FALSE(helper.model().isUniverseUnpatched(second));
        // Without marks the small unit is over its capacity as at the start, so the way leads
        // through Next once more.
        EXPECT_TRUE(enabled(helper.nextButton()));
    });
    // The steps end with the helper open, and runAssign cancels it. Neither the choice nor the
    // earlier mark may reach the project.
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
    EXPECT_EQ(patchItems(second), 2u);
}

TEST_F(AssignControllerInProgram, AControllerThatIsNotReadyOrHoldsNothingIsRefusedWithANotice)
{
    FakeController uninitialisedUnit;
    FakeController emptyUnit;
    const NodeKey uninitialised = controllerKey("K-NEW");
    const NodeKey empty = controllerKey("K-ZERO");
    // The capacity of 1024 is enough for the patch, so the missing initialisation is the only
    // reason left for a refusal.
    discover(uninitialised, uninitialisedUnit, 1024, false);
    discover(empty, emptyUnit, 0);
    runAssign([&](AssignControllerHelper& helper) {
        // Not initialised: the list offers Commit, which is refused.
        clickController(helper, uninitialised);
        ASSERT_TRUE(enabled(helper.finishButton()));
        const auto [title, text] = noticeWhilePressing(helper.finishButton());
        EXPECT_EQ(title, QStringLiteral("The selected Kivorra Control can't be assigned."));
        // The check that failed, in words, with the way out beside Ok.
        EXPECT_EQ(text, QStringLiteral("Kivorra Control (K-NEW) is not prepared: its security settings were never "
                                       "initialised, so it can run no project. Prepare it (its security, network "
                                       "and firmware), then press Commit again."));
        // The refusal does not close the helper; the user stays on the page and can choose another
        // controller.
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.getCurrentPage(), helper.choosePage());

        // A capacity of 0: every universe unpatched still cannot be assigned.
        toValidatePage(helper, empty);
        if (HasFatalFailure())
            return;
        clickUniverse(helper, first);
        clickUniverse(helper, second);
        // The 400 and 200 channels are both marked, so nothing remains and the sum fits even a
        // capacity of 0. Commit is enabled for that reason, and the capacity itself has to be
        // checked separately when it is pressed.
        ASSERT_EQ(helper.model().remainingChannels(), 0);
        ASSERT_TRUE(enabled(helper.finishButton()));
        EXPECT_FALSE(helper.model().canAssign());
        const auto [zeroTitle, zeroText] = noticeWhilePressing(helper.finishButton());
        EXPECT_EQ(zeroTitle, QStringLiteral("The selected Kivorra Control can't be assigned."));
        // Compares only the part about the capacity, not the whole text.
        EXPECT_TRUE(zeroText.contains(QStringLiteral("reports a patch capacity of 0 channels, so it can drive no "
                                                     "fixture")))
            << zeroText.toStdString();
        EXPECT_TRUE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
    EXPECT_EQ(patchItems(first), 2u);
    EXPECT_EQ(patchItems(second), 2u);
}

// Over its capacity, the refusal's words name the capacity, the kinds of
// output the patch uses and the fixtures that do not fit, and its way out is
// the unpatch page; marking the universe that frees enough takes the refusal
// away.
TEST_F(AssignControllerInProgram, OverItsCapacityTheRefusalNamesTheCapacityOutputsAndFixtures)
{
    discover(large, largeUnit, 1024);
    discover(small, smallUnit, 512);
    runAssign([&](AssignControllerHelper& helper) {
        clickController(helper, small);
        // Choosing the controller is enough to set the refusal; no button has been pressed yet.
        ASSERT_EQ(helper.model().refusal(), AssignControllerHelperModel::Refusal::OverCapacity);
        const AssignmentRefusalText refusal(helper.model(), engine->services().nodeController().hostAddressEntries());
        EXPECT_EQ(refusal.title(), QStringLiteral("The selected Kivorra Control can't be assigned."));
        // Only DMX is named as an output: the project has an Art-Net universe too, but nothing is
        // patched there. The 600 is the whole patch, not the excess of 88.
        EXPECT_EQ(refusal.text(),
                  QStringLiteral("Kivorra Control (K-SMALL) drives at most 512 channel(s) (outputs used: DMX); the "
                                 "project patches 600 channel(s) to it. These fixtures do not fit: 2. Choose what to "
                                 "unpatch, then press Commit again."));
        EXPECT_EQ(refusal.wayOut(), AssignmentRefusalText::WayOut::ChooseUnpatch);
        EXPECT_EQ(refusal.wayOutText(), QStringLiteral("Choose what to unpatch"));
        ASSERT_TRUE(enabled(helper.nextButton()));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.validatePage());
        clickUniverse(helper, second);
        // With 400 channels left, within the 512, the reason for the refusal no longer holds.
        EXPECT_EQ(helper.model().refusal(), AssignControllerHelperModel::Refusal::None);
    });
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
}

// An address added on the find page, a controller chosen, then Cancel and
// Discard in the question that follows: nothing is kept, and Change
// Controller opens the helper again.
TEST_F(AssignControllerInProgram, AfterCancelAndDiscardChangeControllerOpensTheHelperAgain)
{
    // Announced with 1024 channels here, so the patch fits and the test stays clear of the unpatch
    // page.
    discover(small, smallUnit, 1024);
    // Built from the port of the running unit, so the address typed in leads to a server that
    // answers.
    const QString address = QStringLiteral("127.0.0.1:%1").arg(smallUnit.port());
    runAssign([&](AssignControllerHelper& helper) { findChooseCancelAndDiscard(helper, address); });
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
    EXPECT_TRUE(engine->directConnectAddressesModel().addresses().isEmpty()) << "the address went with the rest";
    // Set inside the steps. Should the helper not open a second time, the checks in there would
    // not run at all, and only this flag would show it.
    bool reopened = false;
    runAssign([&](AssignControllerHelper& helper) {
        reopened = true;
        EXPECT_EQ(helper.getCurrentPage(), helper.choosePage());
    });
    EXPECT_TRUE(reopened);
}

// The same from the controller card's menu, with the program's event loop
// running as it does for a user: the helper runs inside the click on the
// menu's entry, and the menu, which goes once hidden, must outlive it. After
// Cancel and Discard the entry opens the helper again, and again.
TEST_F(AssignControllerInProgram, TheCardMenuOpensTheHelperAgainAfterCancelAndDiscard)
{
    discover(small, smallUnit, 1024);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(smallUnit.port());
    // Brings the cards to the front, so that the right click can be aimed at one.
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    int opened = 0;
    const auto steps = [&](AssignControllerHelper& helper) {
        // Counted on each opening and compared with the rounds at the end, since a menu entry that
        // does nothing would otherwise go unnoticed.
        ++opened;
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        findChooseCancelAndDiscard(helper, address);
    };
    // Three rounds, because a leftover from the first closing may show only at the next opening or
    // the one after.
    for (int round = 0; round < 3; ++round) {
        QEventLoop running;
        // The work is started from within the loop, so menu and helper run in loops nested in this
        // one, and quit ends the round only when both are done.
        QTimer::singleShot(0, &running, [&] {
            AppTest::runModalHelperFrom<AssignControllerHelper>([&] { chooseChangeControllerFromTheCard(); }, steps);
            running.quit();
        });
        running.exec();
        QCoreApplication::processEvents();
        // Objects marked for later deletion are removed here explicitly, as processEvents alone
        // may leave them waiting. Only then can the check below tell whether the menu has gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(engine->gui().objectMenus()->openMenu(), nullptr) << "the menu went once the helper had closed";
        EXPECT_TRUE(engine->directConnectAddressesModel().addresses().isEmpty());
    }
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(controller()->getSerialNumber(0), large.getSerialNumber());
}

TEST_F(AssignControllerInProgram, WithAWelcomePageTheHelperStartsThereAndNextLeadsToTheList)
{
    discover(small, smallUnit, 512);
    bool ran = false;
    QObject context;
    // Set up before the helper is started further down, because that call does not return until
    // the helper closes.
    QTimer::singleShot(0, &context, [&] {
        AssignControllerHelper* helper = shownHelper();
        if (!helper) {
            ADD_FAILURE() << "no helper shown";
            return;
        }
        ran = true;
        // The cast gives both pointers the same type for the comparison.
        EXPECT_EQ(helper->getCurrentPage(), static_cast<HelperPage*>(helper->welcomePage()));
        EXPECT_TRUE(enabled(helper->nextButton()));
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        EXPECT_EQ(helper->getCurrentPage(), helper->choosePage());
        // Ends the modal helper. Without it the call below would not return.
        helper->reject();
    });
    // The heading and the text passed in are what makes the helper begin with its welcome page.
    engine->runAssignControllerHelper(QStringLiteral("There is no Kivorra Control assigned to the project"),
                                      QStringLiteral("Discovery requires a Kivorra Control."));
    EXPECT_TRUE(ran);
}

// Run on a virtual display by the test below: the unpatch page with one
// universe marked.
TEST_F(AssignControllerInProgram, GrabbedFromTheScreen)
{
    // Names the place for the pictures and also marks the picture run: in an ordinary run it is
    // empty and the test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_VALIDATE_PATCH_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ValidatePatchPicture.TheUniverseCardsAreDrawn";
    // The grab below takes what is on the screen, so the main window has to be shown there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    discover(large, largeUnit, 1024);
    discover(small, smallUnit, 512);
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runAssign([&](AssignControllerHelper& helper) {
        toValidatePage(helper, small);
        if (HasFatalFailure())
            return;
        // Marks the universe without channels, so the picture has a marked card beside unmarked
        // ones while the channel count stays as it was.
        clickUniverse(helper, artNet);
        // Gives the page time to be drawn with the new mark before the screen is grabbed.
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (!picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("validate.png")))
            ADD_FAILURE() << "picture not saved";
        QListView* list = helper.validatePage()->list();
        // Converted to screen coordinates, because the picture shows the whole screen and not just
        // the list.
        const QRect area(list->viewport()->mapToGlobal(QPoint(0, 0)), list->viewport()->size());
        // One line with x, y, width and height, which the outer test reads back to find the list
        // in the picture.
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    });
}

TEST(ValidatePatchPicture, TheUniverseCardsAreDrawn)
{
    // The outer test starts this program again with the variable set. The check keeps that second
    // process from starting a third.
    if (!qEnvironmentVariable("KIVORRA_TEST_VALIDATE_PATCH_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("validate-"));
    // Runs only the grabbing test, on the virtual display and in a process of its own, and fails
    // if that run does.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_VALIDATE_PATCH_PICTURE"), prefix,
                                            QStringLiteral("AssignControllerInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // A single rectangle is expected, as the grabbing test writes one line. An empty file means it
    // stopped before the grab.
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("validate.png"));
    ASSERT_FALSE(picture.isNull());
    // Copies the picture out of the temporary folder for someone who wants to look at it.
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/validate.png"));
    // Cut to the picture's bounds. A list placed outside the screen gives an empty area, whose
    // height then fails the next check.
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 60);
    // Three cards with frames, check marks, titles and channel lines.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

} // namespace AssignControllerInProgramTestFile
