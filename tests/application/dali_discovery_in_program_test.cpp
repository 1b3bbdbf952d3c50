// "Discover DALI Ballasts" in the running application: the real engine and
// main window offscreen, the project's controller played on 127.0.0.1 with a
// simulated DALI bus behind it. The patch page's Discover opens the helper;
// the tests find ballasts, resolve a clash, readdress, highlight, assign
// fixture types and commit the patch.

#include "appengine/app/application_translator.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/dali_discovery_project.h"
#include "application/english_catalogue.h"
#include "application/helper_focus_ring.h"
#include "application/helper_from_card.h"
#include "application/input_field_table.h"
#include "application/picture_run.h"
#include "application/workspace_veil.h"
#include "commands/add_direct_connect_address_command.h"
#include "commands/create_remote_device_command.h"
#include "commands/place_fixtures_command.h"
#include "common/appengine/dali_ballast_model.h"
#include "fixture_library/fixture_library_roles.h"
#include "helpers/dali_discovery/assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/assigned_dali_ballast_type_model.h"
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/confirm_dali_patch_overwrite_page.h"
#include "helpers/dali_discovery/dali_ballast_address_page.h"
#include "helpers/dali_discovery/dali_ballast_replacement_page.h"
#include "helpers/dali_discovery/dali_ballast_type_mapping_model.h"
#include "helpers/dali_discovery/dali_bus_list.h"
#include "helpers/dali_discovery/dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery/dali_discovery_start_page.h"
#include "helpers/dali_discovery/dali_patch_summary_page.h"
#include "helpers/dali_discovery/discovered_dali_ballast_delegate.h"
#include "helpers/dali_discovery/discovered_dali_ballasts_page.h"
#include "helpers/dali_discovery/discovered_dali_ballast_rows.h"
#include "helpers/helper_login_widget.h"
#include "helpers/helper_menu_page.h"
#include "helpers/node_login_page.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/network_model.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "node_network/started_played_controller.h"
#include "operations/space_operations.h"
#include "pellin_core/progress_handler.h"
#include "plan/vesko_plan_scene.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/vesko_plan_fixture_item.h"
#include "project_file/project_session.h"
#include "pellin_widgets/elided_label.h"
#include "property_models/remote_device_property_model.h"
#include "style/card_button.h"
#include "style/card_style.h"
#include "style/device_item_delegate.h"
#include "style/vesko_header_label.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/undo_framework.h"
#include "property_models/fixture_property_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "widgets/browser.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_tab_widget.h"
#include "style/vesko_title_label.h"
#include "style/wrapping_card_button.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/device_property_widget.h"
#include "widgets/password_widget.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_usage_widget.h"
#include "widgets/patch_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/remote_device_property_widget.h"
#include "widgets/selection_context_widget.h"

#include <QAccessible>
#include <QStyleOptionButton>
#include <QRadioButton>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QTreeView>
#include <QUndoStack>
#include <QWheelEvent>

#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <QRegularExpression>
#include <tuple>
#include <vector>

namespace DaliDiscoveryInProgramTestFile {

// The question over the patch page's answers, as its header shows it.
QString questionOf(ConfirmDaliPatchOverwritePage& page)
{
    auto* header = page.findChild<VeskoHeaderLabel*>();
    return header ? header->subtitleLabel()->text() : QString();
}

using Helper = DaliDiscoveryHelper;

DaliDiscoveryHelper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<DaliDiscoveryHelper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

VeskoMessageOverlayDialog* shownMessage()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            return message;
    return nullptr;
}

// Answers the next message overlay with the button of that text, and notes
// the overlay's texts.
void answerNextMessage(const QString& button, QStringList* texts = nullptr)
{
    QTimer::singleShot(0, [button, texts] {
        VeskoMessageOverlayDialog* message = shownMessage();
        ASSERT_NE(message, nullptr);
        if (texts)
            for (QLabel* label : message->findChildren<QLabel*>())
                *texts << label->text();
        for (QAbstractButton* each : message->buttonBox()->buttons())
            if (each->text() == button)
                each->click();
    });
}

// Answers the next message with the button of that text; without one, with
// its accept button (the old road's only one), and the test fails.
void answerNextMessageOrFail(const QString& button, QStringList* texts = nullptr)
{
    QTimer::singleShot(0, [button, texts] {
        VeskoMessageOverlayDialog* message = shownMessage();
        ASSERT_NE(message, nullptr);
        if (texts)
            for (QLabel* label : message->findChildren<QLabel*>())
                *texts << label->text();
        const QList<QAbstractButton*> buttons = message->buttonBox()->buttons();
        for (QAbstractButton* each : buttons)
            if (each->text() == button) {
                each->click();
                return;
            }
        ADD_FAILURE() << "no button " << button.toStdString();
        for (QAbstractButton* each : buttons)
            if (message->buttonBox()->buttonRole(each) == QDialogButtonBox::AcceptRole) {
                each->click();
                return;
            }
    });
}

HelperPageId current(const Helper& helper)
{
    return helper.pageHistory().last().id;
}

// The summary's line of one ballast replaced, its fixture given to the new one.
QString replacedLine(std::uint32_t fixture, int address)
{
    return QStringLiteral("Replaced: the fixture of the old ballast drives the new one at its short address, with its "
                          "place, groups and scenes: fixture %1 at %2.")
        .arg(fixture)
        .arg(address);
}

class DaliDiscoveryInProgram : public AppTest::DaliDiscoveryProject
{
protected:
    bool showsWindow() const override { return true; }

    PatchWidget& page() const { return *engine->gui().selectionContext()->pages().patch; }

    void showUniverse()
    {
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
        engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    // Clicks Discover on the patch page and runs the steps while the modal
    // helper is open.
    void runHelper(const std::function<void(Helper&)>& steps)
    {
        showUniverse();
        QAction* discover = page().discoverAction();
        ASSERT_TRUE(discover->isVisible());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            Helper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            steps(*helper);
            // A page with a cancel handler of its own returns to the ballasts
            // first; Cancel there closes the helper.
            for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
                helper->reject();
                QCoreApplication::processEvents();
            }
        });
        discover->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // From the start page through the discovery to the ballasts found.
    static void discover(Helper& helper, int rows)
    {
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }))
            << helper.startPage()->header()->subtitleLabel()->text().toStdString();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage; }, 20000));
        ASSERT_EQ(helper.engine().ballastModel()->rowCount(), rows);
    }

    static QModelIndex rowOf(const QAbstractItemModel& model, int address)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(DaliBallastModel::ShortAddressRole).toInt() == address)
                return model.index(row, 0);
        return {};
    }

    // Where a card's beacon is, as the user aims at it; null without one.
    // The card the ballast list draws for the row; empty without the
    // ballast delegate.
    static std::optional<CardStyle> drawnCard(QListView& view, const QModelIndex& index)
    {
        auto* delegate = qobject_cast<DiscoveredDaliBallastDelegate*>(view.itemDelegate());
        if (!delegate)
            return std::nullopt;
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        option.widget = &view;
        option.state |= QStyle::State_Enabled;
        return delegate->cardForIndex(option, index);
    }

    static QPoint beaconOf(QListView& view, const QModelIndex& index)
    {
        const QRect rect = view.visualRect(index);
        const std::optional<CardStyle> drawn = drawnCard(view, index);
        if (!drawn)
            return {};
        const CardStyle& card = *drawn;
        for (int x = rect.right(); x > rect.left(); --x)
            if (cardActionAt(card, QPointF(x, rect.center().y())).id == 0)
                return QPoint(x - 2, rect.center().y());
        return {};
    }

    static void clickBallast(Helper& helper, int address)
    {
        QListView& view = *helper.ballastsPage()->view();
        const QModelIndex index = rowOf(*view.model(), address);
        ASSERT_TRUE(index.isValid());
        // The left part of the card, away from its beacon.
        const QRect rect = view.visualRect(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.width() / 4, rect.center().y()));
    }

    static QModelIndex typeIndex(const QAbstractItemModel& model, const FixtureModelKey& key)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex parent = model.index(row, 0);
            for (int child = 0; child < model.rowCount(parent); ++child) {
                const QModelIndex index = model.index(child, 0, parent);
                if (index.data(AssignedDaliBallastTypeModel::KeyRole).value<FixtureModelKey>() == key)
                    return index;
            }
        }
        return {};
    }

    static void clickType(Helper& helper, const FixtureModelKey& key)
    {
        QTreeView& tree = *helper.assignTypesPage()->typeTree();
        const QModelIndex index = typeIndex(*tree.model(), key);
        ASSERT_TRUE(index.isValid());
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
    }

    // Fixture to the short address it is patched at.
    std::map<std::int32_t, std::uint16_t> patchedFixtures() const
    {
        std::map<std::int32_t, std::uint16_t> result;
        for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe))
            result[entry.objectId] = entry.address;
        return result;
    }

    // Short address to the fixture patched there.
    std::map<int, std::int32_t> fixtureAt() const
    {
        std::map<int, std::int32_t> result;
        for (const auto& [fixture, address] : patchedFixtures())
            result[address] = fixture;
        return result;
    }

    static constexpr std::uint32_t NoParentSpace = 0xFFFFFFFFu;

    // Every patched fixture in a room of its own, as a drawn plan has them.
    void placeAll()
    {
        std::uint32_t room = 0;
        edit([&] {
            if (!Archive::findCommittedObject<Space>(0, open->db()))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 4000)), NoParentSpace);
            room = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 3000, 3000)), 0);
        });
        std::vector<PlaceFixturesCommand::Placement> placements;
        int i = 0;
        for (const auto& [fixture, address] : patchedFixtures()) {
            placements.push_back({std::uint32_t(fixture), QPoint(100 + (i % 8) * 300, 100 + (i / 8) * 300)});
            ++i;
        }
        ASSERT_TRUE(engine->services().undoFramework().push(
            new PlaceFixturesCommand(engine->services().commandServices(), room, std::move(placements))));
    }

    int fixtureCount() const
    {
        int count = 0;
        auto each = Archive::ObjectIterator<Fixture>::begin(open->db());
        while (each.next())
            ++count;
        return count;
    }

    // The ballasts page's card of the action, as the user clicks it.
    static CardButton* cardOf(DiscoveredDaliBallastsPage& page, QAction* action)
    {
        for (int i = 0; i < 3; ++i)
            if (page.button(i)->defaultAction() == action)
                return page.button(i);
        return nullptr;
    }

    // The summary shown after a commit, closed by its Close.
    static void closeSummary(Helper& helper)
    {
        ASSERT_TRUE(helper.isVisible()) << "the summary comes before the helper closes";
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    }
};

TEST_F(DaliDiscoveryInProgram, DiscoverResolveTheClashAssignATypeAndCommitInOneStep)
{
    addGear({1, 4, 6, 6});
    connectUnit();
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->count();
    runHelper([&](Helper& helper) {
        EXPECT_EQ(helper.title(), "Discover DALI Ballasts");
        discover(helper, 3);
        DaliBallastModel& model = *helper.engine().ballastModel();
        ASSERT_TRUE(model.clashSet().test(6));
        QStringList texts;
        answerNextMessage("Resolve clash", &texts);
        clickBallast(helper, 6);
        EXPECT_TRUE(texts.contains("Are you sure you want to resolve the clash?")) << texts.join('|').toStdString();
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage && model.rowCount() == 4; }, 30000));
        EXPECT_TRUE(model.clashSet().none());
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        EXPECT_EQ(helper.nextButton()->text(), "Patch");
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AssignTypesPage);
        AssignDaliBallastTypesPage& types = *helper.assignTypesPage();
        EXPECT_FALSE(types.typeTree()->isEnabled());
        types.selectAllAction()->trigger();
        EXPECT_TRUE(types.typeTree()->isEnabled());
        clickType(helper, driverKey());
        EXPECT_EQ(helper.engine().typeCheckState(driverKey()), Qt::Checked);
        EXPECT_EQ(rowOf(*types.ballastList()->model(), 1).data().toString(), "2: Lumo Driver");
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        closeSummary(helper);
        ASSERT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
    });
    const auto patched = patchedFixtures();
    EXPECT_EQ(patched.size(), 4u);
    for (const auto& [fixture, address] : patched)
        EXPECT_TRUE(Archive::findCommittedObject<Fixture>(std::uint32_t(fixture), open->db())) << address;
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), "Commit Discovered Fixtures");
    stack->undo();
    EXPECT_TRUE(patchedFixtures().empty());
}

TEST_F(DaliDiscoveryInProgram, WithNoBallastFoundOnlyCloseIsOffered)
{
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 0);
        EXPECT_FALSE(helper.nextButton()->isVisible() && helper.nextButton()->isEnabled());
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.finishButton()->text(), "Close");
        EXPECT_EQ(helper.ballastsPage()->header()->findChildren<QLabel*>().value(1)->text(), "No ballasts discovered.");
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
}

TEST_F(DaliDiscoveryInProgram, TheReaddressPageSwapsWithAnotherBallastAndKeepsItsOwnAddressDisabled)
{
    addGear({1, 4});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 2);
        clickBallast(helper, 1);
        ASSERT_EQ(current(helper), Helper::AddressPage);
        DaliBallastAddressPage& page = *helper.addressPage();
        EXPECT_EQ(page.spinBox()->minimum(), 1);
        EXPECT_EQ(page.spinBox()->maximum(), 64);
        EXPECT_EQ(page.spinBox()->value(), 2);
        EXPECT_FALSE(helper.finishButton()->isEnabled()) << "its own address";
        page.spinBox()->setValue(5);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_EQ(page.messageLabel()->text(),
                  "A ballast is already at the new address. The addresses of the two ballasts will be swapped.");
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(current(helper), Helper::BallastsPage);
        ASSERT_TRUE(waitUntil([&] { return bus.gear[0].shortAddress == 4 && bus.gear[1].shortAddress == 1; }));
    });
}

TEST_F(DaliDiscoveryInProgram, ABeaconClickTogglesHighlightingWithoutOpeningTheReaddressPage)
{
    addGear({2});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 1);
        ChannelHighlightBuffer& buffer = helper.engine().device().highlightBuffer();
        ASSERT_TRUE(helper.engine().device().highlighter().isActive());
        // Highlighting lights the site's ballasts even without live output:
        // the page says so where the user switches it on.
        EXPECT_TRUE(helper.engine().highlightAllAction()->toolTip().contains(QStringLiteral("at the site")));
        QListView& view = *helper.ballastsPage()->view();
        const QPoint at = beaconOf(view, view.model()->index(0, 0));
        ASSERT_FALSE(at.isNull()) << "the card has no beacon";
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        const bool hit = buffer.isChannelSet(2);
        ASSERT_TRUE(hit);
        EXPECT_EQ(current(helper), Helper::BallastsPage);
        EXPECT_TRUE(helper.engine().highlightAllAction()->isChecked());
        clickBallast(helper, 2);
        EXPECT_EQ(current(helper), Helper::AddressPage) << "the next plain click opens it";
    });
}

TEST_F(DaliDiscoveryInProgram, ALoggedOutControllerAsksForTheLogInAtDiscover)
{
    addGear({1});
    connectUnit(false);
    runHelper([&](Helper& helper) {
        // Ready but for the log-in: Discover is offered, and asks for it.
        EXPECT_EQ(helper.startPage()->header()->subtitleLabel()->text(),
                  QStringLiteral("Press Discover and log in to %1 to start.")
                      .arg(helper.engine().nodeWatcher().displayName()));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_EQ(current(helper), Helper::LoginPage);
    });
}

TEST_F(DaliDiscoveryInProgram, ASuccessfulLogInGoesStraightOnToTheDiscovery)
{
    addGear({1});
    connectUnit(false);
    runHelper([&](Helper& helper) {
        helper.startPage()->nextHandler()();
        ASSERT_EQ(current(helper), Helper::LoginPage);
        NodeLoginPage& login = *helper.loginPage();
        EXPECT_EQ(login.header()->subtitleLabel()->text(), "You must log in to perform discovery.");
        QLineEdit* name = login.loginWidget()->usernameField();
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("admin"));
        QLineEdit* secret = login.loginWidget()->passwordField()->lineEdit();
        secret->setFocus();
        QTest::keyClicks(secret, QStringLiteral("secret"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QList<HelperPageId> shown;
        QObject::connect(&helper, &HelperWidget::pageChanged, &helper, [&](HelperPageId id) { shown << id; });
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return shown.contains(Helper::DiscoverPage); }))
            << logins << " log-in(s), result " << login.result() << ": "
            << login.loginWidget()->message().toStdString();
        EXPECT_EQ(logins, 1);
        ASSERT_TRUE(waitUntil([&] { return shown.size() > 2 && current(helper) == Helper::BallastsPage; }, 20000));
        // The ballasts page lies under the progress, then shows its result.
        EXPECT_EQ(shown, (QList<HelperPageId>{Helper::BallastsPage, Helper::DiscoverPage, Helper::BallastsPage}));
        EXPECT_EQ(helper.engine().ballastModel()->rowCount(), 1);
    });
}

TEST_F(DaliDiscoveryInProgram, CancellingTheDiscoveryReturnsWithWhatWasFound)
{
    addGear({1, 2, 9});
    connectUnit();
    runHelper([&](Helper& helper) {
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }));
        DaliBallastModel& model = *helper.engine().ballastModel();
        // Once the ballasts at 1 and 2 are found the bus falls silent, so the
        // find waits at address 3 (its time-out is seconds away) until Back
        // is pressed.
        bool pressed = false;
        const auto connection = QObject::connect(&model, &DaliBallastModel::ballastsChanged, &helper, [&] {
            if (deafToDali || model.addressedSet().count() < 2)
                return;
            deafToDali = true;
            QTimer::singleShot(0, &helper, [&] {
                EXPECT_EQ(current(helper), Helper::DiscoverPage);
                EXPECT_TRUE(helper.backButton()->isVisible() && helper.backButton()->isEnabled());
                pressed = true;
                QTest::mouseClick(helper.backButton(), Qt::LeftButton);
            });
        });
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return pressed && current(helper) == Helper::BallastsPage; }, 10000));
        QObject::disconnect(connection);
        EXPECT_TRUE(waitUntil([&] { return engine->daliController().operation() == DaliController::Idle; }));
        EXPECT_EQ(current(helper), Helper::BallastsPage);
        EXPECT_EQ(model.rowCount(), 2);
        EXPECT_TRUE(model.addressedSet().test(1) && model.addressedSet().test(2));
        EXPECT_FALSE(model.addressedSet().test(9)) << "the find stopped before it";
        EXPECT_EQ(helper.ballastsPage()->header()->subtitleLabel()->text(), "Click a ballast to change its address.");
        EXPECT_TRUE(helper.nextButton()->isEnabled()) << "what was found can be patched";
    });
}

TEST_F(DaliDiscoveryInProgram, ACloudOnlyControllerSaysOfflineOnTheCardButtons)
{
    CloudNodeRecord record;
    record.siteId = QStringLiteral("site");
    record.deviceId = QStringLiteral("device");
    record.linkState = 3;
    engine->services().nodeController().addCloudNode(unit, 0, ControllerFirmware, 0, record);
    runHelper([&](Helper& helper) {
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        EXPECT_EQ(helper.startPage()->header()->subtitleLabel()->text(), "DALI discovery is not supported via cloud.");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(helper.ballastsPage()->button(i)->card.subtitle, "K1234 is offline") << i;
    });
}

TEST_F(DaliDiscoveryInProgram, ADirectlyConnectedControllerDescribesTheCardButtons)
{
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 0);
        const QStringList texts{"Assign addresses to ballasts without one", "Assign new addresses to all ballasts",
                                "Restart discovery"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(helper.ballastsPage()->button(i)->card.subtitle, texts[i]) << i;
    });
}

// Started on what it cannot discover, the helper says so and does not open.
TEST_F(DaliDiscoveryInProgram, TheHelperRefusesAUniverseThatIsNotDaliAndAProjectWithoutController0)
{
    std::int32_t dmx = -1;
    auto each = Archive::ObjectIterator<Universe>::begin(open->db());
    while (each.next())
        if (each->getAddress().getProtocol() != OutputProtocol::Dali)
            dmx = std::int32_t(each.getObjectId());
    struct Case
    {
        std::int32_t universe;
        bool withoutController;
        const char* notice;
    };
    std::vector<Case> cases{{-1, false, "There is no DALI universe to discover."},
                            {999999, false, "There is no DALI universe to discover."}};
    if (dmx >= 0)
        cases.push_back({dmx, false, "There is no DALI universe to discover."});
    cases.push_back({universe, true, "There is no Kivorra Control in this project."});
    for (const Case& c : cases) {
        if (c.withoutController) {
            Archive::EditContext transaction(open->db());
            Archive::removeObject(Controller::_getArrayId(), Archive::findCommittedObject<Controller>(0, open->db()),
                                  open->db());
            transaction.commit();
            QCoreApplication::processEvents();
            ASSERT_FALSE(Archive::findCommittedObject<Controller>(0, open->db()));
        }
        QStringList texts;
        bool helperShown = true;
        QTimer::singleShot(0, [&] {
            helperShown = shownHelper() != nullptr;
            answerNextMessage(QStringLiteral("Close"), &texts);
        });
        int result = -1;
        {
            VeskoServices& services = engine->services();
            Helper helper(c.universe,
                          {{services.undoFramework(), services.commandServices(), services.selectionManager(),
                            services.fixtureLibrary()},
                           services.nodeController(),
                           services.flavour()},
                          engine->daliController(), engine->patchCache());
            result = helper.exec();
        }
        EXPECT_EQ(result, 0) << c.universe;
        EXPECT_FALSE(helperShown) << c.universe;
        EXPECT_TRUE(texts.contains(c.notice)) << c.universe << ": " << texts.join('|').toStdString();
        EXPECT_EQ(shownMessage(), nullptr);
    }
    EXPECT_TRUE(patchedFixtures().empty());
}

TEST_F(DaliDiscoveryInProgram, AClashingRowCannotGetATypeAndAMixedSelectionShowsPartlyChecked)
{
    addGear({1, 4, 6, 6});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AssignTypesPage);
        QListView& list = *helper.assignTypesPage()->ballastList();
        const QModelIndex clash = rowOf(*list.model(), 6);
        EXPECT_EQ(clash.data().toString(), "7: Clash");
        EXPECT_FALSE(list.model()->flags(clash) & Qt::ItemIsEnabled);
        list.selectionModel()->select(rowOf(*list.model(), 1), QItemSelectionModel::Select);
        clickType(helper, plusKey());
        list.selectionModel()->select(rowOf(*list.model(), 4), QItemSelectionModel::Select);
        const QModelIndex plus = typeIndex(*helper.assignTypesPage()->typeTree()->model(), plusKey());
        EXPECT_EQ(plus.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        clickType(helper, plusKey());
        EXPECT_EQ(plus.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        clickType(helper, plusKey());
        EXPECT_EQ(plus.data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "a click never takes a type away";
        EXPECT_EQ(rowOf(*list.model(), 4).data().toString(), "5: Lumo Driver Plus");
    });
}

TEST_F(DaliDiscoveryInProgram, ExistingPatchIsKeptOrClearedAsChosen)
{
    addGear({1, 4});
    connectUnit();
    const auto patchAll = [&](Helper& helper) {
        discover(helper, 2);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        helper.assignTypesPage()->selectAllAction()->trigger();
        clickType(helper, driverKey());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        closeSummary(helper);
    };
    runHelper(patchAll);
    ASSERT_EQ(patchedFixtures().size(), 2u);
    const auto chooseAndCommit = [&](int option, const QString& button, QStringList& texts) {
        runHelper([&](Helper& helper) {
            discover(helper, 2);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
            helper.patchOverwritePage()
                ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::Option(option)))
                ->click();
            ASSERT_EQ(current(helper), Helper::AssignTypesPage);
            answerNextMessage(button, &texts);
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            // Clearing the patch commits, and the summary says so.
            if (button == QStringLiteral("Clear patch"))
                closeSummary(helper);
            EXPECT_FALSE(helper.isVisible());
        });
    };
    QStringList keep;
    chooseAndCommit(1, "Continue", keep);
    EXPECT_TRUE(keep.contains("No discovered ballasts were assigned a type. No change will be made to the patch."));
    EXPECT_EQ(patchedFixtures().size(), 2u);
    QStringList discard;
    chooseAndCommit(0, "Clear patch", discard);
    EXPECT_TRUE(discard.contains("No discovered ballasts were assigned a type. This will clear the DALI patch."));
    EXPECT_TRUE(patchedFixtures().empty());
}

// A ballast found again but given another type: its old fixture leaves the
// patch and a new one of that type takes its place, said once.
TEST_F(DaliDiscoveryInProgram, ABallastGivenAnotherTypeIsToldOnceAsPatchedAnew)
{
    addGear({0, 1});
    connectUnit();
    const auto assign = [&](Helper& helper, const FixtureModelKey& key, int address) {
        ASSERT_EQ(current(helper), Helper::AssignTypesPage);
        AssignDaliBallastTypesPage& types = *helper.assignTypesPage();
        if (address < 0) {
            types.selectAllAction()->trigger();
        } else {
            QListView& list = *types.ballastList();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualRect(rowOf(*list.model(), address)).center());
        }
        clickType(helper, key);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
    runHelper([&](Helper& helper) {
        discover(helper, 2);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        assign(helper, driverKey(), -1);
        closeSummary(helper);
    });
    const std::map<int, std::int32_t> before = fixtureAt();
    ASSERT_EQ(before.size(), 2u);
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, 2);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        assign(helper, plusKey(), 1);
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        summary = helper.summaryPage()->summaryLabel()->text();
        closeSummary(helper);
    });
    const std::map<int, std::int32_t> after = fixtureAt();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_NE(after.at(1), before.at(1));
    const auto number = [&](std::int32_t fixture) {
        const auto record = Archive::findCommittedObject<Fixture>(std::uint32_t(fixture), open->db());
        return record ? record->getUserNumber() : 0;
    };
    EXPECT_TRUE(summary.contains(QStringLiteral("Patched anew with the type given, a new fixture in the old one's "
                                                "place: fixture 2 at 2 became fixture %1.")
                                     .arg(number(after.at(1)))))
        << summary.toStdString();
    EXPECT_EQ(summary.count(QStringLiteral(" at 2")), 1) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Added"))) << summary.toStdString();
}

class DaliDiscoveryWithOneType : public DaliDiscoveryInProgram
{
protected:
    int typeCount() const override { return 1; }
};

TEST_F(DaliDiscoveryWithOneType, TheSingleTypePagePatchesEveryCleanBallastAndCloses)
{
    addGear({1, 4, 6, 6});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    });
    const auto patched = patchedFixtures();
    std::set<std::uint16_t> addresses;
    for (const auto& [fixture, address] : patched)
        addresses.insert(address);
    EXPECT_EQ(addresses, (std::set<std::uint16_t>{1, 4})) << "the clash at 6 stays unpatched";
}

// Only a clash was found: the single type has nothing to patch, and the
// refused commit keeps the helper open and says so.
// A floor patched once; then one ballast readdressed on site, outside the
// program. Discovering it again names the move, and Patch with the patch
// kept moves that ballast's fixture to its new address: the three fixtures
// stay the same three, none made anew.
TEST_F(DaliDiscoveryWithOneType, ABallastMovedSinceTheLastDiscoveryTakesItsFixtureAlong)
{
    addGear({0, 1, 2});
    connectUnit();
    const auto patchEvery = [&](Helper& helper) {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        if (current(helper) == Helper::PatchOverwritePage)
            helper.patchOverwritePage()
                ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
                ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    };
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        patchEvery(helper);
    });
    const auto before = patchedFixtures();
    ASSERT_EQ(before.size(), 3u);
    bus.gear[1].shortAddress = 9;
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        const QString text = helper.ballastsPage()->resultLabel()->text();
        EXPECT_TRUE(text.contains(QStringLiteral("1 ballast(s) found at another short address than their fixture is "
                                                 "patched at: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" from 2 to 10."))) << text.toStdString();
        // Close says that the patch does not follow yet; Cancel stays.
        QStringList closing;
        answerNextMessage(QStringLiteral("Cancel"), &closing);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_TRUE(closing.contains("The patch does not follow the moved ballasts yet."))
            << closing.join('|').toStdString();
        ASSERT_TRUE(helper.isVisible());
        EXPECT_EQ(current(helper), Helper::BallastsPage);
        patchEvery(helper);
    });
    std::map<std::int32_t, std::uint16_t> expected = before;
    for (auto& [fixture, address] : expected)
        if (address == 1)
            address = 9;
    EXPECT_EQ(patchedFixtures(), expected);
    int fixtures = 0;
    auto each = Archive::ObjectIterator<Fixture>::begin(open->db());
    while (each.next())
        ++fixtures;
    EXPECT_EQ(fixtures, 3);
}

// The same moved ballast: Escape on the ballasts page (the keyboard's
// cancel; the page shows no Cancel button) and the window's close ask as
// Close does, each from the page as it stands; answered Cancel the helper
// stays, answered "Close anyway" it closes with the patch as it was.
TEST_F(DaliDiscoveryWithOneType, EscapeAndTheWindowsCloseWithAMovedBallastAskAsCloseDoes)
{
    addGear({0, 1, 2});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    });
    const auto before = patchedFixtures();
    ASSERT_EQ(before.size(), 3u);
    bus.gear[1].shortAddress = 9;
    const QStringList question{QStringLiteral("The patch does not follow the moved ballasts yet.")};
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        if (HasFatalFailure())
            return;
        // Close, Escape and the window's close are the page's ways out: it
        // shows no Cancel button that could close without the question.
        EXPECT_FALSE(helper.cancelButton()->isVisible());
        EXPECT_TRUE(helper.finishButton()->isVisible());
        {
            AppTest::ScopedAnswer stay(QStringLiteral("Cancel"));
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && helper.isAncestorOf(focused) ? focused : &helper, Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return !stay.asked.isEmpty(); })) << "Escape asked nothing";
            EXPECT_EQ(stay.asked, question);
            EXPECT_TRUE(helper.isVisible());
            EXPECT_EQ(current(helper), Helper::BallastsPage);
        }
        QWidget* window = helper.window();
        {
            AppTest::ScopedAnswer stay(QStringLiteral("Cancel"));
            window->close();
            ASSERT_TRUE(waitUntil([&] { return !stay.asked.isEmpty(); })) << "the window's close asked nothing";
            EXPECT_EQ(stay.asked, question);
            QCoreApplication::processEvents();
            EXPECT_TRUE(helper.isVisible());
            EXPECT_EQ(current(helper), Helper::BallastsPage);
        }
        AppTest::ScopedAnswer close(QStringLiteral("Close anyway"));
        window->close();
        ASSERT_TRUE(waitUntil([&] { return !helper.isVisible(); })) << "Close anyway left the helper open";
        EXPECT_EQ(close.asked, question);
    });
    EXPECT_EQ(patchedFixtures(), before) << "the fixtures stay at the addresses they were patched at";
}

TEST_F(DaliDiscoveryWithOneType, ARefusedSingleTypeCommitKeepsTheHelperOpen)
{
    addGear({6, 6});
    connectUnit();
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->count();
    runHelper([&](Helper& helper) {
        discover(helper, 1);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        QStringList texts;
        answerNextMessage(QStringLiteral("Close"), &texts);
        helper.autoAssignPage()->itemWidget(true)->click();
        EXPECT_TRUE(texts.contains("The ballasts were not patched.")) << texts.join('|').toStdString();
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(current(helper), Helper::AutoAssignPage);
    });
    EXPECT_TRUE(patchedFixtures().empty());
    EXPECT_EQ(stack->count(), before);
}

// The installer's DALI road against the controller played as a process of
// its own, as a walk meets it: the program's shipped library, the project's
// controller reached at its direct address, its commissioned ballasts found
// by Discover, its new one numbered by "Address ballasts", one lit from its
// card (the controller prints the DALI output it receives), and all of them
// patched with the shipped ballast type in one step.
class DaliRoadOnThePlayedController : public DaliDiscoveryInProgram
{
protected:
    bool usesShippedLibrary() const override { return true; }

    void SetUp() override
    {
        DaliDiscoveryInProgram::SetUp();
        if (HasFatalFailure())
            return;
        // Its discovery answers on a port of its own: the direct address alone reaches it.
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                                 QStringList{playedArgument(PlayedOption::Serial), QStringLiteral("K1234"),
                                             playedArgument(PlayedOption::Open), playedArgument(PlayedOption::DiscoveryPort),
                                             QStringLiteral("0")}
                                     + playedArguments()))
            << played.error.toStdString();
        const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
        ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address)));
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, PlayedAnswerMs))
            << played.output.toStdString();
    }

    // More of the played controller's options.
    virtual QStringList playedArguments() const { return {}; }

    // The new ballast has no address yet: the page offers to number it, and
    // "Address ballasts" gives it the next one.
    void addressTheNewBallast(Helper& helper)
    {
        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        ASSERT_TRUE(address->isVisible() && address->isEnabled());
        answerNextMessage(QStringLiteral("Address ballasts"));
        QTest::mouseClick(address, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && helper.engine().ballastModel()->rowCount() == 5; },
            PlayedAnswerMs))
            << played.output.toStdString();
        // The controller's own account of the addressing comes by its output, apart from the answers.
        EXPECT_TRUE(
            waitUntil([&] { return played.saw("DALI ballasts' short addresses: 0, 1, 2, 3, 4"); }, PlayedAnswerMs))
            << played.output.toStdString();
    }

    static constexpr int PlayedAnswerMs = TestSupport::PeerAnswerTimeoutMs;
    StartedPlayedController played;
};

TEST_F(DaliRoadOnThePlayedController, ItsBallastsAreFoundAddressedLitAndPatchedWithTheShippedType)
{
    runHelper([&](Helper& helper) {
        discover(helper, 4);
        addressTheNewBallast(helper);
        if (HasFatalFailure())
            return;

        QListView& view = *helper.ballastsPage()->view();
        const QPoint beacon = beaconOf(view, rowOf(*view.model(), 2));
        ASSERT_FALSE(beacon.isNull()) << "the card has no beacon";
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, beacon);
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("DALI output to address 3: level 254"); },
                              PlayedAnswerMs))
            << played.output.toStdString();

        // The shipped library's one DALI type: offered for every ballast at once.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        EXPECT_EQ(helper.autoAssignPage()->itemWidget(true)->text().section('\n', 0, 0),
                  "Assign DALI Ballast to all discovered ballasts");
        helper.autoAssignPage()->itemWidget(true)->click();
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    });
    std::set<std::uint16_t> addresses;
    for (const auto& [fixture, address] : patchedFixtures()) {
        addresses.insert(address);
        const auto patched = Archive::findCommittedObject<Fixture>(std::uint32_t(fixture), open->db());
        ASSERT_TRUE(patched);
        const auto model = Archive::findCommittedObject<FixtureModel>(patched->getModelId(), open->db());
        ASSERT_TRUE(model);
        EXPECT_EQ(model->getSpec().name, "DALI Ballast");
    }
    EXPECT_EQ(addresses, (std::set<std::uint16_t>{0, 1, 2, 3, 4}));
}

// The controller gone in the middle of Discover (its process killed once the
// first addresses were asked): the find ends at once instead of asking every
// address into the void, the helper is back on its ballasts with those found,
// and its page says the controller cannot be reached.
TEST_F(DaliRoadOnThePlayedController, AControllerLostDuringDiscoverEndsTheFindWithWhatWasFound)
{
    runHelper([&](Helper& helper) {
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }));
        bool killed = false;
        const auto connection = QObject::connect(&engine->daliController(), &DaliController::progress, &helper,
                                                 [&](int progress, int) {
                                                     // Addresses 0 and 1 asked in full.
                                                     if (!killed && progress >= 6) {
                                                         killed = true;
                                                         played.process.kill();
                                                     }
                                                 });
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // Far less than the 64 two-second waits of a find into the void.
        ASSERT_TRUE(waitUntil([&] { return killed && current(helper) == Helper::BallastsPage; }, 30000));
        QObject::disconnect(connection);
        EXPECT_TRUE(waitUntil([&] { return engine->daliController().operation() == DaliController::Idle; }));
        EXPECT_GE(helper.engine().ballastModel()->rowCount(), 2);
        EXPECT_LE(helper.engine().ballastModel()->rowCount(), 4);
        const auto subtitle = [&] { return helper.ballastsPage()->header()->subtitleLabel()->text(); };
        EXPECT_TRUE(waitUntil(
            [&] { return subtitle().endsWith(QStringLiteral(" cannot be reached. The ballasts found before are shown.")); }))
            << subtitle().toStdString();
    });
}

// The played controller misbehaving on its DALI bus or its session.
class DaliRoadWithTwoBallastsAtOneAddress : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DaliSharedAddress), QStringLiteral("3"), playedArgument(PlayedOption::NewDaliBallasts),
                QStringLiteral("0")};
    }
};

class DaliRoadAnsweringTwice : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override { return {playedArgument(PlayedOption::DaliAnswerTwice)}; }
};

class DaliRoadDroppingTheSession : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DropAt), QStringLiteral("dali-discovery")};
    }
};

// A short address held by two ballasts of different makes: their answers
// collide, the card says so in words, and only the others are patched.
TEST_F(DaliRoadWithTwoBallastsAtOneAddress, TheCardSaysTheClashAndTheOthersArePatched)
{
    runHelper([&](Helper& helper) {
        discover(helper, 4);
        DaliBallastModel& model = *helper.engine().ballastModel();
        ASSERT_TRUE(model.clashSet().test(2)) << played.output.toStdString();
        EXPECT_EQ(model.clashSet().count(), 1u);
        QListView& view = *helper.ballastsPage()->view();
        const std::optional<CardStyle> clashing = drawnCard(view, rowOf(*view.model(), 2));
        const std::optional<CardStyle> clean = drawnCard(view, rowOf(*view.model(), 1));
        ASSERT_TRUE(clashing && clean);
        EXPECT_EQ(clashing->subtitle, "Clash");
        EXPECT_EQ(rowOf(*view.model(), 2).data(Qt::ToolTipRole).toString(),
                  "More than one ballast answers at this address. Click it to resolve the clash.");
        EXPECT_EQ(clean->subtitle, "New");
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    });
    std::set<std::uint16_t> addresses;
    for (const auto& [fixture, address] : patchedFixtures())
        addresses.insert(address);
    EXPECT_EQ(addresses, (std::set<std::uint16_t>{0, 1, 3}));
}

// Every answer of the bus arrives twice: the second copy is stray and
// changes nothing; the ballasts are found and numbered as without it.
TEST_F(DaliRoadAnsweringTwice, TheBallastsAreFoundAndAddressedOnceEach)
{
    runHelper([&](Helper& helper) {
        discover(helper, 4);
        EXPECT_TRUE(helper.engine().ballastModel()->clashSet().none());
        addressTheNewBallast(helper);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(helper.engine().ballastModel()->clashSet().none());
    });
}

// The session dropped by the controller in the middle of Discover: the page
// says the controller cannot be reached, shows what was found, and the
// project's patch is untouched.
TEST_F(DaliRoadDroppingTheSession, TheFindEndsWithWordsAndThePatchIsKept)
{
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->index();
    runHelper([&](Helper& helper) {
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("session dropped during a DALI discovery"); },
                              PlayedAnswerMs))
            << played.output.toStdString();
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage; }, 30000));
        EXPECT_TRUE(waitUntil([&] { return engine->daliController().operation() == DaliController::Idle; }));
        EXPECT_LE(helper.engine().ballastModel()->rowCount(), 4);
        const auto subtitle = [&] { return helper.ballastsPage()->header()->subtitleLabel()->text(); };
        EXPECT_TRUE(waitUntil([&] { return subtitle().contains(QStringLiteral(" cannot be reached.")); }))
            << subtitle().toStdString();
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(stack->index(), before);
    EXPECT_TRUE(patchedFixtures().empty());
}

// A floor commissioned before, with more new ballasts than the bus has short
// addresses left: discovery counts both kinds, and "Address ballasts" says
// which ballast got which address and which got none, and why.
class DaliRoadWithAnAlmostFullBus : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DaliBallasts), QStringLiteral("60"), playedArgument(PlayedOption::NewDaliBallasts),
                QStringLiteral("8")};
    }
};

TEST_F(DaliRoadWithAnAlmostFullBus, DiscoveryCountsTheNewBallastsAndAddressingSaysWhichGotNone)
{
    runHelper([&](Helper& helper) {
        const QString notice = helper.startPage()->lightsNotice()->text();
        EXPECT_TRUE(notice.contains(QStringLiteral("the levels the bus shows stay as they are"))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("The level a ballast had before it was highlighted is not read from "
                                                   "it and is not restored")))
            << notice.toStdString();
        discover(helper, 60);
        if (HasFatalFailure())
            return;
        QLabel& result = *helper.ballastsPage()->resultLabel();
        EXPECT_TRUE(result.isVisible());
        EXPECT_EQ(result.text(), "60 ballast(s) answer at a short address of their own. 8 ballast(s) answer without a "
                                 "short address. A DALI bus holds 64 short addresses and 4 are free: Address "
                                 "ballasts gives them out, the others must go on another bus. Patch leaves the 8 "
                                 "ballast(s) without a short address unpatched: a fixture is patched at a short "
                                 "address.");
        // Nothing was highlighted: the bus was not switched off at any point.
        EXPECT_FALSE(played.output.contains("DALI output to all ballasts")) << played.output.toStdString();

        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        answerNextMessage(QStringLiteral("Address ballasts"));
        QTest::mouseClick(address, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && helper.engine().ballastModel()->rowCount() == 64; },
            PlayedAnswerMs))
            << played.output.toStdString();
        const QString text = result.text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("4 ballast(s) got a short address: 61 to ballast 0x"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(", 64 to ballast 0x"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("4 ballast(s) got none: 0x"))) << text.toStdString();
        // The four left without one are counted as left, not the eight
        // there were before.
        EXPECT_TRUE(text.endsWith(QStringLiteral("A DALI bus holds 64 short addresses and all are in use: these "
                                                 "ballasts must go on another bus. Patch leaves the 4 ballast(s) "
                                                 "without a short address unpatched: a fixture is patched at a short "
                                                 "address.")))
            << text.toStdString();
        // Four keep no short address on the bus itself.
        EXPECT_TRUE(played.output.contains(", 63, none, none, none, none\n"))
            << played.output.toStdString();
        // Patched, the summary says which were left and why.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        const QString summary = helper.summaryPage()->summaryLabel()->text();
        EXPECT_TRUE(summary.endsWith(QStringLiteral("Not patched: 4 ballast(s) answer without a short address, and a "
                                                    "fixture is patched at one. All 64 short addresses of this bus "
                                                    "are in use: they must go on another bus.")))
            << summary.toStdString();
        closeSummary(helper);
    });
    EXPECT_EQ(patchedFixtures().size(), 64u);
}

// Two buses of one controller, 128 ballasts: its own bus and the first port
// of the DALI unit joined to it, chosen on the start page and discovered in
// turn, each with 64 short addresses of its own.
class DaliRoadOnTwoBuses : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DaliBus), QStringLiteral("own:64:0"), playedArgument(PlayedOption::DaliBus),
                QStringLiteral("port1:64:2")};
    }
};

TEST_F(DaliRoadOnTwoBuses, EachBusIsOfferedAndDiscoveredWithItsOwn64Addresses)
{
    ASSERT_TRUE(engine->services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine->services().commandServices())));
    runHelper([&](Helper& helper) {
        QComboBox& buses = *helper.startPage()->busChooser();
        ASSERT_TRUE(buses.isVisible());
        ASSERT_EQ(buses.count(), 5);
        discover(helper, 64);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(helper.ballastsPage()->resultLabel()->text(),
                  "64 ballast(s) answer at a short address of their own. No ballast answers without a short address.");
        DaliBallastModel* first = helper.engine().ballastModel();
        // Back to the start page, the unit's first port, Discover again.
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::StartPage);
        buses.setFocus();
        QTest::keyClick(&buses, Qt::Key_Down);
        ASSERT_EQ(buses.currentIndex(), 1);
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }))
            << helper.startPage()->header()->subtitleLabel()->text().toStdString();
        discover(helper, 64);
        if (HasFatalFailure())
            return;
        EXPECT_NE(helper.engine().ballastModel(), first);
        EXPECT_EQ(first->rowCount() + helper.engine().ballastModel()->rowCount(), 128);
        EXPECT_EQ(helper.ballastsPage()->resultLabel()->text(),
                  "64 ballast(s) answer at a short address of their own. 2 ballast(s) answer without a short address. "
                  "A DALI bus holds 64 short addresses and all are in use: they must go on another bus. Patch leaves "
                  "the 2 ballast(s) without a short address unpatched: a fixture is patched at a short address.");
        EXPECT_NE(helper.engine().universeId(), std::uint32_t(universe));
    });
}

// A unit's port has one name wherever it is shown: the patch page names it
// over the patch and in its row's tip (the row itself says the port, under
// the unit), the bus chooser offers it by that name and the discovery's
// heading names it, not the unit alone.
TEST_F(DaliRoadOnTwoBuses, AUnitsPortHasOneNameInThePatchTheBusChooserAndTheHeading)
{
    ASSERT_TRUE(engine->services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine->services().commandServices())));
    const std::vector<DaliBus> buses = DaliBusList::ofUniverse(std::uint32_t(universe));
    ASSERT_EQ(buses.size(), 5u);
    const QString name = QStringLiteral("Remote DALI 1 Port 1");
    engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
    engine->services().selectionManager().selectUniverse(buses[1].universeId, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    EXPECT_EQ(page().findChild<ElidedLabel*>(QStringLiteral("patchUniverseLabel"))->text(), name);
    const QAbstractItemModel& rows = *page().universeList()->model();
    QModelIndex row;
    for (int each = 0; each < rows.rowCount(); ++each)
        if (rows.index(each, 0).data(PatchUniverseListView::UniverseIdRole).toUInt() == buses[1].universeId)
            row = rows.index(each, 0);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), QStringLiteral("Port 1"));
    EXPECT_TRUE(row.data(Qt::ToolTipRole).toString().contains(name))
        << row.data(Qt::ToolTipRole).toString().toStdString();

    runHelper([&](Helper& helper) {
        QComboBox& chooser = *helper.startPage()->busChooser();
        ASSERT_EQ(chooser.count(), 5);
        EXPECT_EQ(chooser.itemText(1), name);
        EXPECT_EQ(chooser.itemText(4), QStringLiteral("Remote DALI 1 Port 4"));
        chooser.setFocus();
        QTest::keyClick(&chooser, Qt::Key_Down);
        ASSERT_EQ(chooser.currentIndex(), 1);
        discover(helper, 64);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(helper.ballastsPage()->header()->titleLabel()->text(),
                  QStringLiteral("Ballasts discovered on ") + name);
    });
}

// The controller's own bus has one name too, beside a unit's: "Local DALI"
// over the patch, in its row's tip and in the bus chooser (which had called
// it "The controller's own DALI bus"); without a unit it is "DALI".
TEST_F(DaliRoadOnTwoBuses, TheControllersOwnBusHasOneNameInThePatchTheBusChooserAndTheHeading)
{
    const auto shownNames = [&](const QString& name) {
        const std::vector<DaliBus> buses = DaliBusList::ofUniverse(std::uint32_t(universe));
        ASSERT_FALSE(buses.empty());
        EXPECT_EQ(buses[0].universeId, std::uint32_t(universe));
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
        engine->services().selectionManager().selectUniverse(buses[0].universeId, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
        EXPECT_EQ(page().findChild<ElidedLabel*>(QStringLiteral("patchUniverseLabel"))->text(), name);
        const QAbstractItemModel& rows = *page().universeList()->model();
        for (int each = 0; each < rows.rowCount(); ++each)
            if (rows.index(each, 0).data(PatchUniverseListView::UniverseIdRole).toUInt() == buses[0].universeId)
                EXPECT_TRUE(rows.index(each, 0).data(Qt::ToolTipRole).toString().contains(name))
                    << rows.index(each, 0).data(Qt::ToolTipRole).toString().toStdString();
        runHelper([&](Helper& helper) {
            QComboBox& chooser = *helper.startPage()->busChooser();
            if (chooser.count() > 0)
                EXPECT_EQ(chooser.itemText(0), name);
        });
    };
    {
        SCOPED_TRACE("alone");
        shownNames(QStringLiteral("DALI"));
    }
    ASSERT_TRUE(engine->services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine->services().commandServices())));
    {
        SCOPED_TRACE("beside a unit");
        shownNames(QStringLiteral("Local DALI"));
    }
}

// Both buses discovered and patched, 128 ballasts: the patch page's header
// counts their short addresses apart from the controller's DMX channels, for
// the bus shown and over the controller's buses with patch; an undo of the
// second patch counts again.
TEST_F(DaliRoadOnTwoBuses, TheHeaderCountsDaliAddressesApartFromDmxChannels)
{
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&translator);
    const struct Removed
    {
        QTranslator& translator;
        ~Removed() { QCoreApplication::removeTranslator(&translator); }
    } removed{translator};
    ASSERT_TRUE(engine->services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine->services().commandServices())));
    const auto discoverAndPatch = [&](int bus) {
        runHelper([&](Helper& helper) {
            QComboBox& chooser = *helper.startPage()->busChooser();
            chooser.setFocus();
            for (int step = 0; step < bus; ++step)
                QTest::keyClick(&chooser, Qt::Key_Down);
            ASSERT_EQ(chooser.currentIndex(), bus);
            discover(helper, 64);
            if (HasFatalFailure())
                return;
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
            closeSummary(helper);
            EXPECT_FALSE(helper.isVisible());
        });
    };
    discoverAndPatch(0);
    ASSERT_FALSE(HasFatalFailure());
    discoverAndPatch(1);
    ASSERT_FALSE(HasFatalFailure());
    showUniverse();
    const auto* label = page().findChild<QLabel*>(QStringLiteral("patchUsageLabel"));
    ASSERT_NE(label, nullptr);
    const auto reads = [label](const QString& start, const QString& end) {
        return waitUntil([&] { return label->text().startsWith(start) && label->text().endsWith(end); });
    };
    const QString shown = PatchUsageWidget::busText(64, 64);
    EXPECT_EQ(shown, QStringLiteral("64 of 64 addresses on this bus"));
    EXPECT_TRUE(reads(PatchUsageWidget::headerText(shown, PatchUsageWidget::usageText(0, 512)),
                      QStringLiteral(" · DALI: 128 of 128 addresses on 2 buses")))
        << label->text().toStdString();

    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_TRUE(reads(shown, QStringLiteral(" · DALI: 64 of 64 addresses on 1 bus"))) << label->text().toStdString();
}

// The ballasts of a full bus found, with the result above them: in the window
// the program opens with (1024 x 768) the list shows at least ten whole
// ballast rows, the result scrolling in its own bounded area and the cards
// kept small; in a larger window more.
TEST_F(DaliRoadOnTwoBuses, TheBallastListKeepsRoomForItsRowsAtEachWindowSize)
{
    const auto wholeRows = [](const QListView& view) {
        int rows = 0;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            if (view.viewport()->rect().contains(view.visualRect(view.model()->index(row, 0))))
                ++rows;
        return rows;
    };
    engine->gui().resize(1024, 768);
    QCoreApplication::processEvents();
    int small = 0;
    runHelper([&](Helper& helper) {
        discover(helper, 64);
        if (HasFatalFailure())
            return;
        DiscoveredDaliBallastsPage& shown = *helper.ballastsPage();
        ASSERT_TRUE(shown.resultLabel()->isVisible());
        QCoreApplication::processEvents();
        small = wholeRows(*shown.view());
        EXPECT_GE(small, 10) << "at 1024 x 768";
        // The result scrolls in an area of its own, whole on the page.
        const QScrollArea& area = *shown.resultArea();
        EXPECT_TRUE(shown.rect().contains(QRect(area.mapTo(&shown, QPoint(0, 0)), area.size())));
        // Every card stays whole on the page.
        for (int i = 0; i < 3; ++i) {
            const CardButton& card = *shown.button(i);
            if (!card.defaultAction()->isVisible())
                continue;
            EXPECT_TRUE(card.isVisible());
            EXPECT_TRUE(shown.rect().contains(QRect(card.mapTo(&shown, QPoint(0, 0)), card.size()))) << i;
        }
        engine->gui().resize(1600, 1000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_GT(wholeRows(*shown.view()), small) << "at 1600 x 1000";
    });
    EXPECT_GT(small, 0);
}

// With both buses patched the header says the most it can ("... · DALI: 128
// of 128 addresses on 2 buses"): in a 1024 px window the unit's port reads
// whole over the patch, and so does the count beside it.
TEST_F(DaliRoadOnTwoBuses, ThePatchHeaderReadsTheBusNameWholeAt1024)
{
    ASSERT_TRUE(engine->services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine->services().commandServices())));
    const std::vector<DaliBus> buses = DaliBusList::ofUniverse(std::uint32_t(universe));
    ASSERT_EQ(buses.size(), 5u);
    engine->gui().resize(1024, 768);
    QCoreApplication::processEvents();
    for (int bus = 0; bus < 2; ++bus) {
        runHelper([&](Helper& helper) {
            QComboBox& chooser = *helper.startPage()->busChooser();
            chooser.setFocus();
            for (int step = 0; step < bus; ++step)
                QTest::keyClick(&chooser, Qt::Key_Down);
            ASSERT_EQ(chooser.currentIndex(), bus);
            discover(helper, 64);
            if (HasFatalFailure())
                return;
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
        });
        ASSERT_FALSE(HasFatalFailure());
    }
    engine->services().selectionManager().selectUniverse(buses[1].universeId, SelectionManager::ClearAndSelect);
    auto* usage = page().findChild<QLabel*>(QStringLiteral("patchUsageLabel"));
    ASSERT_NE(usage, nullptr);
    ASSERT_TRUE(waitUntil([&] { return usage->text().contains(QStringLiteral("128 of 128")); }))
        << usage->text().toStdString();
    QCoreApplication::processEvents();
    auto& name = *page().findChild<ElidedLabel*>(QStringLiteral("patchUniverseLabel"));
    ASSERT_TRUE(name.isVisible());
    EXPECT_EQ(name.text(), QStringLiteral("Remote DALI 1 Port 1"));
    EXPECT_FALSE(name.isElided()) << name.elidedText().toStdString();
    EXPECT_EQ(name.elidedText(), name.text());
    EXPECT_LE(QFontMetrics(name.font()).horizontalAdvance(name.text()), name.contentsRect().width());
    // The count beside it: every line of it drawn whole in the label's width.
    ASSERT_TRUE(usage->isVisible());
    for (const QString& line : usage->text().split(QLatin1Char('\n')))
        EXPECT_LE(QFontMetrics(usage->font()).horizontalAdvance(line), usage->contentsRect().width())
            << line.toStdString() << " in " << usage->contentsRect().width();
    // Nothing of the tool bar went behind its extension for the room.
    QToolBar& bar = *page().rightToolBar();
    EXPECT_TRUE(bar.widgetForAction(page().discoverAction())->isVisible());
    EXPECT_TRUE(bar.widgetForAction(page().view()->unpatchAction())->isVisible());
}

// The DALI unit placed in the project has no node of its own on the network:
// the controller's status reports it joined to its bus, and the unit's page
// says it is reached through the controller (online, where the project
// expects it) instead of that none is online.
TEST_F(DaliRoadOnTwoBuses, TheUnitsPageSaysItIsConnectedToTheController)
{
    auto* create = new CreateRemoteDeviceCommand(115, engine->services().commandServices());
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    const std::uint32_t device = create->newDeviceId();
    ASSERT_NE(device, std::uint32_t(-1));
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().hasAttachedDevice(unit, 115, 1); }, PlayedAnswerMs))
        << played.output.toStdString();
    engine->services().selectionManager().select(RemoteDevice::_getArrayId(), device, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    EXPECT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    const RemoteDevicePropertyWidget& shown = *panel.devices()->remoteDevices();
    EXPECT_TRUE(shown.status()->isVisibleTo(&panel));
    const auto status = [&] { return shown.status()->text(); };
    EXPECT_TRUE(waitUntil([&] {
        return status() == QStringLiteral("QVN M4 1 is connected to Kivorra Control (K1234).");
    })) << status().toStdString();
    EXPECT_EQ(shown.field(RemoteDevicePropertyModel::Known)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(shown.field(RemoteDevicePropertyModel::AddressedCorrectly)->text(), QStringLiteral("Yes"));
    // Its card on the Network page does not call it offline either.
    const NetworkModel& network = engine->networkModel();
    QStringList cards;
    for (int row = 0; row < network.rowCount(); ++row)
        cards << DeviceItemDelegate::deviceText(network.index(row, 0));
    const QString card = cards.filter(QStringLiteral("QVN M4 1")).value(0);
    EXPECT_FALSE(card.isEmpty()) << cards.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(card.contains(QStringLiteral("Offline"))) << card.toStdString();
    engine->services().selectionManager().clearSelection(RemoteDevice::_getArrayId());
}

// The session dropped once a few ballasts were asked: the page says where
// and why discovery stopped and keeps what was found; the patch is untouched.
class DaliRoadDroppingAfterTheFirstBallasts : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DropAt), QStringLiteral("dali-discovery:16")};
    }
};

TEST_F(DaliRoadDroppingAfterTheFirstBallasts, TheResultSaysWhereDiscoveryStoppedAndKeepsWhatWasFound)
{
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->index();
    runHelper([&](Helper& helper) {
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage; }, 30000));
        const auto text = [&] { return helper.ballastsPage()->resultLabel()->text(); };
        // Frames 7 to 15 asked the first three addresses in full.
        ASSERT_TRUE(waitUntil([&] { return text().contains(QStringLiteral("Discovery stopped at short address 4.")); }))
            << text().toStdString() << played.output.toStdString();
        EXPECT_TRUE(text().startsWith(QStringLiteral("3 ballast(s) answer at a short address of their own.")))
            << text().toStdString();
        EXPECT_TRUE(text().endsWith(QStringLiteral("What was found before is kept."))) << text().toStdString();
        EXPECT_EQ(helper.engine().ballastModel()->rowCount(), 3);
    });
    EXPECT_EQ(stack->index(), before);
    EXPECT_TRUE(patchedFixtures().empty());
}

// The answer of the ballast at short address 3 arriving cut short (the
// controller's reply ends before its answer byte): the result says which
// address could not be read, the ballasts read before and after it are
// listed, and Discover asked again reads the whole bus.
class DaliRoadWithAnAnswerCutShort : public DaliRoadOnThePlayedController
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DaliCutShort), QStringLiteral("3"), playedArgument(PlayedOption::NewDaliBallasts),
                QStringLiteral("0")};
    }
};

TEST_F(DaliRoadWithAnAnswerCutShort, TheResultNamesTheAddressNotReadAndKeepsTheOthers)
{
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(played.saw("DALI answer of address 3 sent cut short")) << played.output.toStdString();
        DaliBallastModel& model = *helper.engine().ballastModel();
        for (const int address : {0, 1, 3})
            EXPECT_TRUE(rowOf(model, address).isValid()) << "address " << address + 1;
        EXPECT_FALSE(rowOf(model, 2).isValid());
        EXPECT_EQ(model.state(2), DaliBallastState::Unknown) << "neither found nor free";
        const auto text = [&] { return helper.ballastsPage()->resultLabel()->text(); };
        ASSERT_TRUE(waitUntil([&] { return text().contains(QStringLiteral("cut short")); })) << text().toStdString();
        EXPECT_EQ(text(), "3 ballast(s) answer at a short address of their own. No ballast answers without a short "
                          "address. The answer at short address(es) 3 arrived cut short and was not taken: discover "
                          "again to ask once more.");

        CardButton* again = cardOf(*helper.ballastsPage(), helper.engine().discoverAction());
        ASSERT_NE(again, nullptr);
        QTest::mouseClick(again, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return model.rowCount() == 4 && !text().contains(QStringLiteral("cut short")); },
                              PlayedAnswerMs))
            << text().toStdString() << played.output.toStdString();
        EXPECT_TRUE(text().startsWith(QStringLiteral("4 ballast(s) answer at a short address of their own.")))
            << text().toStdString();
    });
}

// Run on a virtual display by the test below: the discovered ballast cards.
TEST_F(DaliDiscoveryInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_DALI_CARDS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by DaliDiscoveryPicture.TheBallastCardsAreDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    addGear({1, 4, 6, 6});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 3);
        QListView* view = helper.ballastsPage()->view();
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("cards.png")));
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        const QRect area(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        places.write(QStringLiteral("%1 %2 %3 %4\n")
                         .arg(area.x())
                         .arg(area.y())
                         .arg(area.width())
                         .arg(area.height())
                         .toLatin1());
    });
}

TEST(DaliDiscoveryPicture, TheBallastCardsAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_DALI_CARDS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("dali-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_DALI_CARDS_PICTURE"), prefix,
                                            QStringLiteral("DaliDiscoveryInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("cards.png"));
    ASSERT_FALSE(picture.isNull());
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 40);
    // Three cards with icons and texts: many colours, not a blank area.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

// The readdress page's new address, typed as a user types it: after Ctrl+A
// the text, then Commit. What the field shows, the reason it gives at the
// field and the address the ballast is at on the bus afterwards (as the
// page shows addresses, from 1) are checked: a refused text readdresses
// nothing.
class DaliAddressTyping : public DaliDiscoveryInProgram
{
public:
    // The ballast at short address 1 (shown 2), another at 4 (shown 5).
    void newAddress(const std::function<void(AppTest::InputFieldTable::Place&)>& typing)
    {
        // Each typing starts on the bus as it was: a readdress before is undone.
        bus.gear.clear();
        addGear({1, 4});
        runHelper([&](Helper& helper) {
            discover(helper, 2);
            clickBallast(helper, 1);
            ASSERT_EQ(current(helper), Helper::AddressPage);
            QSpinBox* box = helper.addressPage()->spinBox();
            AppTest::InputFieldTable::Place place{box, helper.finishButton(), [box] { return box->text(); }, {}};
            typing(place);
            if (current(helper) != Helper::AddressPage)
                EXPECT_TRUE(waitUntil([&] { return bus.gear[0].shortAddress != 1; }));
            m_afterClose = QString::number(bus.gear[0].shortAddress + 1);
        });
    }

    QString m_afterClose;
};

TEST_F(DaliAddressTyping, TheNewAddressRefusesWithItsReasonAndReaddressesOnlyToAValidOne)
{
    using Row = AppTest::InputFieldTable::Row<DaliAddressTyping>;
    const std::vector<Row> rows = {
        {"Discover DALI Ballasts, readdress",
         "new address (QSpinBox 1..64)",
         &DaliAddressTyping::newAddress,
         // A refused text stays as typed and Commit waits: the ballast keeps
         // its address (not 7, 1 or 3, numbers taken on the way).
         {{"70", "70", "70 is more than 64, the largest this field takes", "2"},
          {"1x", "1x", "\u201cx\u201d cannot be typed here", "2"},
          {"-3", "-3", "-3 is less than 1, the smallest this field takes.", "2"},
          {"10", "10", "", "10"},
          // Commit stays disabled for 0: the reason is at the field at once.
          {"0", "0", "0 is less than 1, the smallest this field takes.", "2"}}},
    };
    connectUnit();
    AppTest::InputFieldTable::checkRows<DaliAddressTyping>(*this, rows, m_afterClose);
}

// Tab and Shift+Tab walked through each page of "Discover DALI Ballasts" on
// the played controller, the page reached as the user reaches it (Discover,
// Next, a click on a ballast's card): every control reached in reading
// order, no trap, the ring the same backwards.
struct DaliPage
{
    const char* name;
    QStringList played;
    std::function<void(Helper&)> reach;
    // The first port of a DALI unit joined to the controller: the start
    // page offers a choice of buses.
    bool daliUnit = false;
    // The ballasts patched by an earlier run: the next asks about that patch.
    bool patchedBefore = false;
    friend void PrintTo(const DaliPage& page, std::ostream* out) { *out << page.name; }
};

class FocusChainOfDaliHelper : public DaliRoadOnThePlayedController, public ::testing::WithParamInterface<DaliPage>
{
public:
    // The rows reach their pages as the other roads do.
    using DaliDiscoveryInProgram::clickBallast;
    using DaliDiscoveryInProgram::discover;

protected:
    QStringList playedArguments() const override { return GetParam().played; }
    void SetUp() override
    {
        DaliRoadOnThePlayedController::SetUp();
        if (!HasFatalFailure())
            veil = std::make_unique<AppTest::WorkspaceVeil>(engine->gui());
    }
    void TearDown() override
    {
        veil.reset();
        DaliRoadOnThePlayedController::TearDown();
    }
    std::unique_ptr<AppTest::WorkspaceVeil> veil;
};

// The ballasts found, then Next: the one type of the shipped library is
// offered for all.
void intoAutoAssign(Helper& helper)
{
    ASSERT_NO_FATAL_FAILURE(FocusChainOfDaliHelper::discover(helper, 4));
    ASSERT_TRUE(helper.nextButton()->isEnabled());
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    ASSERT_EQ(current(helper), Helper::AutoAssignPage);
}

TEST_P(FocusChainOfDaliHelper, TabReachesEveryControlOfThePageAndStaysInTheHelper)
{
    if (GetParam().daliUnit)
        ASSERT_TRUE(engine->services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine->services().commandServices())));
    if (GetParam().patchedBefore) {
        runHelper([&](Helper& helper) {
            ASSERT_NO_FATAL_FAILURE(intoAutoAssign(helper));
            helper.autoAssignPage()->itemWidget(true)->click();
        });
        ASSERT_FALSE(patchedFixtures().empty());
    }
    runHelper([&](Helper& helper) {
        QCoreApplication::processEvents();
        GetParam().reach(helper);
        if (!HasFatalFailure())
            AppTest::HelperFocusRing::walk(helper, [] {
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
            });
        AppTest::HelperFocusRing::close(helper);
    });
}

const QStringList NoNewBallast{playedArgument(PlayedOption::NewDaliBallasts), QStringLiteral("0")};

INSTANTIATE_TEST_SUITE_P(
    EveryPage, FocusChainOfDaliHelper,
    ::testing::Values(DaliPage{"Start", {}, [](Helper& helper) { ASSERT_EQ(current(helper), Helper::StartPage); }},
                      DaliPage{"StartWithBuses",
                               {playedArgument(PlayedOption::DaliBus), QStringLiteral("own:2:0"), playedArgument(PlayedOption::DaliBus),
                                QStringLiteral("port1:2:0")},
                               [](Helper& helper) { ASSERT_TRUE(helper.startPage()->busChooser()->isVisible()); },
                               true},
                      DaliPage{"Ballasts", {}, [](Helper& helper) { FocusChainOfDaliHelper::discover(helper, 4); }},
                      DaliPage{"BallastAddress",
                               {},
                               [](Helper& helper) {
                                   ASSERT_NO_FATAL_FAILURE(FocusChainOfDaliHelper::discover(helper, 4));
                                   FocusChainOfDaliHelper::clickBallast(helper, 1);
                                   ASSERT_EQ(current(helper), Helper::AddressPage);
                               }},
                      DaliPage{"AutoAssign", NoNewBallast, intoAutoAssign},
                      DaliPage{"PatchOverwrite", NoNewBallast,
                               [](Helper& helper) {
                                   ASSERT_NO_FATAL_FAILURE(FocusChainOfDaliHelper::discover(helper, 4));
                                   QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
                                   ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
                               },
                               false, true},
                      DaliPage{"AssignTypes", NoNewBallast,
                               [](Helper& helper) {
                                   ASSERT_NO_FATAL_FAILURE(intoAutoAssign(helper));
                                   helper.autoAssignPage()->itemWidget(false)->click();
                                   ASSERT_EQ(current(helper), Helper::AssignTypesPage);
                               }}),
    [](const ::testing::TestParamInfo<DaliPage>& info) { return std::string(info.param.name); });

// The second pass over a commissioned floor on the played controller: its
// ballasts patched as fixtures and placed in a room by a first pass, then
// discovered again, readdressed and patched again.
class DaliSecondPass : public DaliRoadOnThePlayedController
{
protected:
    static constexpr int ReaddressMs = 120000;

    // Discover, then Patch with the shipped type for every ballast; an
    // existing patch is kept where nothing clean was found.
    static void patchAll(Helper& helper, int rows)
    {
        discover(helper, rows);
        if (!::testing::Test::HasFatalFailure())
            patch(helper);
    }

    // From the ballasts shown, as patchAll.
    static void patch(Helper& helper)
    {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        if (current(helper) == Helper::PatchOverwritePage)
            helper.patchOverwritePage()
                ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
                ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    }




    // The short address of each ballast as the bus holds it now, in the
    // played controller's order of its ballasts (-1 none).
    std::vector<int> busAddresses() const
    {
        const QByteArray marker = "DALI ballasts' short addresses: ";
        const int at = played.output.lastIndexOf(marker);
        if (at < 0)
            return {};
        const int end = played.output.indexOf('\n', at);
        std::vector<int> addresses;
        for (const QByteArray& text : played.output.mid(at + marker.size(), end - at - marker.size()).split(','))
            addresses.push_back(text.trimmed() == "none" ? -1 : text.trimmed().toInt());
        return addresses;
    }

    void readdressAll(Helper& helper, QStringList& question)
    {
        CardButton* readdress = cardOf(*helper.ballastsPage(), helper.engine().readdressAllAction());
        ASSERT_NE(readdress, nullptr);
        answerNextMessage(QStringLiteral("Readdress all"), &question);
        QTest::mouseClick(readdress, Qt::LeftButton);
    }
};

// Sixty-four commissioned ballasts and ten new ones: more gear than a DALI
// bus has short addresses. Readdressing all is refused before anything is
// sent, with the counts in words, and the bus keeps every address.
class DaliSecondPassOnAFullBus : public DaliSecondPass
{
protected:
    QStringList playedArguments() const override { return {playedArgument(PlayedOption::DaliBus), QStringLiteral("own:64:10")}; }
};

TEST_F(DaliSecondPassOnAFullBus, ReaddressingAllIsRefusedWithTheCountsAndTheBusIsUntouched)
{
    runHelper([&](Helper& helper) {
        discover(helper, 64);
        if (HasFatalFailure())
            return;
        CardButton* readdress = cardOf(*helper.ballastsPage(), helper.engine().readdressAllAction());
        ASSERT_NE(readdress, nullptr);
        EXPECT_EQ(readdress->card.subtitle, "Not possible: 74 ballasts for 64 short addresses");
        const auto told = played.output.count("DALI ballasts' short addresses");
        QStringList texts;
        answerNextMessage(QStringLiteral("Close"), &texts);
        QTest::mouseClick(readdress, Qt::LeftButton);
        // Address ballasts is not offered on a full bus: the refusal does not send the user to it.
        EXPECT_FALSE(helper.engine().addressAction()->isVisible());
        EXPECT_TRUE(texts.contains("This bus holds 74 ballasts and a DALI bus has 64 short addresses: readdressing "
                                   "all would leave 10 of them without an address. Nothing was changed. Every short "
                                   "address is in use: move 10 ballasts to another bus."))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(current(helper), Helper::BallastsPage);
        EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
        EXPECT_EQ(played.output.count("DALI ballasts' short addresses"), told) << played.output.toStdString();
        EXPECT_EQ(helper.engine().ballastModel()->rowCount(), 64);
    });
}

// Sixty commissioned ballasts and ten new ones: four short addresses are
// still free, so the refusal also points to Address ballasts, which the page
// offers.
class DaliSecondPassOnAnAlmostFullBus : public DaliSecondPass
{
protected:
    QStringList playedArguments() const override { return {playedArgument(PlayedOption::DaliBus), QStringLiteral("own:60:10")}; }
};

TEST_F(DaliSecondPassOnAnAlmostFullBus, ReaddressingAllIsRefusedAndAddressingThoseThatFitIsOffered)
{
    runHelper([&](Helper& helper) {
        discover(helper, 60);
        if (HasFatalFailure())
            return;
        CardButton* readdress = cardOf(*helper.ballastsPage(), helper.engine().readdressAllAction());
        ASSERT_NE(readdress, nullptr);
        EXPECT_EQ(readdress->card.subtitle, "Not possible: 70 ballasts for 64 short addresses");
        EXPECT_TRUE(helper.engine().addressAction()->isVisible());
        QStringList texts;
        answerNextMessage(QStringLiteral("Close"), &texts);
        QTest::mouseClick(readdress, Qt::LeftButton);
        EXPECT_TRUE(texts.contains("This bus holds 70 ballasts and a DALI bus has 64 short addresses: readdressing "
                                   "all would leave 6 of them without an address. Nothing was changed. Move 6 "
                                   "ballasts to another bus, or use Address ballasts to number those that fit."))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
    });
}

// Two ballasts answering one short address answer as one: the bus's count
// is then a minimum, and readdressing all says "at least" wherever it counts.
// Four commissioned ballasts and a fifth sharing short address 2 hold at
// least five; sixty-four and a sixty-fifth sharing one hold at least
// sixty-five, more than the bus's addresses.
class DaliSecondPassWithASharedAddress : public DaliSecondPass
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DaliBallasts),       QString::number(commissioned()),
                playedArgument(PlayedOption::NewDaliBallasts),   QStringLiteral("0"),
                playedArgument(PlayedOption::DaliSharedAddress), QStringLiteral("2")};
    }
    virtual int commissioned() const { return 4; }
};

TEST_F(DaliSecondPassWithASharedAddress, ReaddressingAllAsksWithTheCountAsAMinimum)
{
    runHelper([&](Helper& helper) {
        discover(helper, 4);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(helper.engine().device().gearCount(), 5);
        EXPECT_TRUE(helper.engine().device().isGearCountAMinimum());
        CardButton* readdress = cardOf(*helper.ballastsPage(), helper.engine().readdressAllAction());
        ASSERT_NE(readdress, nullptr);
        EXPECT_EQ(readdress->card.subtitle, "Assign new addresses to all ballasts");
        const auto told = played.output.count("DALI ballasts' short addresses");
        QStringList texts;
        answerNextMessage(QStringLiteral("Cancel"), &texts);
        QTest::mouseClick(readdress, Qt::LeftButton);
        EXPECT_TRUE(texts.contains("This bus holds at least 5 ballasts for its 64 short addresses: more than one "
                                   "answers at some short address, and how many share it is not known. Every "
                                   "ballast loses its short address and gets a new one; any beyond the 64 are named "
                                   "without one. The fixtures patched to them follow their ballasts when you patch."))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(current(helper), Helper::BallastsPage);
        EXPECT_EQ(played.output.count("DALI ballasts' short addresses"), told) << "nothing was sent";
    });
}

class DaliSecondPassWithASharedAddressOnAFullBus : public DaliSecondPassWithASharedAddress
{
protected:
    int commissioned() const override { return 64; }
};

TEST_F(DaliSecondPassWithASharedAddressOnAFullBus, ReaddressingAllIsRefusedWithTheCountAsAMinimum)
{
    runHelper([&](Helper& helper) {
        discover(helper, 64);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(helper.engine().device().gearCount(), 65);
        CardButton* readdress = cardOf(*helper.ballastsPage(), helper.engine().readdressAllAction());
        ASSERT_NE(readdress, nullptr);
        EXPECT_EQ(readdress->card.subtitle, "Not possible: at least 65 ballasts for 64 short addresses");
        const auto told = played.output.count("DALI ballasts' short addresses");
        QStringList texts;
        answerNextMessage(QStringLiteral("Close"), &texts);
        QTest::mouseClick(readdress, Qt::LeftButton);
        EXPECT_TRUE(texts.contains("This bus holds at least 65 ballasts (more than one answers at some short "
                                   "address, and how many share it is not known) and a DALI bus has 64 short "
                                   "addresses: readdressing all would leave at least 1 of them without an address. "
                                   "Nothing was changed. Every short address is in use: move 1 or more ballasts "
                                   "to another bus."))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
        EXPECT_EQ(played.output.count("DALI ballasts' short addresses"), told) << "nothing was sent";
    });
}

// Thirty ballasts patched and placed, two new ones: readdressing all gives
// every ballast a new short address in the order of its random address, so
// four of the commissioned ones move up by one. The question says how many
// ballasts for how many addresses, the result names where each came from,
// and patching again moves each placed fixture with its ballast: no fixture
// made twice, none left behind, only the two new ballasts made new.
class DaliSecondPassOnABusWithRoom : public DaliSecondPass
{
protected:
    QStringList playedArguments() const override { return {playedArgument(PlayedOption::DaliBus), QStringLiteral("own:30:2")}; }
};

TEST_F(DaliSecondPassOnABusWithRoom, ReaddressingAllMovesTheBallastsAndTheirPlacedFixturesFollow)
{
    runHelper([&](Helper& helper) { patchAll(helper, 30); });
    const std::map<int, std::int32_t> before = fixtureAt();
    ASSERT_EQ(before.size(), 30u);
    placeAll();
    if (HasFatalFailure())
        return;
    QStringList question;
    runHelper([&](Helper& helper) {
        discover(helper, 30);
        if (HasFatalFailure())
            return;
        readdressAll(helper, question);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && helper.engine().ballastModel()->rowCount() == 32; },
            ReaddressMs))
            << played.output.toStdString();
        const QString text = helper.ballastsPage()->resultLabel()->text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("32 ballast(s) got a short address: 1 to ballast 0x")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("28 to ballast 0x2A4EB6 (was 27)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("4 ballast(s) found at another short address than their fixture is "
                                                 "patched at: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" from 30 to 31"))) << text.toStdString();
        // The whole result can be read: its area scrolls once it is longer than its room.
        QScrollArea& area = *helper.ballastsPage()->resultArea();
        EXPECT_TRUE(area.isVisible());
        EXPECT_GE(area.verticalScrollBar()->maximum() + area.viewport()->height(),
                  helper.ballastsPage()->resultLabel()->height());
        patch(helper);
    });
    EXPECT_TRUE(question.contains("This bus holds 32 ballasts for its 64 short addresses. Every ballast loses its "
                                  "short address and gets a new one; the fixtures patched to them follow their "
                                  "ballasts when you patch."))
        << question.join(QLatin1Char('|')).toStdString();
    const std::vector<int> bus = busAddresses();
    ASSERT_EQ(bus.size(), 32u) << played.output.toStdString();
    const std::map<int, std::int32_t> after = fixtureAt();
    EXPECT_EQ(after.size(), 32u);
    for (int gear = 0; gear < 30; ++gear) {
        SCOPED_TRACE(gear);
        const std::int32_t fixture = before.at(gear);
        ASSERT_TRUE(after.count(bus[std::size_t(gear)]));
        EXPECT_EQ(after.at(bus[std::size_t(gear)]), fixture) << "the fixture follows its ballast";
        EXPECT_EQ(UsageTracker::getInstancesOfFixture(std::uint32_t(fixture)).size(), 1u) << "still placed";
    }
    EXPECT_EQ(bus[26], 27);
    EXPECT_EQ(bus[30], 26) << "the first new ballast sorts between them";
    EXPECT_EQ(fixtureCount(), 32) << "only the two new ballasts became fixtures";
}

// The session dropped in the middle of readdressing all: the result says
// that it stopped, that the ballasts not reached keep their old addresses and
// that the patch is unchanged; once the program has logged in again by
// itself the page says the controller can be reached again and that the
// result is out of date, and Patch says so instead of patching it.
class DaliSecondPassDroppedWhileReaddressing : public DaliSecondPass
{
protected:
    QStringList playedArguments() const override
    {
        return {playedArgument(PlayedOption::DropAt), QStringLiteral("dali-readdress:150")};
    }
};

TEST_F(DaliSecondPassDroppedWhileReaddressing, TheResultSaysSoAndThePatchIsKept)
{
    runHelper([&](Helper& helper) { patchAll(helper, 4); });
    const auto before = patchedFixtures();
    ASSERT_EQ(before.size(), 4u);
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int steps = stack->index();
    runHelper([&](Helper& helper) {
        discover(helper, 4);
        if (HasFatalFailure())
            return;
        QStringList question;
        readdressAll(helper, question);
        ASSERT_TRUE(waitUntil(
            [&] {
                return played.saw("session dropped during a DALI readdressing of all, its frame "
                                  "150 unanswered");
            },
            ReaddressMs))
            << played.output.toStdString();
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage; }, ReaddressMs));
        EXPECT_TRUE(waitUntil([&] { return engine->daliController().operation() == DaliController::Idle; }));
        const QString text = helper.ballastsPage()->resultLabel()->text();
        EXPECT_TRUE(text.contains(QStringLiteral("Addressing stopped early."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("The ballasts not reached keep their old short address, which a "
                                                 "ballast readdressed before may hold too: discover again to see the "
                                                 "bus as it is. The project's patch is unchanged.")))
            << text.toStdString();
        const auto subtitle = [&] { return helper.ballastsPage()->header()->subtitleLabel()->text(); };
        ASSERT_TRUE(waitUntil([&] { return helper.engine().device().isDeviceReady(); }, ReaddressMs))
            << subtitle().toStdString();
        EXPECT_TRUE(subtitle().contains(QStringLiteral(" can be reached again. The ballasts shown are from a run that "
                                                       "stopped before its end, so the bus may differ from them. "
                                                       "Discover again first.")))
            << subtitle().toStdString();
        QStringList texts;
        answerNextMessage(QStringLiteral("Cancel"), &texts);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_TRUE(texts.contains("This result is out of date.")) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(current(helper), Helper::BallastsPage);
    });
    EXPECT_EQ(patchedFixtures(), before);
    EXPECT_EQ(stack->index(), steps);
}


// A card's description read whole: broken onto as many lines as the
// card's width needs, and the card as tall as those lines.
void expectDescriptionWhole(CardButton& card)
{
    EXPECT_NE(qobject_cast<WrappingCardButton*>(&card), nullptr) << card.card.subtitle.toStdString();
    EXPECT_GE(card.height(), card.sizeHint().height()) << card.card.subtitle.toStdString();
    const QString lines = WrappingCardButton::wrapped(card.card.subtitle, card.font(), card.width() * 0.8);
    EXPECT_GE(card.height(), card.fontMetrics().lineSpacing() * int(lines.count(QLatin1Char('\n')) + 1))
        << lines.toStdString();
}

// Sixteen ballasts commissioned at 1 to 16; then the two at 15 and 16 taken
// out and two new ones put in, which "Address ballasts" numbers 15 and 16.
// A click on the round mark of an answer of the replacement rows, which the
// page lays out at its first turn of the event loop, as the user first sees
// them.
void clickOnceLaidOut(QRadioButton& button)
{
    ASSERT_TRUE(waitUntil([&] { return button.isVisible() && !button.visibleRegion().isEmpty(); }));
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect mark = button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, mark.center());
}

// Every row of the replacement page answered "Patch it as a new fixture" by
// a click, as a user turns each away from the replacement offered.
void patchEachAsNew(DaliBallastReplacementPage& page)
{
    for (int address = 0; address < 64; ++address)
        if (QRadioButton* fresh = page.choiceButton(address, false)) {
            clickOnceLaidOut(*fresh);
            if (::testing::Test::HasFatalFailure())
                return;
            EXPECT_TRUE(fresh->isChecked()) << address;
        }
}

class DaliRecommissioning : public DaliDiscoveryWithOneType
{
protected:
    static constexpr int Commissioned = 16;

    // Discover, Patch (keeping or discarding the existing patch as told),
    // the single type for all, and the summary's Close.
    void patchAll(Helper& helper, int rows, ConfirmDaliPatchOverwritePage::Option option, QString* summary = nullptr,
                  QString* title = nullptr, QString* choices = nullptr)
    {
        discover(helper, rows);
        if (::testing::Test::HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        if (current(helper) == Helper::PatchOverwritePage) {
            if (choices)
                *choices = choicesOf(helper);
            helper.patchOverwritePage()->itemWidget(QVariant::fromValue(option))->click();
        }
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        if (summary)
            *summary = helper.summaryPage()->summaryLabel()->text();
        if (title)
            *title = titleOf(*helper.summaryPage());
        closeSummary(helper);
        EXPECT_FALSE(helper.isVisible());
    }
    static QString titleOf(DaliPatchSummaryPage& page)
    {
        auto* header = page.findChild<VeskoHeaderLabel*>();
        return header ? header->titleLabel()->text() : QString();
    }
    // Address ballasts, answered, until the ballasts page shows `rows`. The
    // short addresses of ballasts that did not answer go to new ones too,
    // as the user may choose.
    static void addressNewBallasts(Helper& helper, int rows)
    {
        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        answerNextMessageOrFail(QStringLiteral("Give them to new ballasts too"));
        QTest::mouseClick(address, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && helper.engine().ballastModel()->rowCount() == rows; },
            20000));
    }
    void commission()
    {
        for (int address = 0; address < Commissioned; ++address) {
            FakeDaliBus::Gear unit;
            unit.shortAddress = address;
            unit.random = 0x300000u + std::uint32_t(address);
            unit.randomise = unit.random;
            bus.gear.push_back(unit);
        }
        connectUnit();
        QString summary;
        QString title;
        runHelper([&](Helper& helper) {
            patchAll(helper, Commissioned, ConfirmDaliPatchOverwritePage::KeepNonClashingPatch, &summary, &title);
        });
        // The first patch of the bus kept nothing: it only adds.
        EXPECT_EQ(title, QStringLiteral("The DALI patch was committed."));
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Added, not placed on a plan and in no group: fixture "))) << summary.toStdString();
    }
    std::uint32_t numberOf(std::int32_t fixture) const
    {
        const auto record = Archive::findCommittedObject<Fixture>(std::uint32_t(fixture), open->db());
        return record ? record->getUserNumber() : 0;
    }
    // The overwrite page's answers, each with what it keeps and drops.
    static QString choicesOf(Helper& helper)
    {
        QString texts;
        for (QAbstractButton* each : helper.patchOverwritePage()->itemWidgets())
            texts += each->text() + QStringLiteral(": ") + qobject_cast<CardButton*>(each)->card.subtitle
                     + QLatin1Char('\n');
        return texts;
    }

    // Either answer: what each keeps and drops is said in numbers, the
    // removed ballasts are named, the new ballasts never drive the removed
    // ones' fixtures, and the summary names all of it.
    void replaceTwoAndPatch(ConfirmDaliPatchOverwritePage::Option option, const QString& choiceText)
    {
        commission();
        if (HasFatalFailure())
            return;
        const std::map<int, std::int32_t> before = fixtureAt();
        ASSERT_EQ(before.size(), std::size_t(Commissioned));
        const std::int32_t at15 = before.at(14);
        const std::int32_t at16 = before.at(15);
        const std::uint32_t number15 = numberOf(at15);
        const std::uint32_t number16 = numberOf(at16);
        bus.gear.erase(bus.gear.begin() + 14, bus.gear.end());
        for (const std::uint32_t random : {0x100001u, 0x100002u}) {
            FakeDaliBus::Gear unit;
            unit.randomise = random;
            bus.gear.push_back(unit);
        }
        QString found;
        QString addressed;
        QString choices;
        QString summary;
        std::vector<std::int32_t> selected;
        runHelper([&](Helper& helper) {
            discover(helper, Commissioned - 2);
            if (HasFatalFailure())
                return;
            found = helper.ballastsPage()->resultLabel()->text();
            addressNewBallasts(helper, Commissioned);
            if (HasFatalFailure())
                return;
            addressed = helper.ballastsPage()->resultLabel()->text();
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            // The new ballasts at the removed ones' addresses are offered
            // as their replacements; here the user patches each as a new
            // fixture.
            ASSERT_EQ(current(helper), Helper::ReplacementPage);
            for (const int address : {14, 15}) {
                ASSERT_NE(helper.replacementPage()->choiceButton(address, false), nullptr) << address;
                EXPECT_TRUE(helper.replacementPage()->choiceButton(address, true)->isChecked()) << address;
                clickOnceLaidOut(*helper.replacementPage()->choiceButton(address, false));
                if (HasFatalFailure())
                    return;
                EXPECT_TRUE(helper.replacementPage()->choiceButton(address, false)->isChecked()) << address;
            }
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
            choices = choicesOf(helper);
            for (QAbstractButton* each : helper.patchOverwritePage()->itemWidgets())
                expectDescriptionWhole(*qobject_cast<CardButton*>(each));
            helper.patchOverwritePage()->itemWidget(QVariant::fromValue(option))->click();
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
            ASSERT_EQ(current(helper), Helper::SummaryPage);
            summary = helper.summaryPage()->summaryLabel()->text();
            QPushButton* select = helper.summaryPage()->selectAddedButton();
            ASSERT_TRUE(select->isVisible());
            QTest::mouseClick(select, Qt::LeftButton);
            const Pellin::Bitvector& fixtures = engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures);
            for (std::size_t id = fixtures.find_first(); id != Pellin::Bitvector::npos; id = fixtures.find_next(id))
                selected.push_back(std::int32_t(id));
            // The button closes the helper, the fixtures shown to be placed.
            EXPECT_FALSE(helper.isVisible());
        });
        // One sentence names both, before and after the new ones took their addresses.
        EXPECT_TRUE(found.contains(QStringLiteral("Ballast(s) 15 (fixture %1) and 16 (fixture %2) did not answer: "
                                                  "removed or without power.")
                                       .arg(number15)
                                       .arg(number16)))
            << found.toStdString();
        // The ballasts addressed in the removed ones' place are told as
        // their rows and the replacement page tell them: replacing them,
        // asked about at Patch; no sentence tells those addresses as left
        // without a ballast.
        EXPECT_FALSE(addressed.contains(QStringLiteral("15 (fixture %1)").arg(number15))) << addressed.toStdString();
        EXPECT_FALSE(addressed.contains(QStringLiteral("16 (fixture %1)").arg(number16))) << addressed.toStdString();
        EXPECT_TRUE(addressed.contains(QStringLiteral("The ballast(s) addressed now at 15 and 16 replace(s) the "
                                                      "project's ballast(s) that did not answer there: Patch asks "
                                                      "whether each takes over that fixture or becomes a new one.")))
            << addressed.toStdString();
        EXPECT_FALSE(addressed.contains(QStringLiteral("in place of"))) << addressed.toStdString();
        EXPECT_TRUE(choices.contains(choiceText)) << choices.toStdString();
        // Every fixture's ballast: the fourteen that answered keep theirs,
        // the two removed ones drive nothing, the new ballasts are new fixtures.
        const std::map<int, std::int32_t> after = fixtureAt();
        for (int address = 0; address < 14; ++address)
            EXPECT_EQ(after.at(address), before.at(address)) << address;
        ASSERT_TRUE(after.count(14) && after.count(15));
        for (const int address : {14, 15}) {
            EXPECT_NE(after.at(address), at15) << address;
            EXPECT_NE(after.at(address), at16) << address;
        }
        const auto patched = patchedFixtures();
        EXPECT_FALSE(patched.count(at15));
        EXPECT_FALSE(patched.count(at16));
        EXPECT_EQ(fixtureCount(), Commissioned) << "the removed ones' fixtures, left without patch, are gone";
        EXPECT_TRUE(summary.contains(QStringLiteral("Kept: fixture "))) << summary.toStdString();
        // Each new ballast is told as its row says, replacing the removed
        // one: never as added with the old fixture as removed.
        for (const auto& [address, old] : {std::pair{15, number15}, std::pair{16, number16}})
            EXPECT_TRUE(summary.contains(QStringLiteral("Replaced at %1: the new ballast there is the new fixture %2, "
                                                        "and fixture %3, which the old ballast drove, is out of the "
                                                        "project.")
                                             .arg(address)
                                             .arg(numberOf(after.at(address - 1)))
                                             .arg(old)))
                << summary.toStdString();
        EXPECT_FALSE(summary.contains(QStringLiteral("Added"))) << summary.toStdString();
        EXPECT_FALSE(summary.contains(QStringLiteral("Removed"))) << summary.toStdString();
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<std::int32_t>{std::min(after.at(14), after.at(15)),
                                                       std::max(after.at(14), after.at(15))}));
    }
};

TEST_F(DaliRecommissioning, DiscardingThePatchNamesTheRemovedBallastsAndGivesTheirFixturesToNoNewOne)
{
    replaceTwoAndPatch(ConfirmDaliPatchOverwritePage::DiscardAllPatch,
                       QStringLiteral("Discard all patch: Keeps 14 fixture(s); 2 fixture(s) leave(s) the patch. Clears this bus's patch and "
                                      "patches the ballasts found anew; the 14 fixture(s) found again stay. Deletes fixture(s) 15 and 16."));
}

TEST_F(DaliRecommissioning, KeepingThePatchNamesTheRemovedBallastsAndGivesTheirFixturesToNoNewOne)
{
    replaceTwoAndPatch(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch,
                       QStringLiteral("Keep non-clashing patch: Keeps 14 fixture(s); 2 fixture(s) leave(s) the patch. Keeps the patch where "
                                      "no ballast answers or several share a short address, and patches the ballasts found over the rest; the 14 "
                                      "fixture(s) found again stay. Deletes fixture(s) 15 and 16. 2 new ballast(s) "
                                      "answer at their short addresses now, so keeping the patch cannot keep the "
                                      "fixture(s) patched there either."));
}

// The two new ballasts that Address ballasts numbered 15 and 16 are new
// ones: the one at 15 takes over fixture 15 only when the user gives it, by
// keys on its own row, while the one at 16 stays a new fixture.
TEST_F(DaliRecommissioning, ABallastAddressedNowTakesTheRemovedOnesFixtureUnlessPatchedAsNew)
{
    commission();
    if (HasFatalFailure())
        return;
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::uint32_t number15 = numberOf(before.at(14));
    const std::uint32_t number16 = numberOf(before.at(15));
    bus.gear.erase(bus.gear.begin() + 14, bus.gear.end());
    for (const std::uint32_t random : {0x100001u, 0x100002u}) {
        FakeDaliBus::Gear unit;
        unit.randomise = random;
        bus.gear.push_back(unit);
    }
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 2);
        if (HasFatalFailure())
            return;
        addressNewBallasts(helper, Commissioned);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        DaliBallastReplacementPage& page = *helper.replacementPage();
        ASSERT_NE(page.choiceButton(14, true), nullptr);
        ASSERT_NE(page.choiceButton(15, true), nullptr);
        // Each new ballast is offered as the replacement of the silent one;
        // the user patches the second as a new fixture.
        ASSERT_EQ(QApplication::focusWidget(), page.choiceButton(14, true));
        EXPECT_TRUE(page.choiceButton(14, true)->isChecked());
        EXPECT_TRUE(page.choiceButton(15, true)->isChecked());
        clickOnceLaidOut(*page.choiceButton(15, false));
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(page.choiceButton(14, true)->isChecked());
        EXPECT_TRUE(page.choiceButton(15, false)->isChecked());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        summary = helper.summaryPage()->summaryLabel()->text();
        closeSummary(helper);
    });
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> after = fixtureAt();
    EXPECT_EQ(after.at(14), before.at(14)) << "given by the user";
    ASSERT_TRUE(after.count(15));
    EXPECT_NE(after.at(15), before.at(15)) << "not given: a new fixture";
    EXPECT_FALSE(patchedFixtures().count(before.at(15)));
    EXPECT_TRUE(summary.contains(replacedLine(number15, 15)))
        << summary.toStdString();
    // The one patched as a new fixture is told as its row says, replacing
    // the removed one: never as added with the old fixture as removed.
    EXPECT_TRUE(summary.contains(QStringLiteral("Replaced at 16: the new ballast there is the new fixture %1, and "
                                                "fixture %2, which the old ballast drove, is out of the project.")
                                     .arg(numberOf(after.at(15)))
                                     .arg(number16)))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Added"))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Removed"))) << summary.toStdString();
    EXPECT_EQ(summary.count(QStringLiteral("fixture %1 ").arg(number15)), 1) << summary.toStdString();
}

// Two ballasts taken out and none put in: keeping the patch keeps their
// fixtures at their short addresses, and says so before and after.
TEST_F(DaliRecommissioning, KeepingThePatchKeepsTheShortAddressOfBallastsThatDidNotAnswer)
{
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    bus.gear.erase(bus.gear.begin() + 14, bus.gear.end());
    QString choices;
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 2);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        choices = choicesOf(helper);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        summary = helper.summaryPage()->summaryLabel()->text();
        EXPECT_FALSE(helper.summaryPage()->selectAddedButton()->isVisible()) << "no new fixture to select";
        closeSummary(helper);
    });
    EXPECT_TRUE(choices.contains(QStringLiteral("Keep non-clashing patch: Keeps 16 fixture(s), drops none. Keeps the patch "
                                                "where no ballast answers or several share a short address, and "
                                                "patches the ballasts found over the rest; the 14 fixture(s) found "
                                                "again stay. Deletes no fixture.")))
        << choices.toStdString();
    EXPECT_EQ(fixtureAt(), before);
    EXPECT_EQ(summary, QStringLiteral("The patch was not changed.\nRemoved or without power, still patched at their "
                                      "short address: fixture %1 at 15, fixture %2 at 16. The fixture(s) drive(s) no "
                                      "ballast now: the levels go to short address(es) 15 and 16, where no ballast "
                                      "answers, and light nothing until a ballast answers there again.")
                           .arg(numberOf(before.at(14)))
                           .arg(numberOf(before.at(15))));
}

// A second pass with nothing changed on the bus changes nothing, with
// either answer: the project is not marked changed and saves to the same
// bytes.
TEST_F(DaliRecommissioning, ASecondPassWithNothingChangedChangesNothing)
{
    commission();
    if (HasFatalFailure())
        return;
    TestSupport::TempDir folder;
    const QString first = folder.file(QStringLiteral("first.kvproj"));
    const QString second = folder.file(QStringLiteral("second.kvproj"));
    QString error;
    ASSERT_TRUE(saveProject(open->project, first, error)) << error.toStdString();
    ASSERT_FALSE(open->project.isModified());
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int steps = stack->index();
    for (const auto option :
         {ConfirmDaliPatchOverwritePage::KeepNonClashingPatch, ConfirmDaliPatchOverwritePage::DiscardAllPatch}) {
        SCOPED_TRACE(int(option));
        QString summary;
        QString title;
        runHelper([&](Helper& helper) { patchAll(helper, Commissioned, option, &summary, &title); });
        EXPECT_EQ(title, QStringLiteral("Nothing in the DALI patch changed."));
        EXPECT_EQ(summary, QStringLiteral("Every ballast answered where its fixture is patched: nothing was changed."));
        EXPECT_FALSE(open->project.isModified());
        EXPECT_EQ(stack->index(), steps);
    }
    ASSERT_TRUE(saveProject(open->project, second, error)) << error.toStdString();
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the saved file is byte-identical";
}


// Fourteen of the sixteen taken out: the ballasts page tells them in one
// sentence naming each with its fixture, in English plural forms, and the
// summary still lists each fixture on its own.
TEST_F(DaliRecommissioning, FourteenRemovedBallastsAreToldInOneSentenceAndListedInTheSummary)
{
    commission();
    if (HasFatalFailure())
        return;
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const std::map<int, std::int32_t> before = fixtureAt();
    bus.gear.erase(bus.gear.begin() + 2, bus.gear.end());
    QStringList named;
    QStringList listed;
    for (int address = 2; address < Commissioned; ++address) {
        named << QStringLiteral("%1 (fixture %2)").arg(address + 1).arg(numberOf(before.at(address)));
        listed << QStringLiteral("fixture %1 at %2").arg(numberOf(before.at(address))).arg(address + 1);
    }
    const QString last = named.takeLast();
    const QString sentence = QStringLiteral("Ballasts %1 and %2 did not answer: removed or without power.")
                                 .arg(named.join(QStringLiteral(", ")), last);
    QString found;
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, 2);
        if (HasFatalFailure())
            return;
        found = helper.ballastsPage()->resultLabel()->text();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        summary = helper.summaryPage()->summaryLabel()->text();
        closeSummary(helper);
    });
    EXPECT_TRUE(found.endsWith(sentence)) << found.toStdString();
    EXPECT_EQ(found.count(QStringLiteral("did not answer")), 1) << found.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Removed or without power, still patched at their short address: ")
                                 + listed.join(QStringLiteral(", ")) + QLatin1Char('.')))
        << summary.toStdString();
    EXPECT_EQ(fixtureAt(), before);
}

// The removed ballasts' fixtures are placed on a plan: taken off the patch,
// they stay there, and the summary says so rather than that they left the
// project.
TEST_F(DaliRecommissioning, RemovedBallastsWhoseFixturesArePlacedLeaveThemOnThePlanWithoutPatch)
{
    commission();
    if (HasFatalFailure())
        return;
    placeAll();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    bus.gear.erase(bus.gear.begin() + 14, bus.gear.end());
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    QString summary;
    QString title;
    QString choices;
    runHelper([&](Helper& helper) {
        patchAll(helper, Commissioned - 2, ConfirmDaliPatchOverwritePage::DiscardAllPatch, &summary, &title, &choices);
    });
    // The keep question says so before, as the summary does after:
    // discarding takes them off the patch, keeping keeps theirs.
    EXPECT_EQ(choices.count(QStringLiteral("Takes fixtures %1 and %2 off the patch, left on the plan without patch.")
                                .arg(numberOf(before.at(14)))
                                .arg(numberOf(before.at(15)))),
              1)
        << choices.toStdString();
    EXPECT_EQ(choices.count(QStringLiteral("Deletes no fixture.")), 1) << choices.toStdString();
    EXPECT_FALSE(choices.contains(QStringLiteral("Deletes fixture"))) << choices.toStdString();
    EXPECT_EQ(title, QStringLiteral("The DALI patch was committed."));
    EXPECT_FALSE(summary.contains(QStringLiteral("out of the project"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Removed or without power, taken off the patch and left on the plan "
                                                "without patch: fixture %1 at 15, fixture %2 at 16.")
                                     .arg(numberOf(before.at(14)))
                                     .arg(numberOf(before.at(15)))))
        << summary.toStdString();
    EXPECT_EQ(fixtureCount(), Commissioned) << "placed, they are still in the project";
    const auto patched = patchedFixtures();
    EXPECT_FALSE(patched.count(before.at(14)));
    EXPECT_FALSE(patched.count(before.at(15)));
}

// The stretch of a widget that can be seen: its rectangle cut by every
// widget it lies in, up to the window, in its own coordinates.
QRect seenPart(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const QPoint origin = widget.mapTo(window, QPoint(0, 0));
    QRect seen(origin, widget.size());
    for (const QWidget* outer = widget.parentWidget(); outer && outer != window; outer = outer->parentWidget())
        seen &= QRect(outer->mapTo(window, QPoint(0, 0)), outer->size());
    seen &= window->rect();
    return seen.translated(-origin);
}

// A text in a scroll area, as a user reads it: its view whole in the
// window, the label as tall as its wrapped lines need, and the area
// scrolling over all of them.
void expectReachableWhole(QScrollArea& area, const QLabel& label, const std::string& where)
{
    QCoreApplication::processEvents();
    ASSERT_TRUE(area.isVisible()) << where;
    ASSERT_TRUE(label.isVisible()) << where;
    QWidget& view = *area.viewport();
    EXPECT_EQ(seenPart(view), view.rect()) << where << ": the area's view is cut off";
    EXPECT_GE(view.height(), label.fontMetrics().lineSpacing()) << where << ": a line fits in the view";
    const int needed = label.heightForWidth(label.width());
    EXPECT_GE(label.height(), needed) << where << ": the label is shorter than its lines";
    EXPECT_GE(area.verticalScrollBar()->maximum() + view.height(), needed)
        << where << ": the area scrolls over less than the text";
    if (needed > view.height())
        EXPECT_TRUE(area.verticalScrollBar()->isVisible()) << where << ": no scroll bar shows there is more";
}

void wheelDown(QWidget& widget)
{
    const QPointF at = QRectF(widget.rect()).center();
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// The wheel over the text scrolls it; Tab from `from` reaches the area and
// Page Down then brings the text's last line into view.
void expectScrollsByWheelAndKeys(QScrollArea& area, const QLabel& label, QWidget& from, const std::string& where)
{
    QScrollBar& bar = *area.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << where << ": the text is longer than its room here";
    ASSERT_EQ(bar.value(), 0) << where;
    wheelDown(*area.viewport());
    EXPECT_GT(bar.value(), 0) << where << ": the wheel scrolls";
    bar.setValue(0);
    from.setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 12 && !area.hasFocus(); ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(area.hasFocus()) << where << ": Tab reaches the text";
    for (int page = 0; page < 50 && bar.value() < bar.maximum(); ++page)
        QTest::keyClick(&area, Qt::Key_PageDown);
    EXPECT_EQ(bar.value(), bar.maximum()) << where << ": Page Down scrolls to the end";
    const QRect last(label.mapTo(area.viewport(), QPoint(0, label.heightForWidth(label.width()) - 1)), QSize(1, 1));
    EXPECT_TRUE(area.viewport()->rect().contains(last)) << where << ": the last line is in view";
}

// The bus of the sixteen commissioned ballasts changed on site: the ballast
// at 16 taken out, the one at 5 readdressed to 17 outside the program, and
// three new ones put in, which "Address ballasts" numbers 5, 16 and 18.
class DaliChangedBus : public DaliRecommissioning
{
protected:
    void changeBus()
    {
        bus.gear.pop_back();
        bus.gear[4].shortAddress = 16;
        for (const std::uint32_t random : {0x100001u, 0x100002u, 0x100003u}) {
            FakeDaliBus::Gear unit;
            unit.randomise = random;
            bus.gear.push_back(unit);
        }
    }
    // Discovery, then Address ballasts: the result names the new
    // addresses, the moved ballast and the removed one.
    void discoverAndAddress(Helper& helper)
    {
        discover(helper, Commissioned - 1);
        if (HasFatalFailure())
            return;
        addressNewBallasts(helper, Commissioned + 2);
        if (HasFatalFailure())
            return;
        const QString text = helper.ballastsPage()->resultLabel()->text();
        // The ballast numbered at 16 replaces the one that did not answer
        // there, as its row says: 16 is not told as without a ballast.
        ASSERT_FALSE(text.contains(QStringLiteral("16 (fixture 16) did not answer"))) << text.toStdString();
        ASSERT_TRUE(text.contains(QStringLiteral("addressed now at 16"))) << text.toStdString();
        ASSERT_TRUE(text.contains(QStringLiteral("from 5 to 17"))) << text.toStdString();
    }
    // The moved ballast's fixture is not patched at its new address yet:
    // closing from the ballasts page asks first.
    // Patch, the new ballast at the removed one's address kept a new fixture.
    static void patchWithTheNewBallastNew(Helper& helper)
    {
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        patchEachAsNew(*helper.replacementPage());
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    }
    static void closeLeavingTheMove(Helper& helper)
    {
        for (int back = 0; back < 3 && current(helper) != Helper::BallastsPage; ++back)
            QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::BallastsPage);
        answerNextMessage(QStringLiteral("Close anyway"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    }
    void SetUp() override
    {
        DaliRecommissioning::SetUp();
        if (HasFatalFailure())
            return;
        commission();
        if (HasFatalFailure())
            return;
        changeBus();
    }
};

// Every size the result is read at: the window the program opens with, and
// a large one with the text half as large again.
void resizeWindow(VeskoAppEngine& engine, Helper& helper, const QSize& size, double textScale)
{
    engine.gui().resize(size);
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * textScale);
    else
        font.setPixelSize(int(font.pixelSize() * textScale));
    helper.setFont(font);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST_F(DaliChangedBus, TheAddressingResultCanBeReadWholeAndScrolledByWheelAndKeys)
{
    runHelper([&](Helper& helper) {
        discoverAndAddress(helper);
        if (HasFatalFailure())
            return;
        DiscoveredDaliBallastsPage& page = *helper.ballastsPage();
        // The window the program opens with, with the text as it comes and
        // half as large again (then longer than its room), and a large one.
        for (const auto& [size, scale] : {std::pair{QSize(1024, 768), 1.0}, std::pair{QSize(1024, 768), 1.5},
                                          std::pair{QSize(1600, 1000), 1.5}}) {
            const std::string where = std::to_string(size.width()) + " x " + std::to_string(size.height());
            resizeWindow(*engine, helper, size, scale);
            expectReachableWhole(*page.resultArea(), *page.resultLabel(), where);
            if (page.resultArea()->verticalScrollBar()->maximum() > 0)
                expectScrollsByWheelAndKeys(*page.resultArea(), *page.resultLabel(), *page.view(), where);
            else
                EXPECT_FALSE(size.width() == 1024 && scale > 1.0)
                    << "the result is longer than its room in the smaller window";
        }
        closeLeavingTheMove(helper);
    });
}

// The scroll bar's handle dragged to the bottom of its groove, as the mouse
// does it: press on the handle, move, release.
void dragToTheEnd(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    const QRect handle = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    ASSERT_FALSE(handle.isEmpty());
    QTest::mousePress(&bar, Qt::LeftButton, {}, handle.center());
    const QPoint end(handle.center().x(), bar.height() + handle.height());
    QMouseEvent move(QEvent::MouseMove, end, bar.mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, end);
}

// The text's last line lies in the area's view.
void expectLastLineInView(QScrollArea& area, const QLabel& label, const std::string& where)
{
    QCoreApplication::processEvents();
    const QRect last(label.mapTo(area.viewport(), QPoint(0, label.heightForWidth(label.width()) - 1)), QSize(1, 1));
    EXPECT_TRUE(area.viewport()->rect().contains(last)) << where << ": the last line is in view";
}

// Read where the user is: the window as it stood when the result came,
// which it did while the progress page showed. The wheel over the text, the
// scroll bar's handle dragged down, and the keys each reach its last line.
void expectTheWholeResultReachable(DiscoveredDaliBallastsPage& page, const std::string& where)
{
    QScrollArea& area = *page.resultArea();
    QLabel& label = *page.resultLabel();
    expectReachableWhole(area, label, where);
    QScrollBar& bar = *area.verticalScrollBar();
    if (bar.maximum() == 0) {
        EXPECT_GE(area.viewport()->height(), label.heightForWidth(label.width())) << where;
        return;
    }
    bar.setValue(0);
    // Over the text: the label passes the wheel on to the area it lies in.
    for (int turns = 0; turns < 200 && bar.value() < bar.maximum(); ++turns)
        wheelDown(*area.viewport());
    EXPECT_EQ(bar.value(), bar.maximum()) << where << ": the wheel over the text scrolls to its end";
    expectLastLineInView(area, label, where + ", by the wheel");
    bar.setValue(0);
    dragToTheEnd(bar);
    EXPECT_EQ(bar.value(), bar.maximum()) << where << ": the scroll bar's handle reaches the end";
    expectLastLineInView(area, label, where + ", by the scroll bar");
    bar.setValue(0);
    expectScrollsByWheelAndKeys(area, label, *page.view(), where);
}

// Asked about the existing patch, each answer says what it does to it and
// names the fixture it deletes, in English forms; here both delete the one
// whose short address a new ballast took, and the keeping one says why.
TEST_F(DaliChangedBus, EachAnswerSaysWhatItDoesToThePatchAndNamesTheFixtureItDeletes)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const std::uint32_t gone = numberOf(fixtureAt().at(15));
    QString choices;
    QString question;
    runHelper([&](Helper& helper) {
        discoverAndAddress(helper);
        if (HasFatalFailure())
            return;
        patchWithTheNewBallastNew(helper);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        QCoreApplication::processEvents();
        choices = choicesOf(helper);
        question = questionOf(*helper.patchOverwritePage());
        for (QAbstractButton* each : helper.patchOverwritePage()->itemWidgets())
            expectDescriptionWhole(*qobject_cast<CardButton*>(each));
        closeLeavingTheMove(helper);
    });
    // The counts are the same: the question says why once, and where they
    // differ; each answer says only what it does.
    EXPECT_EQ(choices.toStdString(),
              QStringLiteral("Discard all patch: Keeps 15 fixtures; 1 fixture leaves the patch. Clears this bus's patch and patches the "
                             "ballasts found anew; the 15 fixtures found again stay. Deletes fixture %1.\n"
                             "Keep non-clashing patch: Keeps 15 fixtures; 1 fixture leaves the patch. Keeps the patch where no ballast answers or several share a "
                             "short address, and patches the ballasts found over the rest; the 15 fixtures found "
                             "again stay. Deletes fixture %1. A new ballast answers at its short address now, so "
                             "keeping the patch cannot keep the fixture patched there either.\n")
                  .arg(gone)
                  .toStdString());
    EXPECT_EQ(question.toStdString(),
              QStringLiteral("Which of the patch do you want to keep?\nBoth answers patch this bus alike now: no fixture "
                             "is patched where no ballast answers or several share a short address. They differ only "
                             "for a ballast of the project left without a type on the type page: discarding takes its "
                             "fixture off the patch, keeping leaves it patched.")
                  .toStdString());
}

// The new ballasts' fixtures are numbered after the project's highest, never
// with the number of the fixture the same patch deleted; the summary's
// heading names only what it lists.
TEST_F(DaliChangedBus, TheNewFixturesTakeNumbersAfterTheHighestAndTheHeadingNamesWhatIsListed)
{
    std::uint32_t highest = 0;
    for (const auto& [address, fixture] : fixtureAt())
        highest = std::max(highest, numberOf(fixture));
    const std::uint32_t gone = numberOf(fixtureAt().at(15));
    QString heading;
    QString summary;
    runHelper([&](Helper& helper) {
        discoverAndAddress(helper);
        if (HasFatalFailure())
            return;
        patchWithTheNewBallastNew(helper);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::DiscardAllPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        summary = helper.summaryPage()->summaryLabel()->text();
        auto* header = helper.summaryPage()->findChild<VeskoHeaderLabel*>();
        ASSERT_NE(header, nullptr);
        heading = header->subtitleLabel()->text();
        closeSummary(helper);
    });
    const std::map<int, std::int32_t> after = fixtureAt();
    std::set<std::uint32_t> added;
    for (const int address : {4, 15, 17}) {
        ASSERT_TRUE(after.count(address)) << address;
        added.insert(numberOf(after.at(address)));
    }
    EXPECT_EQ(added, (std::set<std::uint32_t>{highest + 1, highest + 2, highest + 3})) << summary.toStdString();
    EXPECT_FALSE(added.count(gone));
    // The ballast numbered at 16 replaces the removed one there, as its row
    // says: its old fixture is told under that heading, not as removed.
    EXPECT_TRUE(summary.contains(QStringLiteral("Replaced at 16: the new ballast there is the new fixture %1, and "
                                                "fixture %2, which the old ballast drove, is out of the project.")
                                     .arg(numberOf(after.at(15)))
                                     .arg(gone)))
        << summary.toStdString();
    EXPECT_EQ(heading, QStringLiteral("What the patch kept, replaced and added:")) << summary.toStdString();
}

// A floor of sixteen commissioned on the played controller; a week later the
// controller restarted with its bus changed on site: the ballast at 16 taken
// out, the one at 14 swapped for a new one that answers at 14, the one at 5
// readdressed to 16. Each ballast is told once, in one sentence of its kind;
// the new ballast at 14 takes over fixture 14 only when the user says so.
class DaliRecommissioningOnThePlayedController : public DaliRoadOnThePlayedController
{
protected:
    static constexpr int Commissioned = 16;
    QStringList playedArguments() const override { return {playedArgument(PlayedOption::DaliBus), QStringLiteral("own:16:0")}; }

    std::uint32_t numberOf(std::int32_t fixture) const
    {
        const auto record = Archive::findCommittedObject<Fixture>(std::uint32_t(fixture), open->db());
        return record ? record->getUserNumber() : 0;
    }

    // Discover, the single shipped type for all, the summary's Close.
    void commission()
    {
        runHelper([&](Helper& helper) {
            discover(helper, Commissioned);
            if (HasFatalFailure())
                return;
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
            closeSummary(helper);
        });
        ASSERT_EQ(fixtureAt().size(), std::size_t(Commissioned));
    }

    // The controller stopped and started again on its port with the bus
    // changed as the site changed it.
    void restartWithTheBusChanged()
    {
        const std::uint16_t port = played.sessionPort;
        played.process.terminate();
        ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
        ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, PlayedAnswerMs));
        ASSERT_TRUE(changed.start(KIVORRA_FAKE_CONTROLLER,
                                  {playedArgument(PlayedOption::Serial), QStringLiteral("K1234"), playedArgument(PlayedOption::Open),
                                   playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"),
                                   playedArgument(PlayedOption::SessionPort), QString::number(port),
                                   playedArgument(PlayedOption::DaliBus),
                                   QStringLiteral("own:16:0:removed=16,replaced=14,moved=5>16")}))
            << changed.error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, PlayedAnswerMs))
            << changed.output.toStdString();
    }

    struct Walk
    {
        QString found;
        QString choices;
        QString summary;
    };

    // Rediscovery, the replaced ballast's question answered, the patch kept,
    // the single type for all, the summary read and closed.
    Walk rediscoverAndPatch(bool giveOldFixture)
    {
        Walk walk;
        runHelper([&](Helper& helper) {
            discover(helper, Commissioned - 1);
            if (HasFatalFailure())
                return;
            walk.found = helper.ballastsPage()->resultLabel()->text();
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::ReplacementPage) << "Patch asks first whether the new ballast takes over the old fixture";
            DaliBallastReplacementPage& page = *helper.replacementPage();
            ASSERT_NE(page.choiceButton(13, giveOldFixture), nullptr);
            for (const bool give : {false, true}) {
                clickOnceLaidOut(*page.choiceButton(13, give));
                walk.choices += page.choiceButton(13, give)->text() + QStringLiteral(": ")
                                + page.rowDescription(13)->text() + QLatin1Char('\n');
            }
            clickOnceLaidOut(*page.choiceButton(13, giveOldFixture));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
            helper.patchOverwritePage()
                ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
                ->click();
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
            ASSERT_EQ(current(helper), Helper::SummaryPage);
            walk.summary = helper.summaryPage()->summaryLabel()->text();
            closeSummary(helper);
        });
        return walk;
    }

    // Short address to the number of the fixture patched there, read while
    // they all are in the project.
    std::map<int, std::uint32_t> numbersAt(const std::map<int, std::int32_t>& fixtures) const
    {
        std::map<int, std::uint32_t> numbers;
        for (const auto& [address, fixture] : fixtures)
            numbers[address] = numberOf(fixture);
        return numbers;
    }

    // What the ballasts page says of the changed bus: each ballast once.
    static void expectEachBallastToldOnce(const QString& found, const std::map<int, std::uint32_t>& number)
    {
        const QString removed = QStringLiteral("Ballast 16 (fixture %1) did not answer: removed or without power.")
                                    .arg(number.at(15));
        const QString replaced =
            QStringLiteral("A new ballast answers at short address 14 (fixture %1) in place of the project's "
                           "ballast, which did not answer: Patch asks whether it takes over that fixture or becomes "
                           "a new one.")
                .arg(number.at(13));
        const QString moved = QStringLiteral("%1 ballast found at another short address than its fixture is patched "
                                             "at: %2 ");
        EXPECT_EQ(found.count(removed), 1) << found.toStdString();
        EXPECT_EQ(found.count(replaced), 1) << found.toStdString();
        EXPECT_TRUE(found.contains(moved.arg(1).arg(number.at(4)))) << found.toStdString();
        EXPECT_EQ(found.count(QStringLiteral(" from 5 to 16.")), 1) << found.toStdString();
        EXPECT_FALSE(found.contains(QStringLiteral("patched as a new fixture"))) << found.toStdString();
        EXPECT_EQ(found.count(QStringLiteral("did not answer")), 2) << found.toStdString();
    }

    // A change on site typed at the running controller, as a technician
    // makes it, and the controller's word that it was made.
    void changeOnSite(const QByteArray& line, const QByteArray& told)
    {
        played.process.write(line + '\n');
        ASSERT_TRUE(waitUntil([&] { return played.output.contains(told); }, PlayedAnswerMs))
            << played.output.toStdString();
    }

    // The patch kept, the single type for all; the summary read and closed.
    QString patchKeepingAndSummarise(Helper& helper)
    {
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        if (current(helper) != Helper::AutoAssignPage) {
            ADD_FAILURE() << "no type page after the patch question";
            return {};
        }
        helper.autoAssignPage()->itemWidget(true)->click();
        if (current(helper) != Helper::SummaryPage) {
            ADD_FAILURE() << "no summary after Patch";
            return {};
        }
        const QString summary = helper.summaryPage()->summaryLabel()->text();
        closeSummary(helper);
        return summary;
    }

    StartedPlayedController changed;
};

TEST_F(DaliRecommissioningOnThePlayedController, GivenItsOldFixtureTheNewBallastKeepsItsPlaceAndIsReportedReplaced)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    placeAll();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    restartWithTheBusChanged();
    if (HasFatalFailure())
        return;
    const Walk walk = rediscoverAndPatch(true);
    if (HasFatalFailure())
        return;
    expectEachBallastToldOnce(walk.found, number);
    const std::uint32_t at14 = number.at(13);
    EXPECT_TRUE(walk.choices.contains(QStringLiteral("Give it fixture %1: Fixture %1 keeps its place, groups and scenes "
                                                     "and drives the new ballast at short address 14.\n")
                                          .arg(at14)))
        << walk.choices.toStdString();
    EXPECT_TRUE(walk.choices.contains(QStringLiteral("Patch it as a new fixture: A new fixture, not placed on a plan and "
                                                     "in no group, takes short address 14. Takes fixture %1 off the "
                                                     "patch, left on the plan without patch.\n")
                                          .arg(at14)))
        << walk.choices.toStdString();
    // The same fixture, still placed, drives the new ballast; the moved one
    // follows its ballast; the removed one's leaves the patch.
    const std::map<int, std::int32_t> after = fixtureAt();
    EXPECT_EQ(after.at(13), before.at(13));
    EXPECT_TRUE(UsageTracker::hasFixtureInstances(std::uint32_t(before.at(13))));
    EXPECT_EQ(after.at(15), before.at(4));
    EXPECT_FALSE(after.count(4));
    EXPECT_FALSE(patchedFixtures().count(before.at(15)));
    for (const int address : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14})
        EXPECT_EQ(after.at(address), before.at(address)) << address;
    EXPECT_EQ(fixtureCount(), Commissioned) << "no new fixture was made";
    EXPECT_TRUE(walk.summary.contains(replacedLine(at14, 14)))
        << walk.summary.toStdString();
    EXPECT_TRUE(walk.summary.contains(QStringLiteral("fixture %1 from 5 to 16").arg(number.at(4))))
        << walk.summary.toStdString();
    EXPECT_TRUE(walk.summary.contains(QStringLiteral("Removed or without power, taken off the patch and left on the "
                                                     "plan without patch: fixture %1 at 16.")
                                          .arg(number.at(15))))
        << walk.summary.toStdString();
    EXPECT_FALSE(walk.summary.contains(QStringLiteral("Added"))) << walk.summary.toStdString();
    EXPECT_EQ(walk.summary.count(QStringLiteral("fixture %1 ").arg(at14)), 1) << walk.summary.toStdString();
}

TEST_F(DaliRecommissioningOnThePlayedController, KeptAsANewFixtureTheNewBallastIsAddedAndTheOldOneRemoved)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    restartWithTheBusChanged();
    if (HasFatalFailure())
        return;
    const Walk walk = rediscoverAndPatch(false);
    if (HasFatalFailure())
        return;
    expectEachBallastToldOnce(walk.found, number);
    const std::map<int, std::int32_t> after = fixtureAt();
    ASSERT_TRUE(after.count(13));
    EXPECT_NE(after.at(13), before.at(13));
    EXPECT_FALSE(patchedFixtures().count(before.at(13)));
    EXPECT_EQ(after.at(15), before.at(4));
    const std::uint32_t at14 = number.at(13);
    // The ballast at 14 is present: its old fixture is told as replaced by
    // the new one, never as removed.
    EXPECT_TRUE(walk.summary.contains(QStringLiteral("Replaced at 14: the new ballast there is the new fixture %2, and "
                                                     "fixture %1, which the old ballast drove, is out of the project.")
                                          .arg(at14)
                                          .arg(numberOf(after.at(13)))))
        << walk.summary.toStdString();
    EXPECT_TRUE(walk.summary.contains(QStringLiteral("Removed or without power, taken off the patch and so out of the "
                                                     "project: fixture %1 at 16.")
                                          .arg(number.at(15))))
        << walk.summary.toStdString();
    // The new fixture is told once, on the replaced ballast's line, never
    // again among the new ballasts added.
    EXPECT_FALSE(walk.summary.contains(QStringLiteral("Added"))) << walk.summary.toStdString();
    EXPECT_EQ(walk.summary.count(QRegularExpression(QStringLiteral("\\bfixture %1\\b").arg(numberOf(after.at(13))))), 1)
        << walk.summary.toStdString();
    EXPECT_EQ(walk.summary.count(QRegularExpression(QStringLiteral("\\bfixture %1\\b").arg(at14))), 1)
        << walk.summary.toStdString();
}

// The replaced ballast at 14 patched as a new fixture while the old one is
// placed: the old fixture stays on the plan without patch, and its plan item
// says so (struck through while the plan shows what plays, its tip naming
// it as driving no light), as does the removed one's at 16; the kept ones'
// items do not. The summary says where the new fixture is: on no plan.
// Undo patches the old one again, and its item follows.
TEST_F(DaliRecommissioningOnThePlayedController, AFixtureLeftWithoutPatchIsMarkedOnThePlanAsDrivingNoLight)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    placeAll();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    const auto itemOf = [&](std::int32_t fixture) -> VeskoPlanFixtureItem* {
        const auto instances = UsageTracker::getInstancesOfFixture(std::uint32_t(fixture));
        return instances.empty() ? nullptr : engine->planScene().fixtureItem(int(*instances.begin()));
    };
    ASSERT_NE(itemOf(before.at(13)), nullptr);
    EXPECT_FALSE(itemOf(before.at(13))->isUnpatched()) << "patched, it is drawn as driving light";
    restartWithTheBusChanged();
    if (HasFatalFailure())
        return;
    const Walk walk = rediscoverAndPatch(false);
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> after = fixtureAt();
    ASSERT_TRUE(after.count(13));
    const std::int32_t fresh = after.at(13);
    ASSERT_NE(fresh, before.at(13));
    EXPECT_TRUE(UsageTracker::getInstancesOfFixture(std::uint32_t(fresh)).empty());
    const QString notDriven = QStringLiteral(": not patched, so it drives no light");
    for (const int address : {13, 15}) {
        VeskoPlanFixtureItem* item = itemOf(before.at(address));
        ASSERT_NE(item, nullptr) << address + 1;
        EXPECT_TRUE(item->isUnpatched()) << address + 1;
        ASSERT_NE(item->renderer(), nullptr);
        EXPECT_TRUE(item->renderer()->isUnpatched()) << address + 1;
        EXPECT_TRUE(item->toolTip().endsWith(notDriven)) << item->toolTip().toStdString();
    }
    for (const int address : {0, 4, 12}) {
        VeskoPlanFixtureItem* item = itemOf(before.at(address));
        ASSERT_NE(item, nullptr) << address + 1;
        EXPECT_FALSE(item->isUnpatched()) << address + 1;
        EXPECT_FALSE(item->toolTip().contains(notDriven)) << item->toolTip().toStdString();
    }
    EXPECT_TRUE(walk.summary.contains(QStringLiteral("Replaced at 14: the new ballast there is the new fixture %1, not "
                                                     "placed on a plan and in no group, and fixture %2, which the old "
                                                     "ballast drove, stays on the plan without patch, driving no light")
                                          .arg(numberOf(fresh))
                                          .arg(number.at(13))))
        << walk.summary.toStdString();
    QTest::keyClick(engine->gui().window(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return fixtureAt().count(13) && fixtureAt().at(13) == before.at(13); }));
    EXPECT_FALSE(itemOf(before.at(13))->isUnpatched()) << "patched again, its item shows it so";
    EXPECT_FALSE(itemOf(before.at(13))->toolTip().contains(notDriven));
}

// Readdressing all of thirty-two ballasts names each one's new address: a
// result longer than its room, which comes while the progress page shows.
// Read where the user is, first in the window the program opens with, then
// in that screen at the desktop's scale factors of 1.5 and 2 (as many
// logical pixels as those give), and in a large window with the text half
// as large again, the whole of it is reached.
TEST_F(DaliSecondPassOnABusWithRoom, AResultThatCameWhileAnotherPageShowedScrollsToItsLastLine)
{
    runHelper([&](Helper& helper) { patchAll(helper, 30); });
    runHelper([&](Helper& helper) {
        DiscoveredDaliBallastsPage& page = *helper.ballastsPage();
        resizeWindow(*engine, helper, QSize(1024, 768), 1.0);
        discover(helper, 30);
        if (HasFatalFailure())
            return;
        QStringList question;
        readdressAll(helper, question);
        ASSERT_TRUE(waitUntil(
            [&] {
                return page.resultLabel()->text().startsWith(QStringLiteral("32 ballast(s) got a short address"))
                       && current(helper) == Helper::BallastsPage;
            },
            ReaddressMs))
            << played.output.toStdString();
        const std::vector<std::tuple<QSize, double, std::string>> sizes{
            {QSize(1024, 768), 1.0, "1024 x 768"},
            {QSize(683, 512), 1.0, "1024 x 768 at scale 1.5"},
            {QSize(512, 384), 1.0, "1024 x 768 at scale 2"},
            {QSize(1600, 1000), 1.5, "1600 x 1000, text at 1.5"}};
        for (const auto& [size, scale, where] : sizes) {
            if (size != QSize(1024, 768))
                resizeWindow(*engine, helper, size, scale);
            ASSERT_GT(page.resultArea()->verticalScrollBar()->maximum(), 0)
                << where << ": the result is longer than its room";
            expectTheWholeResultReachable(page, where);
        }
        answerNextMessage(QStringLiteral("Close anyway"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
}

// Two ballasts exchanged on site and one taken out, typed at the running
// controller: each new ballast is answered apart, by keys, one taking over
// its old fixture and the other becoming a new fixture, and the summary says
// what became of each (the old fixture given to its new ballast is replaced,
// never removed).
TEST_F(DaliRecommissioningOnThePlayedController, EachReplacedBallastIsAnsweredApartAndTheSummaryTellsEach)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    placeAll();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    changeOnSite("dali replace 14", "DALI ballast at short address 14 replaced");
    changeOnSite("dali replace 15", "DALI ballast at short address 15 replaced");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    if (HasFatalFailure())
        return;
    QString found;
    QString given;
    QString fresh;
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 1);
        if (HasFatalFailure())
            return;
        found = helper.ballastsPage()->resultLabel()->text();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        DaliBallastReplacementPage& page = *helper.replacementPage();
        for (const int address : {13, 14}) {
            ASSERT_NE(page.choiceButton(address, true), nullptr) << address;
            EXPECT_TRUE(page.choiceButton(address, true)->isChecked())
                << "a new ballast where a silent one was is offered as its replacement";
        }
        EXPECT_EQ(page.choiceButton(15, true), nullptr) << "the removed ballast's address has no new ballast";
        // Tab and Shift+Tab reach each row's answers and the buttons, in
        // reading order, and come round inside the helper.
        ASSERT_EQ(QApplication::focusWidget(), page.choiceButton(13, true));
        AppTest::HelperFocusRing::walk(helper, [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        });
        // The first row's answer has the focus; Down and Up move between
        // the answers of that row alone.
        page.choiceButton(13, true)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), page.choiceButton(13, true));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(page.choiceButton(13, false)->isChecked());
        EXPECT_TRUE(page.choiceButton(14, true)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_TRUE(page.choiceButton(13, true)->isChecked());
        EXPECT_TRUE(page.choiceButton(14, true)->isChecked());
        // Laid out, every answer shows its words whole.
        for (const int address : {13, 14})
            for (const bool give : {true, false}) {
                QRadioButton& answer = *page.choiceButton(address, give);
                ASSERT_TRUE(waitUntil([&] { return !answer.visibleRegion().isEmpty(); }));
                EXPECT_GE(answer.width(), answer.sizeHint().width()) << answer.text().toStdString();
            }
        // Tab reaches the second row, whose answer stays as it was until
        // Down patches its ballast as a new fixture.
        page.choiceButton(13, true)->setFocus(Qt::TabFocusReason);
        for (int tab = 0; tab < 6 && QApplication::focusWidget() != page.choiceButton(14, true); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), page.choiceButton(14, true));
        EXPECT_TRUE(page.choiceButton(14, true)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(page.choiceButton(14, false)->isChecked());
        EXPECT_TRUE(page.choiceButton(13, true)->isChecked());
        given = page.rowDescription(13)->text();
        fresh = page.rowDescription(14)->text();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        summary = patchKeepingAndSummarise(helper);
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(found.contains(QStringLiteral("New ballasts answer at short addresses 14 (fixture %1) and 15 "
                                              "(fixture %2) in place of the project's ballasts, which did not answer: "
                                              "Patch asks whether each takes over its fixture or becomes a new one.")
                                   .arg(number.at(13))
                                   .arg(number.at(14))))
        << found.toStdString();
    EXPECT_EQ(given, QStringLiteral("Fixture %1 keeps its place, groups and scenes and drives the new ballast at short "
                                    "address 14.")
                         .arg(number.at(13)));
    EXPECT_EQ(fresh, QStringLiteral("A new fixture, not placed on a plan and in no group, takes short address 15. "
                                    "Takes fixture %1 off the patch, left on the plan without patch.")
                         .arg(number.at(14)));
    // Each fixture's ballast: 14 keeps its fixture, still placed; 15 is a
    // new fixture, the old one off the patch and left on the plan; the
    // patch kept, the removed 16 keeps its short address.
    const std::map<int, std::int32_t> after = fixtureAt();
    for (int address = 0; address < 13; ++address)
        EXPECT_EQ(after.at(address), before.at(address)) << address;
    EXPECT_EQ(after.at(13), before.at(13));
    EXPECT_TRUE(UsageTracker::hasFixtureInstances(std::uint32_t(before.at(13))));
    ASSERT_TRUE(after.count(14));
    EXPECT_NE(after.at(14), before.at(14));
    EXPECT_EQ(after.at(15), before.at(15));
    EXPECT_FALSE(patchedFixtures().count(before.at(14)));
    EXPECT_EQ(fixtureCount(), Commissioned + 1) << "one new fixture; the one off the patch stays on the plan";
    EXPECT_TRUE(summary.contains(replacedLine(number.at(13), 14)))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Replaced at 15: the new ballast there is the new fixture %2, not "
                                                "placed on a plan and in no group, and fixture %1, which the old "
                                                "ballast drove, stays on the plan without patch, driving no light "
                                                "(struck through there while the plan shows what plays).")
                                     .arg(number.at(14))
                                     .arg(numberOf(after.at(14)))))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("fixture %1 at 15.").arg(number.at(14)))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Removed or without power, still patched at their short address: "
                                                "fixture %1 at 16.")
                                     .arg(number.at(15))))
        << summary.toStdString();
    EXPECT_EQ(summary.count(QStringLiteral("fixture %1 ").arg(number.at(13))), 1) << summary.toStdString();
}

// A ballast put in from the box and not addressed: the ballasts page and the
// summary say that Patch left it unpatched, and why.
TEST_F(DaliRecommissioningOnThePlayedController, ABallastLeftWithoutAShortAddressIsToldAsNotPatched)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    changeOnSite("dali add new", "DALI ballast added without a short address");
    if (HasFatalFailure())
        return;
    QString found;
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned);
        if (HasFatalFailure())
            return;
        found = helper.ballastsPage()->resultLabel()->text();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        summary = patchKeepingAndSummarise(helper);
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(found.contains(QStringLiteral("1 ballast answers without a short address."))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("Patch leaves the ballast without a short address unpatched: a fixture "
                                              "is patched at a short address.")))
        << found.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Not patched: 1 ballast answers without a short address, and a "
                                                "fixture is patched at one. Address ballasts on the ballasts page "
                                                "gives it one; then patch again.")))
        << summary.toStdString();
    EXPECT_EQ(fixtureAt(), before);
}

// Rediscovered and patched with nothing changed on the bus, with either
// answer to the patch question: the project is not marked changed and saves
// to the same bytes.
TEST_F(DaliRecommissioningOnThePlayedController, ASecondPassWithNothingChangedLeavesTheProjectAsSaved)
{
    commission();
    if (HasFatalFailure())
        return;
    TestSupport::TempDir folder;
    const QString first = folder.file(QStringLiteral("first.kvproj"));
    const QString second = folder.file(QStringLiteral("second.kvproj"));
    QString error;
    ASSERT_TRUE(saveProject(open->project, first, error)) << error.toStdString();
    ASSERT_FALSE(open->project.isModified());
    for (const auto option :
         {ConfirmDaliPatchOverwritePage::KeepNonClashingPatch, ConfirmDaliPatchOverwritePage::DiscardAllPatch}) {
        SCOPED_TRACE(int(option));
        QString title;
        runHelper([&](Helper& helper) {
            discover(helper, Commissioned);
            if (HasFatalFailure())
                return;
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
            helper.patchOverwritePage()->itemWidget(QVariant::fromValue(option))->click();
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
            ASSERT_EQ(current(helper), Helper::SummaryPage);
            auto* header = helper.summaryPage()->findChild<VeskoHeaderLabel*>();
            title = header ? header->titleLabel()->text() : QString();
            closeSummary(helper);
        });
        EXPECT_EQ(title, QStringLiteral("Nothing in the DALI patch changed."));
        EXPECT_FALSE(open->project.isModified());
    }
    ASSERT_TRUE(saveProject(open->project, second, error)) << error.toStdString();
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the saved file is byte-identical";
}

// A floor of sixteen commissioned, then changed at the running controller as
// a technician changes it: the ballasts at 15 and 16 taken out, those at 9
// and 10 exchanged for new ones holding their addresses, one added at the
// free 17 and two from the box without a short address. The new ballast at
// 9 is patched as a new fixture, the one at 10 given its old fixture, the
// patch kept.
class DaliChangedFloorOnThePlayedController : public DaliRecommissioningOnThePlayedController
{
protected:
    struct Seen
    {
        QString found;
        // Per row of the ballasts list: its title and what it says it is.
        std::vector<std::pair<QString, QString>> rows;
        // Its tip, by the row's title.
        std::map<QString, QString> tips;
        QString discard;
        QString keep;
        QString summary;
    };

    void changeTheFloor()
    {
        changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
        changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
        changeOnSite("dali replace 9", "DALI ballast at short address 9 replaced");
        changeOnSite("dali replace 10", "DALI ballast at short address 10 replaced");
        changeOnSite("dali add 17", "DALI ballast added at short address 17");
        for (int i = 1; i <= 2; ++i) {
            played.process.write("dali add new\n");
            ASSERT_TRUE(waitUntil(
                [&] { return played.output.count("DALI ballast added without a short address") >= i; },
                PlayedAnswerMs))
                << played.output.toStdString();
        }
    }

    // The ballasts the changed floor answers with.
    int foundRows = Commissioned - 2 + 1;

    // `atSummary` runs while the summary shows, before its Close.
    Seen walkTheChangedFloor(const std::function<void(Helper&)>& atStart = {},
                             const std::function<void(Helper&)>& atSummary = {})
    {
        Seen seen;
        runHelper([&](Helper& helper) {
            if (atStart)
                atStart(helper);
            discover(helper, foundRows);
            if (HasFatalFailure())
                return;
            DiscoveredDaliBallastsPage& ballasts = *helper.ballastsPage();
            seen.found = ballasts.resultLabel()->text();
            QListView& view = *ballasts.view();
            for (int row = 0; row < view.model()->rowCount(); ++row) {
                const std::optional<CardStyle> card = drawnCard(view, view.model()->index(row, 0));
                ASSERT_TRUE(card);
                seen.rows.emplace_back(card->title, card->subtitle);
                seen.tips[card->title] = view.model()->index(row, 0).data(Qt::ToolTipRole).toString();
            }
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::ReplacementPage);
            DaliBallastReplacementPage& page = *helper.replacementPage();
            ASSERT_NE(page.choiceButton(9, true), nullptr);
            ASSERT_TRUE(page.choiceButton(9, true)->isChecked());
            clickOnceLaidOut(*page.choiceButton(8, false));
            ASSERT_TRUE(page.choiceButton(8, false)->isChecked());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
            ConfirmDaliPatchOverwritePage& question = *helper.patchOverwritePage();
            const auto words = [&](ConfirmDaliPatchOverwritePage::Option option) {
                auto* card = qobject_cast<CardButton*>(question.itemWidget(QVariant::fromValue(option)));
                return card ? card->card.subtitle : QString();
            };
            seen.discard = words(ConfirmDaliPatchOverwritePage::DiscardAllPatch);
            seen.keep = words(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch);
            question.itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))->click();
            ASSERT_EQ(current(helper), Helper::AutoAssignPage);
            helper.autoAssignPage()->itemWidget(true)->click();
            ASSERT_EQ(current(helper), Helper::SummaryPage);
            seen.summary = helper.summaryPage()->summaryLabel()->text();
            if (atSummary)
                atSummary(helper);
            closeSummary(helper);
        });
        return seen;
    }
};

TEST_F(DaliChangedFloorOnThePlayedController, AReplacedBallastPatchedAnewIsToldAsReplacedNeverAsRemoved)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    changeTheFloor();
    if (HasFatalFailure())
        return;
    const Seen seen = walkTheChangedFloor();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> after = fixtureAt();
    ASSERT_TRUE(after.count(8));
    EXPECT_NE(after.at(8), before.at(8)) << "the new ballast at 9 is a new fixture";
    EXPECT_EQ(after.at(9), before.at(9)) << "the new ballast at 10 drives its old fixture";
    EXPECT_FALSE(patchedFixtures().count(before.at(8)));
    const QString summary = seen.summary;
    EXPECT_TRUE(summary.contains(QStringLiteral("Replaced at 9: the new ballast there is the new fixture %2, and "
                                                "fixture %1, which the old ballast drove, is out of the project.")
                                     .arg(number.at(8))
                                     .arg(numberOf(after.at(8)))))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Removed or without power, still patched at their short address: "
                                                "fixture %1 at 15, fixture %2 at 16.")
                                     .arg(number.at(14))
                                     .arg(number.at(15))))
        << summary.toStdString();
    // A ballast present is never told as removed or without power.
    for (const QString& line : summary.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Removed")))
            for (const int present : {8, 9, 16})
                EXPECT_FALSE(line.contains(QStringLiteral(" at %1,").arg(present + 1))
                             || line.contains(QStringLiteral(" at %1.").arg(present + 1)))
                    << line.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Added, not placed on a plan and in no group: fixture %1 at 17.")
                                     .arg(numberOf(after.at(16)))))
        << summary.toStdString();
}

// Each row of the ballasts list, as assistive technology reads it, says
// which fixture is patched at its short address, or that none is, after
// what the row is; the card's title and word stay as they were.
TEST_F(DaliChangedFloorOnThePlayedController, EachBallastRowSaysWhichFixtureItIsPatchedTo)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeTheFloor();
    if (HasFatalFailure())
        return;
    std::map<QString, QString> described;
    std::map<QString, QString> mark;
    runHelper([&](Helper& helper) {
        discover(helper, foundRows);
        if (HasFatalFailure())
            return;
        QListView& view = *helper.ballastsPage()->view();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        ASSERT_NE(list, nullptr);
        for (int each = 0; each < list->childCount(); ++each) {
            QAccessibleInterface* row = list->child(each);
            if (row)
                described[row->text(QAccessible::Name)] = row->text(QAccessible::Description);
        }
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            const std::optional<CardStyle> card = drawnCard(view, view.model()->index(row, 0));
            ASSERT_TRUE(card);
            mark[card->title] = card->subtitle;
        }
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(mark[QStringLiteral("1")], QStringLiteral("Kept"));
    EXPECT_EQ(mark[QStringLiteral("17")], QStringLiteral("New"));
    EXPECT_EQ(described[QStringLiteral("1")],
              QStringLiteral("Kept: fixture %1. Patched to fixture %1 at short address 1.").arg(number.at(0)));
    EXPECT_EQ(described[QStringLiteral("9")],
              QStringLiteral("Replaced: a new ballast where fixture %1's ballast did not answer. Patched to fixture "
                             "%1 at short address 9.")
                  .arg(number.at(8)));
    EXPECT_EQ(described[QStringLiteral("17")],
              QStringLiteral("New: not in the project yet. Not patched: no fixture is patched at short address 17."));
    EXPECT_TRUE(described[QStringLiteral("15")].endsWith(
        QStringLiteral("Patched to fixture %1 at short address 15.").arg(number.at(14))))
        << described[QStringLiteral("15")].toStdString();
    EXPECT_TRUE(described[QStringLiteral("No short address")].endsWith(
        QStringLiteral("Not patched: a fixture is patched at a short address, and this ballast has none.")))
        << described[QStringLiteral("No short address")].toStdString();
}

TEST_F(DaliChangedFloorOnThePlayedController, TheBallastsPageNamesEachNewBallastAndEachRowSaysWhatItIs)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeTheFloor();
    if (HasFatalFailure())
        return;
    const Seen seen = walkTheChangedFloor();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(seen.found.contains(QStringLiteral("The ballast at 17 is new: Patch makes it a new fixture.")))
        << seen.found.toStdString();
    std::map<QString, QString> mark;
    for (const auto& [title, words] : seen.rows)
        if (title != QStringLiteral("No short address"))
            mark[title] = words;
    EXPECT_EQ(mark[QStringLiteral("1")], QStringLiteral("Kept"));
    EXPECT_EQ(seen.tips.at(QStringLiteral("1")), QStringLiteral("Kept: fixture %1").arg(number.at(0)));
    EXPECT_EQ(mark[QStringLiteral("9")], QStringLiteral("Replaced"));
    EXPECT_EQ(seen.tips.at(QStringLiteral("9")),
              QStringLiteral("Replaced: a new ballast where fixture %1's ballast did not answer").arg(number.at(8)));
    EXPECT_EQ(mark[QStringLiteral("17")], QStringLiteral("New"));
    EXPECT_EQ(seen.tips.at(QStringLiteral("17")), QStringLiteral("New: not in the project yet"));
    EXPECT_EQ(seen.tips.at(QStringLiteral("No short address")),
              QStringLiteral("New: without a short address. Address ballasts gives it one."));
    // The ballasts that did not answer are rows of their own.
    EXPECT_EQ(mark[QStringLiteral("15")], QStringLiteral("Did not answer"));
    EXPECT_EQ(mark[QStringLiteral("16")], QStringLiteral("Did not answer"));
    const auto unaddressed = std::count_if(seen.rows.begin(), seen.rows.end(), [](const auto& row) {
        return row.first == QStringLiteral("No short address")
               && row.second == QStringLiteral("New, no address");
    });
    EXPECT_EQ(unaddressed, 2) << "each ballast without a short address is listed as such";
    EXPECT_EQ(seen.rows.size(), std::size_t(Commissioned - 2 + 1 + 2 + 2));
}

// A ballast that did not answer, its fixture kept patched at its short
// address ("Keep non-clashing patch"), and a new ballast put at that address
// a week later: the new one is a replacement the user is asked about, never
// the fixture's own ballast kept. The project still knows which ballast the
// fixture was given, although it was silent at the run between.
TEST_F(DaliChangedFloorOnThePlayedController, ANewBallastWhereASilentOneStayedPatchedIsToldReplacedNotKept)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeTheFloor();
    if (HasFatalFailure())
        return;
    walkTheChangedFloor();
    if (HasFatalFailure())
        return;
    changeOnSite("dali add 15", "DALI ballast added at short address 15");
    if (HasFatalFailure())
        return;
    QString mark;
    QString tip;
    runHelper([&](Helper& helper) {
        // One row an address: the new ballast at 15 stands in the silent one's row.
        discover(helper, Commissioned);
        if (HasFatalFailure())
            return;
        QListView& view = *helper.ballastsPage()->view();
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            const std::optional<CardStyle> card = drawnCard(view, view.model()->index(row, 0));
            ASSERT_TRUE(card);
            if (card->title == QStringLiteral("15")) {
                mark = card->subtitle;
                tip = view.model()->index(row, 0).data(Qt::ToolTipRole).toString();
            }
        }
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(mark, QStringLiteral("Replaced"));
    EXPECT_EQ(tip, QStringLiteral("Replaced: a new ballast where fixture %1's ballast did not answer").arg(number.at(14)));
}

TEST_F(DaliRecommissioningOnThePlayedController, AMovedBallastsRowSaysFromWhereAndWithWhichFixture)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    restartWithTheBusChanged();
    if (HasFatalFailure())
        return;
    QString moved;
    QString kept;
    int rowsAt16 = 0;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 1);
        if (HasFatalFailure())
            return;
        QListView& view = *helper.ballastsPage()->view();
        const std::optional<CardStyle> movedCard = drawnCard(view, rowOf(*view.model(), 15));
        const std::optional<CardStyle> keptCard = drawnCard(view, rowOf(*view.model(), 0));
        ASSERT_TRUE(movedCard && keptCard);
        moved = movedCard->subtitle + QLatin1Char('|')
                + rowOf(*view.model(), 15).data(Qt::ToolTipRole).toString();
        for (int row = 0; row < view.model()->rowCount(); ++row)
            if (view.model()->index(row, 0).data().toString() == QStringLiteral("16"))
                ++rowsAt16;
        kept = keptCard->subtitle + QLatin1Char('|') + rowOf(*view.model(), 0).data(Qt::ToolTipRole).toString();
        answerNextMessage(QStringLiteral("Close anyway"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    // The only row at 16: it says the fate of the ballast that did not answer there too.
    EXPECT_EQ(moved, QStringLiteral("Moved from 5|Moved from 5: fixture %1. Ballast 16 (fixture %2) did not answer: "
                                    "removed or without power.")
                         .arg(number.at(4))
                         .arg(number.at(15)));
    EXPECT_EQ(rowsAt16, 1) << "one address, one row";
    EXPECT_EQ(kept, QStringLiteral("Kept|Kept: fixture %1").arg(number.at(0)));
}

TEST_F(DaliChangedFloorOnThePlayedController, EachPatchAnswerSaysHowManyFixturesItKeepsAndDrops)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    const Seen seen = walkTheChangedFloor();
    if (HasFatalFailure())
        return;
    // Discarding keeps the 12 found again and the one given to its new
    // ballast, and drops 9's, 15's and 16's; keeping also keeps 15 and 16
    // at their short addresses.
    EXPECT_TRUE(seen.discard.startsWith(QStringLiteral("Keeps 13 fixtures; 3 fixtures leave the patch. "))) << seen.discard.toStdString();
    EXPECT_TRUE(seen.keep.startsWith(QStringLiteral("Keeps 15 fixtures; 1 fixture leaves the patch. "))) << seen.keep.toStdString();
    EXPECT_FALSE(seen.keep.contains(QStringLiteral("Both answers"))) << "they differ, and the counts say so";
}

// A ballast of the project given no type on the type page is its fixture
// still: the page says so (kept as patched, or leaving the patch when it is
// discarded), not "Unassigned" alone.
TEST_F(DaliDiscoveryInProgram, TheTypePageSaysWhichFixtureAnUntypedBallastIs)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    addGear({0, 1});
    connectUnit();
    runHelper([&](Helper& helper) {
        discover(helper, 2);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::AssignTypesPage);
        helper.assignTypesPage()->selectAllAction()->trigger();
        clickType(helper, driverKey());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        closeSummary(helper);
    });
    const std::map<int, std::int32_t> before = fixtureAt();
    ASSERT_EQ(before.size(), 2u);
    const auto number = [&](int address) {
        const auto record = Archive::findCommittedObject<Fixture>(std::uint32_t(before.at(address)), open->db());
        return record ? record->getUserNumber() : 0;
    };
    std::map<ConfirmDaliPatchOverwritePage::Option, QString> shown;
    std::map<ConfirmDaliPatchOverwritePage::Option, QString> subtitle;
    for (const auto option :
         {ConfirmDaliPatchOverwritePage::KeepNonClashingPatch, ConfirmDaliPatchOverwritePage::DiscardAllPatch})
        runHelper([&](Helper& helper) {
            discover(helper, 2);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
            helper.patchOverwritePage()->itemWidget(QVariant::fromValue(option))->click();
            ASSERT_EQ(current(helper), Helper::AssignTypesPage);
            shown[option] = rowOf(*helper.assignTypesPage()->ballastList()->model(), 0).data().toString();
            auto* header = helper.assignTypesPage()->findChild<VeskoHeaderLabel*>();
            ASSERT_NE(header, nullptr);
            subtitle[option] = header->subtitleLabel()->text();
        });
    EXPECT_EQ(shown[ConfirmDaliPatchOverwritePage::KeepNonClashingPatch],
              QStringLiteral("1: Patched to fixture %1").arg(number(0)));
    EXPECT_EQ(shown[ConfirmDaliPatchOverwritePage::DiscardAllPatch],
              QStringLiteral("1: Unassigned: fixture %1 leaves the patch").arg(number(0)));
    EXPECT_EQ(subtitle[ConfirmDaliPatchOverwritePage::KeepNonClashingPatch],
              QStringLiteral("Clashing ballasts and new ones given no type will not be patched; the project's "
                             "ballasts given no type keep their patch."));
    EXPECT_EQ(subtitle[ConfirmDaliPatchOverwritePage::DiscardAllPatch],
              QStringLiteral("Unassigned and clashing ballasts will not be patched."));
}

// One, two and three ballasts taken out and as many new ones put in: the
// question before addressing and every heading of the summary count
// ballasts, each in the form its count takes.
class DaliCountsOnThePlayedController : public DaliRecommissioningOnThePlayedController,
                                        public ::testing::WithParamInterface<int>
{
};

TEST_P(DaliCountsOnThePlayedController, TheQuestionAndEveryHeadingCountBallastsInTheFormOfTheirCount)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const int n = GetParam();
    commission();
    if (HasFatalFailure())
        return;
    for (int address = 1; address <= n; ++address)
        changeOnSite("dali remove " + QByteArray::number(address),
                     "DALI ballast at short address " + QByteArray::number(address) + " removed");
    for (int i = 1; i <= n; ++i) {
        played.process.write("dali add new\n");
        ASSERT_TRUE(waitUntil([&] { return played.output.count("DALI ballast added without a short address") >= i; },
                              PlayedAnswerMs))
            << played.output.toStdString();
    }
    QStringList asked;
    QString counts;
    QString summary;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - n);
        if (HasFatalFailure())
            return;
        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        answerNextMessageOrFail(QStringLiteral("Keep them for their fixtures"), &asked);
        QTest::mouseClick(address, Qt::LeftButton);
        DaliBallastModel& model = *helper.engine().ballastModel();
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage && model.rowCount() == Commissioned; },
                              PlayedAnswerMs))
            << played.output.toStdString();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        counts = helper.summaryPage()->countsLabel()->text();
        summary = helper.summaryPage()->summaryLabel()->text();
        closeSummary(helper);
    });
    if (HasFatalFailure())
        return;
    const QString title = n == 1 ? QStringLiteral("Are you sure you want to address the ballast?")
                                 : QStringLiteral("Are you sure you want to address the ballasts?");
    EXPECT_TRUE(asked.contains(title)) << asked.join(QLatin1Char('|')).toStdString();
    const QString ballasts = n == 1 ? QStringLiteral("1 ballast") : QStringLiteral("%1 ballasts").arg(n);
    const QStringList lines = counts.split(QLatin1Char('\n'));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Kept: %1 ballasts").arg(Commissioned - n),
                                  QStringLiteral("Added: %1 new %2").arg(n).arg(n == 1 ? "ballast" : "ballasts"),
                                  QStringLiteral("Removed or without power: ") + ballasts}))
        << counts.toStdString();
    EXPECT_TRUE(summary.contains(n == 1 ? QStringLiteral("The fixture drives no ballast now: the levels go to short "
                                                         "address 1,")
                                        : QStringLiteral("The fixtures drive no ballast now: the levels go to short "
                                                         "addresses 1 ")))
        << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OneTwoThree, DaliCountsOnThePlayedController, ::testing::Values(1, 2, 3));

// In the window the program opens with, each group of the summary is named
// with its count in view at once, and the list of what each holds is read
// to its end by keys.
TEST_F(DaliChangedFloorOnThePlayedController, AtTheSmallestWindowEverySummaryHeadingIsInView)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    std::map<QString, bool> inView;
    const QStringList headings{QStringLiteral("Kept: 12 ballasts"), QStringLiteral("Replaced: 2 ballasts"),
                               QStringLiteral("Added: 1 new ballast"),
                               QStringLiteral("Removed or without power: 2 ballasts"),
                               QStringLiteral("Not patched: 2 ballasts without a short address")};
    walkTheChangedFloor([&](Helper& helper) { resizeWindow(*engine, helper, QSize(1024, 768), 1.0); },
                        [&](Helper& helper) {
                            for (int i = 0; i < 3; ++i)
                                QCoreApplication::processEvents();
                            DaliPatchSummaryPage& page = *helper.summaryPage();
                            // A heading is in view when the label that holds
                            // it is shown whole on the page.
                            for (const QLabel* label : page.findChildren<QLabel*>()) {
                                if (!label->isVisible()
                                    || label->visibleRegion().boundingRect() != label->rect())
                                    continue;
                                for (const QString& heading : headings)
                                    if (label->text().split(QLatin1Char('\n')).contains(heading)
                                        || label->text().contains(QLatin1Char('\n') + heading + QLatin1Char('\n')))
                                        inView[heading] = true;
                            }
                            auto* area = page.findChild<QScrollArea*>();
                            ASSERT_NE(area, nullptr);
                            if (area->verticalScrollBar()->maximum() > 0)
                                expectScrollsByWheelAndKeys(*area, *page.summaryLabel(), *helper.finishButton(),
                                                            "the summary at 1024 x 768");
                        });
    if (HasFatalFailure())
        return;
    for (const QString& heading : headings)
        EXPECT_TRUE(inView[heading]) << heading.toStdString();
}

// Whether a card's words beside its title are drawn whole: the room the card
// gives them (a third of what its title and actions leave) against their width.
bool wordsBesideFit(const CardStyle& card)
{
    const double w = card.rect.width();
    const double third = (w - cardTextLeft(card) - cardRightReserve(card) - 9) / 3;
    const double room = int(third) + 9;
    return QFontMetricsF(card.subtitleFont).horizontalAdvance(card.subtitle) <= room;
}

// Each ballast of the project that did not answer is a row of the ballasts
// list in its address's place, saying so with its fixture, as kept, moved,
// replaced and new ones are; a click on it readdresses nothing.
TEST_F(DaliChangedFloorOnThePlayedController, EachBallastThatDidNotAnswerIsARowOfItsOwn)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    if (HasFatalFailure())
        return;
    std::vector<std::pair<QString, QString>> rows;
    std::vector<QString> tips;
    runHelper([&](Helper& helper) {
        resizeWindow(*engine, helper, QSize(1024, 768), 1.0);
        discover(helper, Commissioned - 2);
        if (HasFatalFailure())
            return;
        QListView& view = *helper.ballastsPage()->view();
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            const std::optional<CardStyle> card = drawnCard(view, view.model()->index(row, 0));
            ASSERT_TRUE(card);
            EXPECT_TRUE(wordsBesideFit(*card)) << card->subtitle.toStdString() << " at 1024 x 768";
            rows.emplace_back(card->title, card->subtitle);
            tips.push_back(view.model()->index(row, 0).data(Qt::ToolTipRole).toString());
        }
        ASSERT_EQ(rows.size(), std::size_t(Commissioned));
        const QModelIndex missing = view.model()->index(Commissioned - 1, 0);
        view.scrollTo(missing);
        const QRect rect = view.visualRect(missing);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.width() / 4, rect.center().y()));
        EXPECT_EQ(current(helper), Helper::BallastsPage) << "no ballast to readdress";
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    if (HasFatalFailure())
        return;
    ASSERT_EQ(rows.size(), std::size_t(Commissioned));
    for (int address = 0; address < Commissioned - 2; ++address) {
        EXPECT_EQ(rows[std::size_t(address)].first, QString::number(address + 1));
        EXPECT_EQ(rows[std::size_t(address)].second, QStringLiteral("Kept"));
    }
    for (const int address : {14, 15}) {
        EXPECT_EQ(rows[std::size_t(address)].first, QString::number(address + 1));
        EXPECT_EQ(rows[std::size_t(address)].second, QStringLiteral("Did not answer"));
        EXPECT_EQ(tips[std::size_t(address)], QStringLiteral("Ballast %1 (fixture %2) did not answer: removed or "
                                                             "without power.")
                                                  .arg(address + 1)
                                                  .arg(number.at(address)));
    }
}

// Two ballasts removed and two new ones put in without a short address:
// Address ballasts asks, and kept for their fixtures the removed ones'
// short addresses stay free, the new ballasts numbered after them; Patch
// keeps the fixtures where they were and adds the new ones.
TEST_F(DaliRecommissioningOnThePlayedController, AddressingKeepsTheShortAddressesOfBallastsThatDidNotAnswerFree)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    for (int i = 1; i <= 2; ++i) {
        played.process.write("dali add new\n");
        ASSERT_TRUE(waitUntil([&] { return played.output.count("DALI ballast added without a short address") >= i; },
                              PlayedAnswerMs))
            << played.output.toStdString();
    }
    QStringList asked;
    QString summary;
    std::vector<QString> marks;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 2);
        if (HasFatalFailure())
            return;
        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        answerNextMessageOrFail(QStringLiteral("Keep them for their fixtures"), &asked);
        QTest::mouseClick(address, Qt::LeftButton);
        DaliBallastModel& model = *helper.engine().ballastModel();
        ASSERT_TRUE(waitUntil([&] { return current(helper) == Helper::BallastsPage && model.rowCount() == Commissioned; },
                              PlayedAnswerMs))
            << played.output.toStdString();
        EXPECT_EQ(model.state(14), DaliBallastState::Free);
        EXPECT_EQ(model.state(15), DaliBallastState::Free);
        EXPECT_EQ(model.state(16), DaliBallastState::Addressed);
        EXPECT_EQ(model.state(17), DaliBallastState::Addressed);
        QAbstractItemModel& rows = *helper.ballastsPage()->view()->model();
        for (int row = 0; row < rows.rowCount(); ++row)
            marks.push_back(rows.index(row, 0).data(DiscoveredDaliBallastRows::MarkRole).toString());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage) << "no new ballast answers where an old one did";
        summary = patchKeepingAndSummarise(helper);
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(asked.join(QLatin1Char('|')).contains(
        QStringLiteral("The ballasts at short addresses 15 (fixture %1) and 16 (fixture %2) did not answer: removed "
                       "or without power. Keep their addresses for their fixtures")
            .arg(number.at(14))
            .arg(number.at(15))))
        << asked.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(marks.size(), std::size_t(Commissioned + 2));
    EXPECT_EQ(marks[14], QStringLiteral("Did not answer"));
    EXPECT_EQ(marks[15], QStringLiteral("Did not answer"));
    const std::map<int, std::int32_t> after = fixtureAt();
    EXPECT_EQ(after.at(14), before.at(14));
    EXPECT_EQ(after.at(15), before.at(15));
    ASSERT_TRUE(after.count(16) && after.count(17)) << summary.toStdString();
    for (const int address : {16, 17})
        EXPECT_FALSE(std::any_of(before.begin(), before.end(),
                                 [&](const auto& each) { return each.second == after.at(address); }))
            << "a new fixture at " << address + 1;
    EXPECT_TRUE(summary.contains(QStringLiteral("Removed or without power, still patched at their short address: "
                                                "fixture %1 at 15, fixture %2 at 16.")
                                     .arg(number.at(14))
                                     .arg(number.at(15))))
        << summary.toStdString();
}

// A clash where a ballast of the project did not answer at another short
// address: the question names where the other ballast goes, passing over
// that address, which stays free for its fixture.
TEST_F(DaliRecommissioning, ResolvingAClashSaysWhereTheOtherBallastGoesAndPassesOverAKeptAddress)
{
    commission();
    if (HasFatalFailure())
        return;
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::uint32_t number15 = numberOf(before.at(14));
    bus.gear.erase(bus.gear.begin() + 14);
    FakeDaliBus::Gear sharing;
    sharing.shortAddress = 3;
    sharing.random = 0x100001u;
    sharing.randomise = 0x100001u;
    bus.gear.push_back(sharing);
    QStringList asked;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 1);
        if (HasFatalFailure())
            return;
        DaliBallastModel& model = *helper.engine().ballastModel();
        ASSERT_TRUE(model.clashSet().test(3));
        answerNextMessage(QStringLiteral("Resolve clash"), &asked);
        clickBallast(helper, 3);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && model.rowCount() == Commissioned; }, 30000));
        EXPECT_TRUE(model.clashSet().none());
        EXPECT_EQ(model.state(14), DaliBallastState::Free) << "kept for its fixture";
        EXPECT_EQ(model.state(16), DaliBallastState::Addressed);
        answerNextMessage(QStringLiteral("Close anyway"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    const QString text = asked.join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QStringLiteral("More than one ballast answers at short address 4. The one with the "
                                             "lowest random address keeps it; the next moves to short address 17, "
                                             "the first free one after it")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Short address 15 (fixture %1) stays free for its fixture, whose ballast "
                                             "did not answer.")
                                  .arg(number15)))
        << text.toStdString();
}

// The summary says each count once, over the list of what each group holds,
// and calls each thing by one noun: a replaced ballast is a ballast in the
// counts and in the list.
TEST_F(DaliChangedFloorOnThePlayedController, EachCountOfTheSummaryIsSaidOnceWithOneNounForEachThing)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    QString shown;
    walkTheChangedFloor({}, [&](Helper& helper) {
        for (const QLabel* label : helper.summaryPage()->findChildren<QLabel*>())
            if (label->isVisible())
                shown += label->text() + QLatin1Char('\n');
    });
    if (HasFatalFailure())
        return;
    for (const QString& count : {QStringLiteral("Kept: 12 ballasts"), QStringLiteral("Added: 1 new ballast"),
                                 QStringLiteral("Replaced: 2 ballasts")})
        EXPECT_EQ(shown.count(count), 1) << count.toStdString() << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Replaced: 1 fixture"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Added: 1 new ballast,"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(replacedLine(0, 0).section(QStringLiteral(": fixture"), 0, 0))) << shown.toStdString();
}

// The new ballasts numbered at the short addresses of the removed ones and
// patched as new fixtures: both answers to the patch question keep and drop
// the same fixtures, and each says so and where they would still differ.
TEST_F(DaliRecommissioningOnThePlayedController, AnswersThatCountTheSameSayWhyAndWhereTheyDiffer)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    for (int i = 1; i <= 2; ++i) {
        played.process.write("dali add new\n");
        ASSERT_TRUE(waitUntil([&] { return played.output.count("DALI ballast added without a short address") >= i; },
                              PlayedAnswerMs))
            << played.output.toStdString();
    }
    std::map<ConfirmDaliPatchOverwritePage::Option, QString> words;
    QString question;
    runHelper([&](Helper& helper) {
        discover(helper, Commissioned - 2);
        if (HasFatalFailure())
            return;
        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        answerNextMessageOrFail(QStringLiteral("Give them to new ballasts too"));
        QTest::mouseClick(address, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && helper.engine().ballastModel()->rowCount() == Commissioned; },
            PlayedAnswerMs));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        patchEachAsNew(*helper.replacementPage());
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        for (const auto option :
             {ConfirmDaliPatchOverwritePage::DiscardAllPatch, ConfirmDaliPatchOverwritePage::KeepNonClashingPatch}) {
            auto* card = qobject_cast<CardButton*>(helper.patchOverwritePage()->itemWidget(QVariant::fromValue(option)));
            ASSERT_NE(card, nullptr);
            words[option] = card->card.subtitle;
        }
        question = questionOf(*helper.patchOverwritePage());
    });
    if (HasFatalFailure())
        return;
    const QString alike = QStringLiteral("Both answers patch this bus alike now: no fixture is patched where no ballast "
                                         "answers or several share a short address. They differ only for a ballast of "
                                         "the project left without a type on the type page: discarding takes its "
                                         "fixture off the patch, keeping leaves it patched.");
    for (const auto& [option, text] : words) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("Keeps 14 fixtures; 2 fixtures leave the patch. "))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Both answers"))) << "said once, over both: " << text.toStdString();
    }
    EXPECT_TRUE(question.endsWith(QLatin1Char('\n') + alike)) << question.toStdString();
    EXPECT_EQ(words.size(), 2u);
}

// In the window the program opens with, the clashing card's word is drawn
// whole beside its address, and the result beside the list says the clash
// and what a click does in a sentence that wraps.
TEST_F(DaliRoadWithTwoBallastsAtOneAddress, AtTheSmallestWindowTheClashIsSaidWhole)
{
    runHelper([&](Helper& helper) {
        resizeWindow(*engine, helper, QSize(1024, 768), 1.0);
        discover(helper, 4);
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QListView& view = *helper.ballastsPage()->view();
        const std::optional<CardStyle> clashing = drawnCard(view, rowOf(*view.model(), 2));
        ASSERT_TRUE(clashing);
        EXPECT_TRUE(wordsBesideFit(*clashing)) << clashing->subtitle.toStdString();
        QLabel& result = *helper.ballastsPage()->resultLabel();
        EXPECT_TRUE(result.wordWrap());
        EXPECT_TRUE(result.text().contains(QStringLiteral("Click one to resolve its clash."))) << result.text().toStdString();
        EXPECT_TRUE(result.isVisible());
        EXPECT_LE(result.heightForWidth(result.width()), result.height()) << "the whole result is laid out";
    });
}

// A floor commissioned, the project saved, closed and opened again (the
// controller's knowledge of the bus gone with the closed project, as after a
// restart or on another computer), then the ballast at 14 swapped on site
// for a new one that answers at the same short address.
class DaliRecommissioningAfterReopening : public DaliRecommissioningOnThePlayedController
{
protected:
    // Rediscovery of the sixteen: what the ballasts page says, and whether
    // Patch asks about the ballast at 14 first. The helper is left open
    // on the page Next leads to, for `then`.
    QString rediscover(bool& asked, const std::function<void(Helper&)>& then)
    {
        QString found;
        runHelper([&](Helper& helper) {
            discover(helper, Commissioned);
            if (HasFatalFailure())
                return;
            found = helper.ballastsPage()->resultLabel()->text();
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            asked = current(helper) == Helper::ReplacementPage;
            if (then)
                then(helper);
        });
        return found;
    }

    // The project's record of the bus's commissioned ballasts set as given,
    // as a file from elsewhere may hold it.
    void storeBallasts(const std::vector<DaliCommissionedBallasts::Entry>& entries)
    {
        Archive::EditContext transaction(open->db());
        if (const auto stored = Archive::editObject<DaliCommissionedBallasts>(std::uint32_t(universe), open->db())) {
            stored->setEntries(entries);
        } else {
            auto record = std::make_shared<DaliCommissionedBallasts>();
            record->setEntries(entries);
            Archive::ObjectId id = std::uint32_t(universe);
            Archive::addObject(DaliCommissionedBallasts::_getArrayId(), id, Archive::PointerBase(record), open->db());
        }
        transaction.commit();
    }

    void forgetBallasts()
    {
        Archive::EditContext transaction(open->db());
        if (const auto stored = Archive::findCommittedObject<DaliCommissionedBallasts>(std::uint32_t(universe), open->db()))
            Archive::removeObject(DaliCommissionedBallasts::_getArrayId(), stored, open->db());
        transaction.commit();
    }

    const DaliCommissionedBallasts* storedBallasts() const
    {
        m_held = Archive::findCommittedObject<DaliCommissionedBallasts>(std::uint32_t(universe), open->db());
        return m_held.get();
    }

    mutable Archive::ConstObjectPtr<DaliCommissionedBallasts> m_held;
};

TEST_F(DaliRecommissioningAfterReopening, TheSwappedBallastIsToldAsReplacedAndItsFixtureNotSilentlyKept)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    saveCloseAndReopen();
    if (HasFatalFailure())
        return;
    changeOnSite("dali replace 14", "DALI ballast at short address 14 replaced");
    if (HasFatalFailure())
        return;
    bool asked = false;
    QString summary;
    const QString found = rediscover(asked, [&](Helper& helper) {
        if (current(helper) != Helper::ReplacementPage)
            return;
        DaliBallastReplacementPage& page = *helper.replacementPage();
        ASSERT_NE(page.choiceButton(13, true), nullptr);
        clickOnceLaidOut(*page.choiceButton(13, true));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        summary = patchKeepingAndSummarise(helper);
    });
    EXPECT_TRUE(asked) << "Patch asks whether the new ballast takes over the fixture; found: " << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("A new ballast answers at short address 14 (fixture %1) in place of the "
                                              "project's ballast, which did not answer")
                                   .arg(number.at(13))))
        << found.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Replaced: the fixture of the old ballast drives the new one at its short "
                                                "address, with its place, groups and scenes: fixture %1 at 14.")
                                     .arg(number.at(13))))
        << summary.toStdString();
    EXPECT_EQ(fixtureAt(), before);
    // The new ballast is the fixture's own now, with the project: opened
    // again, a pass with nothing changed keeps everything and asks nothing.
    saveCloseAndReopen();
    if (HasFatalFailure())
        return;
    bool askedAgain = true;
    QString title;
    rediscover(askedAgain, [&](Helper& helper) {
        if (current(helper) != Helper::PatchOverwritePage)
            return;
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        auto* header = helper.summaryPage()->findChild<VeskoHeaderLabel*>();
        title = header ? header->titleLabel()->text() : QString();
        closeSummary(helper);
    });
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(title, QStringLiteral("Nothing in the DALI patch changed."));
    EXPECT_FALSE(open->project.isModified());
    EXPECT_EQ(fixtureAt(), before);
}

// Undo of the commissioning takes its record of the ballasts out with it.
TEST_F(DaliRecommissioningAfterReopening, TheBallastsAreKeptWithThePatchAndUndoTakesThemBack)
{
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    ASSERT_NE(storedBallasts(), nullptr);
    std::map<int, std::uint32_t> fixtures;
    for (const DaliCommissionedBallasts::Entry& entry : storedBallasts()->entries())
        fixtures[entry.address] = entry.fixture;
    ASSERT_EQ(fixtures.size(), std::size_t(Commissioned));
    for (const auto& [address, fixture] : before)
        EXPECT_EQ(fixtures[address], std::uint32_t(fixture)) << address;
    EXPECT_EQ(storedBallasts()->trusted().size(), std::size_t(Commissioned)) << "each random address once";
    engine->services().undoFramework().baseStack()->undo();
    EXPECT_EQ(storedBallasts(), nullptr);
    engine->services().undoFramework().baseStack()->redo();
    ASSERT_NE(storedBallasts(), nullptr);
    EXPECT_EQ(storedBallasts()->entries().size(), std::size_t(Commissioned));
}

// A project saved without the record (by an older program) opens as before:
// each fixture is its short address's ballast, a swapped one kept at it.
TEST_F(DaliRecommissioningAfterReopening, AProjectWithoutItsBallastsMatchesByShortAddressAsBefore)
{
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    forgetBallasts();
    saveCloseAndReopen();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(storedBallasts(), nullptr);
    changeOnSite("dali replace 14", "DALI ballast at short address 14 replaced");
    if (HasFatalFailure())
        return;
    bool asked = true;
    rediscover(asked, {});
    EXPECT_FALSE(asked) << "no ballast of the project is known by its random address";
    EXPECT_EQ(fixtureAt(), before);
    EXPECT_FALSE(open->project.isModified());
}

// A record that cannot be believed is not used: a random address beyond 24
// bits, and one random address given to two fixtures; those fixtures match
// by short address as before, and nothing fails.
TEST_F(DaliRecommissioningAfterReopening, ARecordOutOfRangeOrRepeatedIsIgnored)
{
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    ASSERT_NE(storedBallasts(), nullptr);
    std::vector<DaliCommissionedBallasts::Entry> entries = storedBallasts()->entries();
    for (DaliCommissionedBallasts::Entry& entry : entries) {
        if (entry.address == 13)
            entry.random = 0x1000000u + entry.random;
        if (entry.address == 1)
            entry.random = 0x123456u;
        if (entry.address == 2)
            entry.random = 0x123456u;
    }
    storeBallasts(entries);
    saveCloseAndReopen();
    if (HasFatalFailure())
        return;
    ASSERT_NE(storedBallasts(), nullptr);
    EXPECT_EQ(storedBallasts()->entries(), entries) << "kept as read";
    EXPECT_EQ(storedBallasts()->trusted().size(), std::size_t(Commissioned - 3));
    changeOnSite("dali replace 14", "DALI ballast at short address 14 replaced");
    if (HasFatalFailure())
        return;
    bool asked = true;
    const QString found = rediscover(asked, {});
    EXPECT_FALSE(asked) << found.toStdString();
    EXPECT_FALSE(found.contains(QStringLiteral("did not answer"))) << found.toStdString();
    EXPECT_EQ(fixtureAt(), before);
}

// The changed floor, and the two ballasts from the box numbered by Address
// ballasts, the question answered as the user chooses: given the short
// addresses of the two that did not answer (15 and 16), or kept off them.
class DaliChangedFloorAddressed : public DaliChangedFloorOnThePlayedController
{
protected:
    struct Addressed
    {
        QStringList asked;
        // Per row of the ballasts list: its title, its mark and its tip.
        std::vector<std::tuple<QString, QString, QString>> rows;
        std::vector<bool> fit;
        std::array<DaliBallastState, 64> states{};
        // The ballasts page's result after the addressing.
        QString result;
    };

    // The text's size against the program's default, as a desktop with
    // larger fonts gives it.
    double textScale = 1.0;

    // Discover, Address ballasts answered `answer`, the list read (at
    // 1024 x 768 when `small`).
    void addressAnswering(Helper& helper, const QString& answer, Addressed& seen, bool small = true, int fresh = 2)
    {
        if (small)
            resizeWindow(*engine, helper, QSize(1024, 768), textScale);
        discover(helper, Commissioned - 2 + 1);
        if (HasFatalFailure())
            return;
        CardButton* address = cardOf(*helper.ballastsPage(), helper.engine().addressAction());
        ASSERT_NE(address, nullptr);
        answerNextMessageOrFail(answer, &seen.asked);
        QTest::mouseClick(address, Qt::LeftButton);
        DaliBallastModel& model = *helper.engine().ballastModel();
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && model.rowCount() == Commissioned - 2 + 1 + fresh; },
            PlayedAnswerMs));
        for (int each = 0; each < 64; ++each)
            seen.states[std::size_t(each)] = model.state(each);
        seen.result = helper.ballastsPage()->resultLabel()->text();
        QListView& view = *helper.ballastsPage()->view();
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            const std::optional<CardStyle> card = drawnCard(view, view.model()->index(row, 0));
            ASSERT_TRUE(card);
            seen.rows.emplace_back(card->title, card->subtitle,
                                   view.model()->index(row, 0).data(Qt::ToolTipRole).toString());
            seen.fit.push_back(wordsBesideFit(*card));
        }
    }
};

TEST_F(DaliChangedFloorAddressed, GivenTheRemovedOnesAddressesEachAddressIsOneRowSayingWhatHappenedThere)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeTheFloor();
    if (HasFatalFailure())
        return;
    Addressed seen;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), seen);
    });
    if (HasFatalFailure())
        return;
    ASSERT_EQ(seen.states[14], DaliBallastState::Addressed);
    ASSERT_EQ(seen.states[15], DaliBallastState::Addressed);
    std::map<QString, int> shown;
    for (const auto& [title, mark, tip] : seen.rows)
        ++shown[title];
    for (int address = 1; address <= 17; ++address)
        EXPECT_EQ(shown[QString::number(address)], 1) << "one row at " << address;
    EXPECT_EQ(seen.rows.size(), std::size_t(17));
    for (const auto& [title, mark, tip] : seen.rows) {
        if (title != QStringLiteral("15") && title != QStringLiteral("16"))
            continue;
        const std::uint32_t old = number.at(title.toInt() - 1);
        EXPECT_EQ(mark, QStringLiteral("Replaced")) << title.toStdString();
        EXPECT_EQ(tip, QStringLiteral("Replaced: a new ballast addressed now where fixture %1's ballast did not "
                                      "answer (removed or without power)")
                           .arg(old))
            << title.toStdString();
    }
    for (std::size_t row = 0; row < seen.fit.size(); ++row)
        EXPECT_TRUE(seen.fit[row]) << std::get<1>(seen.rows[row]).toStdString() << " at 1024 x 768";
}

// The removed ones' short addresses given to new ballasts: the result and
// the list say the same of each address, the new ballasts there replacing
// the ones that did not answer (as the replacement page then asks), the
// ballast added at 17 new; the replacement page offers both answers for each.
TEST_F(DaliChangedFloorAddressed, TheResultAndTheListSayTheSameOfEachAddress)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    Addressed seen;
    bool asked = false;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), seen);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        asked = helper.replacementPage()->choiceButton(14, true) && helper.replacementPage()->choiceButton(15, true);
    });
    if (HasFatalFailure())
        return;
    std::map<QString, QString> mark;
    for (const auto& [title, words, tip] : seen.rows)
        mark[title] = words;
    EXPECT_EQ(mark[QStringLiteral("15")], QStringLiteral("Replaced"));
    EXPECT_EQ(mark[QStringLiteral("16")], QStringLiteral("Replaced"));
    EXPECT_EQ(mark[QStringLiteral("17")], QStringLiteral("New"));
    EXPECT_TRUE(seen.result.contains(QStringLiteral("The ballasts addressed now at 15 and 16 replace the project's "
                                                    "ballasts that did not answer there: Patch asks whether each "
                                                    "takes over that fixture or becomes a new one.")))
        << seen.result.toStdString();
    EXPECT_TRUE(seen.result.contains(QStringLiteral("The ballast at 17 is new: Patch makes it a new fixture.")))
        << seen.result.toStdString();
    // No sentence calls the ballasts at 15 and 16 new.
    for (const QString& sentence : seen.result.split(QStringLiteral(". ")))
        if (sentence.contains(QStringLiteral(" new:")) || sentence.contains(QStringLiteral(" is new")))
            EXPECT_FALSE(sentence.contains(QStringLiteral("15")) || sentence.contains(QStringLiteral("16")))
                << sentence.toStdString();
    EXPECT_TRUE(asked) << "the replacement page asks about 15 and 16";
}

// Two ballasts removed and one new ballast given the first of their short
// addresses: the result names as gone only the one whose address no ballast
// answers at, and the one at the given address as replaced, as the list's
// rows do.
TEST_F(DaliChangedFloorAddressed, OneAddressGivenOneLeftTheResultTellsEachAsItsRow)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    changeOnSite("dali add 17", "DALI ballast added at short address 17");
    changeOnSite("dali add new", "DALI ballast added without a short address");
    if (HasFatalFailure())
        return;
    Addressed seen;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), seen, true, 1);
    });
    if (HasFatalFailure())
        return;
    ASSERT_EQ(seen.states[14], DaliBallastState::Addressed);
    ASSERT_EQ(seen.states[15], DaliBallastState::Free);
    std::map<QString, QString> mark;
    for (const auto& [title, words, tip] : seen.rows)
        mark[title] = words;
    ASSERT_EQ(mark[QStringLiteral("15")], QStringLiteral("Replaced"));
    ASSERT_EQ(mark[QStringLiteral("16")], QStringLiteral("Did not answer"));
    EXPECT_TRUE(seen.result.contains(QStringLiteral("Ballast 16 (fixture %1) did not answer: removed or without "
                                                    "power.")
                                         .arg(number.at(15))))
        << seen.result.toStdString();
    EXPECT_TRUE(seen.result.contains(QStringLiteral("The ballast addressed now at 15 replaces the project's ballast "
                                                    "that did not answer there")))
        << seen.result.toStdString();
    // Nothing calls the address a new ballast answers at one where none does.
    EXPECT_FALSE(seen.result.contains(QStringLiteral("15 (fixture %1)").arg(number.at(14))))
        << seen.result.toStdString();
    EXPECT_EQ(seen.result.count(QStringLiteral("did not answer")), 2) << seen.result.toStdString();
}

// The question before addressing names the short addresses the two new
// ballasts get with each answer, and each answer gives those.
TEST_F(DaliChangedFloorAddressed, TheAddressingQuestionNamesTheShortAddressesEachAnswerGives)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    const QString question =
        QStringLiteral("Keep their addresses for their fixtures, and the new ballasts get short addresses 18 and 19; "
                       "or give them to new ballasts too, and the new ballasts get short addresses 15 and 16, and the "
                       "new ballasts at 15 and 16 answer to the patch of the fixtures whose ballasts did not answer "
                       "there until you patch again.");
    Addressed kept;
    runHelper([&](Helper& helper) { addressAnswering(helper, QStringLiteral("Keep them for their fixtures"), kept); });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(kept.asked.join(QLatin1Char('|')).contains(question)) << kept.asked.join(QLatin1Char('|')).toStdString();
    for (const int address : {17, 18})
        EXPECT_EQ(kept.states[std::size_t(address)], DaliBallastState::Addressed) << address + 1;
    for (const int address : {14, 15})
        EXPECT_EQ(kept.states[std::size_t(address)], DaliBallastState::Free) << address + 1;
    // The same floor again, the other answer given.
    changeOnSite("dali remove 18", "DALI ballast at short address 18 removed");
    changeOnSite("dali remove 19", "DALI ballast at short address 19 removed");
    for (int i = 1; i <= 2; ++i) {
        played.process.write("dali add new\n");
        ASSERT_TRUE(waitUntil([&] { return played.output.count("DALI ballast added without a short address") >= 2 + i; },
                              PlayedAnswerMs))
            << played.output.toStdString();
    }
    Addressed given;
    runHelper([&](Helper& helper) { addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), given); });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(given.asked.join(QLatin1Char('|')).contains(question)) << given.asked.join(QLatin1Char('|')).toStdString();
    for (const int address : {14, 15})
        EXPECT_EQ(given.states[std::size_t(address)], DaliBallastState::Addressed) << address + 1;
    for (const int address : {17, 18})
        EXPECT_EQ(given.states[std::size_t(address)], DaliBallastState::Free) << address + 1;
}

// Two ballasts removed (at 15 and 16) and one, two or three new ones without
// a short address: each part of the question before addressing says
// "ballast" or "ballasts" as the number it names is, the new ballasts by
// how many there are, not by how many did not answer.
class DaliAddressingQuestionByCount : public DaliChangedFloorAddressed, public ::testing::WithParamInterface<int>
{
};

TEST_P(DaliAddressingQuestionByCount, EachPartSaysBallastOrBallastsAsTheNumberItNames)
{
    const int fresh = GetParam();
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    changeOnSite("dali add 17", "DALI ballast added at short address 17");
    for (int i = 1; i <= fresh; ++i) {
        played.process.write("dali add new\n");
        ASSERT_TRUE(waitUntil(
            [&] { return played.output.count("DALI ballast added without a short address") >= i; }, PlayedAnswerMs))
            << played.output.toStdString();
    }
    const std::map<int, QString> expected = {
        {1, QStringLiteral("Keep their addresses for their fixtures, and the new ballast gets short address 18; or "
                           "give them to new ballasts too, and the new ballast gets short address 15, and the new "
                           "ballast at 15 answers to the patch of the fixture whose ballast did not answer there "
                           "until you patch again.")},
        {2, QStringLiteral("Keep their addresses for their fixtures, and the new ballasts get short addresses 18 and "
                           "19; or give them to new ballasts too, and the new ballasts get short addresses 15 and 16, "
                           "and the new ballasts at 15 and 16 answer to the patch of the fixtures whose ballasts did "
                           "not answer there until you patch again.")},
        {3, QStringLiteral("Keep their addresses for their fixtures, and the new ballasts get short addresses 18 to "
                           "20; or give them to new ballasts too, and the new ballasts get short addresses 15, 16 and "
                           "18, and the new ballasts at 15 and 16 answer to the patch of the fixtures whose ballasts "
                           "did not answer there until you patch again.")},
    };
    Addressed seen;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Keep them for their fixtures"), seen, true, fresh);
    });
    if (HasFatalFailure())
        return;
    const QString asked = seen.asked.join(QLatin1Char('|'));
    EXPECT_TRUE(asked.contains(expected.at(fresh))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("The ballasts at short addresses 15 (fixture "))) << asked.toStdString();
    // And the answer numbered them as it said.
    for (int i = 0; i < fresh; ++i)
        EXPECT_EQ(seen.states[std::size_t(17 + i)], DaliBallastState::Addressed) << 18 + i;
}

INSTANTIATE_TEST_SUITE_P(OneTwoAndThreeNewBallasts, DaliAddressingQuestionByCount, ::testing::Values(1, 2, 3));

// The count over each group of the summary, and the short addresses that
// group's lines name ("... at 9", "... to 16"), by the group's first word.
std::map<QString, std::pair<int, std::set<int>>> countsAndNamed(const QString& counts, const QString& summary)
{
    std::map<QString, std::pair<int, std::set<int>>> groups;
    static const QRegularExpression count(QStringLiteral("^(\\w+)[^:]*: (\\d+) "));
    for (const QString& line : counts.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = count.match(line);
        if (match.hasMatch())
            groups[match.captured(1)].first = match.captured(2).toInt();
    }
    static const QRegularExpression named(QStringLiteral("\\b(?:at|to) (\\d+)\\b"));
    for (const QString& line : summary.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString group = line.section(QRegularExpression(QStringLiteral("[^\\w]")), 0, 0);
        for (QRegularExpressionMatchIterator it = named.globalMatch(line); it.hasNext();)
            groups[group].second.insert(it.next().captured(1).toInt());
    }
    return groups;
}

// Three new ballasts and one replaced ballast patched as new fixtures, one
// replaced ballast given its old fixture: every count of the summary is the
// number of things its lines name, the new fixtures counted are those the
// summary offers to select, and each replaced ballast patched anew is one
// sentence.
TEST_F(DaliChangedFloorAddressed, EveryCountOfTheSummaryEqualsWhatItsLinesName)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::int32_t> before = fixtureAt();
    const std::map<int, std::uint32_t> number = numbersAt(before);
    changeTheFloor();
    if (HasFatalFailure())
        return;
    Addressed seen;
    QString counts;
    QString summary;
    std::size_t selected = 0;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), seen, false);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        DaliBallastReplacementPage& page = *helper.replacementPage();
        for (const int address : {8, 14, 15}) {
            ASSERT_NE(page.choiceButton(address, false), nullptr) << address + 1;
            clickOnceLaidOut(*page.choiceButton(address, false));
            if (HasFatalFailure())
                return;
        }
        ASSERT_NE(page.choiceButton(9, true), nullptr);
        ASSERT_TRUE(page.choiceButton(9, true)->isChecked());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        counts = helper.summaryPage()->countsLabel()->text();
        summary = helper.summaryPage()->summaryLabel()->text();
        QTest::mouseClick(helper.summaryPage()->selectAddedButton(), Qt::LeftButton);
        selected = engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count();
        EXPECT_FALSE(helper.isVisible()) << "the button closes the helper, the fixtures shown to be placed";
    });
    if (HasFatalFailure())
        return;
    const auto groups = countsAndNamed(counts, summary);
    for (const auto& [group, each] : groups)
        EXPECT_EQ(each.first, int(each.second.size())) << group.toStdString() << "\n" << counts.toStdString() << "\n"
                                                       << summary.toStdString();
    // The new ballast at 17 is added; the ones replacing 9's, 15's and 16's
    // (15 and 16 numbered in this run), patched as new fixtures, and 10's,
    // given the old fixture, are each counted once, as replaced, as their
    // rows say.
    ASSERT_TRUE(groups.count(QStringLiteral("Added")));
    EXPECT_EQ(groups.at(QStringLiteral("Added")).first, 1) << counts.toStdString();
    EXPECT_EQ(groups.at(QStringLiteral("Added")).second, (std::set<int>{17})) << summary.toStdString();
    ASSERT_TRUE(groups.count(QStringLiteral("Replaced")));
    EXPECT_EQ(groups.at(QStringLiteral("Replaced")).first, 4) << counts.toStdString();
    EXPECT_EQ(groups.at(QStringLiteral("Replaced")).second, (std::set<int>{9, 10, 15, 16})) << summary.toStdString();
    EXPECT_EQ(selected, std::size_t(4)) << "every new fixture the summary names is selected";
    EXPECT_EQ(summary.count(QLatin1Char('(')), summary.count(QLatin1Char(')'))) << summary.toStdString();
    const std::map<int, std::int32_t> after = fixtureAt();
    const QString anew = QStringLiteral("Replaced at 9: the new ballast there is the new fixture %1, and fixture %2, "
                                        "which the old ballast drove, is out of the project.")
                             .arg(numberOf(after.at(8)))
                             .arg(number.at(8));
    EXPECT_EQ(summary.split(QLatin1Char('\n')).count(anew), 1) << summary.toStdString();
}

// The two removed ballasts' short addresses given to new ballasts in this
// run, both patched as new fixtures: the summary tells each under the one
// heading its row shows, Replaced, naming the new fixture and the old one
// taken off the patch, never as added and removed; the counts follow.
TEST_F(DaliChangedFloorAddressed, ANewBallastNumberedWhereOneWasRemovedIsToldAsReplacedAsItsRowSays)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    const std::map<int, std::uint32_t> number = numbersAt(fixtureAt());
    changeOnSite("dali remove 15", "DALI ballast at short address 15 removed");
    changeOnSite("dali remove 16", "DALI ballast at short address 16 removed");
    changeOnSite("dali add 17", "DALI ballast added at short address 17");
    for (int i = 1; i <= 2; ++i) {
        played.process.write("dali add new\n");
        ASSERT_TRUE(waitUntil(
            [&] { return played.output.count("DALI ballast added without a short address") >= i; }, PlayedAnswerMs))
            << played.output.toStdString();
    }
    Addressed seen;
    QString counts;
    QString summary;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), seen, false);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        DaliBallastReplacementPage& page = *helper.replacementPage();
        for (const int address : {14, 15}) {
            ASSERT_NE(page.choiceButton(address, false), nullptr) << address + 1;
            clickOnceLaidOut(*page.choiceButton(address, false));
            if (HasFatalFailure())
                return;
        }
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        counts = helper.summaryPage()->countsLabel()->text();
        summary = helper.summaryPage()->summaryLabel()->text();
    });
    if (HasFatalFailure())
        return;
    std::map<QString, QString> mark;
    for (const auto& [title, words, tip] : seen.rows)
        mark[title] = words;
    ASSERT_EQ(mark[QStringLiteral("15")], QStringLiteral("Replaced"));
    ASSERT_EQ(mark[QStringLiteral("16")], QStringLiteral("Replaced"));
    const std::map<int, std::int32_t> after = fixtureAt();
    for (const int address : {15, 16}) {
        const QString line = QStringLiteral("Replaced at %1: the new ballast there is the new fixture %2, and fixture "
                                            "%3, which the old ballast drove, is out of the project.")
                                 .arg(address)
                                 .arg(numberOf(after.at(address - 1)))
                                 .arg(number.at(address - 1));
        EXPECT_EQ(summary.split(QLatin1Char('\n')).count(line), 1) << summary.toStdString();
    }
    const auto groups = countsAndNamed(counts, summary);
    for (const int address : {15, 16, 17}) {
        QStringList under;
        for (const auto& [group, counted] : groups)
            if (counted.second.count(address))
                under << group;
        EXPECT_EQ(under, QStringList{address == 17 ? QStringLiteral("Added") : QStringLiteral("Replaced")})
            << address << "\n" << counts.toStdString() << "\n" << summary.toStdString();
    }
    EXPECT_FALSE(counts.contains(QStringLiteral("Removed"))) << counts.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Removed"))) << summary.toStdString();
    for (const auto& [group, counted] : groups)
        EXPECT_EQ(counted.first, int(counted.second.size()))
            << group.toStdString() << "\n" << counts.toStdString() << "\n" << summary.toStdString();
}

// The changed floor with one more ballast's power cut (12), the patch kept:
// every short address is named under exactly one heading of the summary,
// the one that says what happened to its ballast, and each heading's count
// is the number of addresses it names.
TEST_F(DaliChangedFloorOnThePlayedController, EachBallastIsCountedOnceUnderTheHeadingOfWhatHappenedToIt)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    changeOnSite("dali off 12", "12");
    if (HasFatalFailure())
        return;
    foundRows = Commissioned - 2 + 1 - 1;
    QString counts;
    const Seen seen = walkTheChangedFloor({}, [&](Helper& helper) { counts = helper.summaryPage()->countsLabel()->text(); });
    if (HasFatalFailure())
        return;
    struct Case
    {
        const char* what;
        std::vector<int> addresses;
        QString heading;
    };
    const std::vector<Case> cases = {
        {"kept", {1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 14}, QStringLiteral("Kept")},
        {"replaced, given the old fixture", {10}, QStringLiteral("Replaced")},
        {"replaced, patched as a new fixture", {9}, QStringLiteral("Replaced")},
        {"added", {17}, QStringLiteral("Added")},
        {"removed", {15, 16}, QStringLiteral("Removed")},
        {"powered off", {12}, QStringLiteral("Removed")},
    };
    const auto groups = countsAndNamed(counts, seen.summary);
    for (const Case& each : cases)
        for (const int address : each.addresses) {
            QStringList under;
            for (const auto& [group, counted] : groups)
                if (counted.second.count(address))
                    under << group;
            EXPECT_EQ(under, QStringList{each.heading})
                << each.what << " at " << address << "\n" << counts.toStdString() << "\n" << seen.summary.toStdString();
        }
    for (const auto& [group, counted] : groups)
        if (group != QStringLiteral("Not"))
            EXPECT_EQ(counted.first, int(counted.second.size()))
                << group.toStdString() << "\n" << counts.toStdString() << "\n" << seen.summary.toStdString();
}

// A page of the helper at 1024 x 768 as the user sees it: the page itself
// never scrolls (what is long scrolls inside it, in one area), its title and
// the helper's buttons whole in view.
void expectPageFitsWithoutScrolling(Helper& helper, QWidget& page, const std::string& where)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    auto* header = page.findChild<VeskoHeaderLabel*>();
    ASSERT_NE(header, nullptr) << where;
    EXPECT_EQ(seenPart(*header->titleLabel()), header->titleLabel()->rect()) << where << ": the title is cut off";
    for (QWidget* button : {static_cast<QWidget*>(helper.nextButton()), static_cast<QWidget*>(helper.finishButton())})
        if (button->isVisible())
            EXPECT_EQ(seenPart(*button), button->rect()) << where << ": a button is cut off";
    // Every scroll area around the page: none scrolls it.
    for (QWidget* outer = page.parentWidget(); outer && outer != &helper; outer = outer->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(outer))
            EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << where << ": the page scrolls in the helper";
}

// At 1024 x 768 with the desktop's text 1.4 times the program's default:
// the long result of the changed floor no longer makes the ballasts page
// taller than the helper.
TEST_F(DaliChangedFloorAddressed, AtTheSmallestWindowNoPageScrollsAndTheTitlesAndButtonsStayInView)
{
    textScale = 1.4;
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    commission();
    if (HasFatalFailure())
        return;
    changeTheFloor();
    if (HasFatalFailure())
        return;
    Addressed seen;
    runHelper([&](Helper& helper) {
        addressAnswering(helper, QStringLiteral("Give them to new ballasts too"), seen);
        if (HasFatalFailure())
            return;
        DiscoveredDaliBallastsPage& ballasts = *helper.ballastsPage();
        expectPageFitsWithoutScrolling(helper, ballasts, "the ballasts page");
        // The long result scrolls in its own area, read whole there.
        expectReachableWhole(*ballasts.resultArea(), *ballasts.resultLabel(), "the ballasts page");
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::ReplacementPage);
        expectPageFitsWithoutScrolling(helper, *helper.replacementPage(), "the replacement page");
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), Helper::PatchOverwritePage);
        expectPageFitsWithoutScrolling(helper, *helper.patchOverwritePage(), "the patch question");
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(current(helper), Helper::AutoAssignPage);
        helper.autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(current(helper), Helper::SummaryPage);
        expectPageFitsWithoutScrolling(helper, *helper.summaryPage(), "the summary");
        closeSummary(helper);
    });
}

// Thirty-two ballasts readdressed at 1024 x 768, the desktop's text 1.4
// times the program's default: a result naming each one's new address,
// longer than the page's room. It scrolls in its own
// area; the page does not scroll in the helper, its title and the buttons
// stay in view.
TEST_F(DaliSecondPassOnABusWithRoom, AtTheSmallestWindowALongResultScrollsAloneAndThePageStaysInView)
{
    runHelper([&](Helper& helper) { patchAll(helper, 30); });
    QStringList question;
    runHelper([&](Helper& helper) {
        resizeWindow(*engine, helper, QSize(1024, 768), 1.4);
        discover(helper, 30);
        if (HasFatalFailure())
            return;
        readdressAll(helper, question);
        ASSERT_TRUE(waitUntil(
            [&] { return current(helper) == Helper::BallastsPage && helper.engine().ballastModel()->rowCount() == 32; },
            ReaddressMs))
            << played.output.toStdString();
        DiscoveredDaliBallastsPage& page = *helper.ballastsPage();
        expectPageFitsWithoutScrolling(helper, page, "the readdressed ballasts");
        expectReachableWhole(*page.resultArea(), *page.resultLabel(), "the readdressed ballasts");
        EXPECT_GT(page.resultArea()->verticalScrollBar()->maximum(), 0) << "the result is longer than its room";
        patch(helper);
    });
}

// A commissioned fixture deleted as the user deletes it (chosen in the
// browser's fixture list, the panel's Delete clicked): its ballast's record
// goes with it, in the same undo step, and stays gone in the saved file;
// Undo brings it back.
TEST_F(DaliRecommissioningAfterReopening, DeletingAFixtureDropsItsBallastsRecordAndUndoBringsItBack)
{
    commission();
    if (HasFatalFailure())
        return;
    const std::int32_t gone = fixtureAt().at(2);
    ASSERT_NE(storedBallasts(), nullptr);
    const std::vector<DaliCommissionedBallasts::Entry> before = storedBallasts()->entries();
    ASSERT_EQ(before.size(), std::size_t(Commissioned));
    const auto names = [](const std::vector<DaliCommissionedBallasts::Entry>& entries, std::int32_t fixture) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const DaliCommissionedBallasts::Entry& each) { return each.fixture == std::uint32_t(fixture); });
    };
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    // The browser shown from the View menu, as a user opens it.
    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    QWidget* tile = browser->toolBar()->widgetForAction(browser->tileAction(Browser::Fixtures));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    QListView* list = browser->view(Browser::Fixtures);
    ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }, 2000))
        << browser->isVisible() << " " << engine->gui().isVisible() << " " << int(browser->currentTile());
    QModelIndex row;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (list->model()->index(i, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt() == std::uint32_t(gone))
            row = list->model()->index(i, 0);
    ASSERT_TRUE(row.isValid());
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QAction* remove = engine->fixturePropertyModel().action(FixturePropertyModel::DeleteAction);
    ASSERT_TRUE(waitUntil([&] { return remove->isEnabled(); }));
    QToolButton* button = nullptr;
    for (QToolButton* each : engine->gui().findChildren<QToolButton*>())
        if (each->defaultAction() == remove && each->isVisible())
            button = each;
    ASSERT_NE(button, nullptr) << "the panel shows Delete for the fixture chosen";
    const int steps = engine->services().undoFramework().baseStack()->count();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !Archive::findCommittedObject<Fixture>(std::uint32_t(gone), open->db()); }));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1) << "one undo step";
    ASSERT_NE(storedBallasts(), nullptr);
    EXPECT_FALSE(names(storedBallasts()->entries(), gone));
    EXPECT_EQ(storedBallasts()->entries().size(), std::size_t(Commissioned - 1));
    QTest::keyClick(engine->gui().window(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return bool(Archive::findCommittedObject<Fixture>(std::uint32_t(gone), open->db())); }));
    ASSERT_NE(storedBallasts(), nullptr);
    EXPECT_EQ(storedBallasts()->entries(), before) << "Undo brings the record back";
    // Deleted again and saved: the file holds no record of it.
    QTest::keyClick(engine->gui().window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return !Archive::findCommittedObject<Fixture>(std::uint32_t(gone), open->db()); }));
    saveCloseAndReopen();
    if (HasFatalFailure())
        return;
    ASSERT_NE(storedBallasts(), nullptr);
    EXPECT_FALSE(names(storedBallasts()->entries(), gone));
    EXPECT_EQ(storedBallasts()->entries().size(), std::size_t(Commissioned - 1));
}

} // namespace DaliDiscoveryInProgramTestFile
