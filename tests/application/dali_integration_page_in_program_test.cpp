// The DALI page of "Configure Integration..." in the running application:
// the real engine and main window, offscreen, over an activated project with
// a controller and DALI universes. The helper is opened from the main menu,
// the page from the DALI card's settings action, and the group table is
// driven with real keys while the helper runs modally.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/configure_integrations/configure_dali_integration_page.h"
#include "helpers/configure_integrations/configure_integrations_helper.h"
#include "helpers/configure_integrations/configure_mqtt_integration_page.h"
#include "helpers/configure_integrations/dali_integration_space_model.h"
#include "helpers/configure_integrations/dali_universe_list_view.h"
#include "helpers/configure_integrations/integration_protocol_button.h"
#include "helpers/configure_integrations/integration_protocols_page.h"
#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"
#include "helpers/configure_integrations/space_or_tag_set_combo_box.h"
#include "helpers/configure_integrations/space_or_tag_set_combo_box_popup.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "models/integration_meta_data.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "style/card_button.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace DaliIntegrationPageInProgramTestFile {

using Helper = ConfigureIntegrationsHelper;
using Page = ConfigureDaliIntegrationPage;

// A new project has one DALI universe, interface 0, on its controller.
constexpr std::uint32_t daliInterface = 0;

// Only a visible helper counts, so one that is closed but not yet destroyed gives null. That is
// why run() can use null as the sign that the helper is gone.
Helper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// Answers the next message overlay with the button of that text.
void answerNextMessage(const QString& button)
{
    // Call this before the action that raises the message: the timer fires in the next event loop,
    // which is the message's own if it runs modally. It fires once, so if no message is visible by
    // then the answer is spent without effect.
    QTimer::singleShot(0, [button] {
        for (auto* widget : QApplication::allWidgets()) {
            auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
            if (!message || !message->isVisible())
                continue;
            // The match is on the exact button text. If no button carries it, nothing is clicked
            // and the message stays open.
            for (QAbstractButton* candidate : message->buttonBox()->buttons())
                if (candidate->text() == button)
                    candidate->click();
        }
    });
}

// Reads the group's stored intensity master as it stands now, including edits the page has made
// but the user has not yet committed. The result is -1 both when there is no settings object and
// when the group is ignored, so callers cannot tell the two apart.
std::int32_t storedMaster(std::uint8_t group)
{
    const auto settings = Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    return settings ? settings->intensityMaster(daliInterface, group) : -1;
}

// Fixture for driving the DALI page inside the running program. addContent() builds the project,
// and run() opens the helper, hands the page to a test's steps and closes whatever is left. Tests
// then compare three things: the page's boxes, the stored settings and the application's undo
// stack.
class DaliIntegrationPageInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    // DALI universes added to the one the project starts with.
    virtual std::vector<std::uint32_t> daliNumbers() const { return {}; }
    // Builds the project in one transaction: first the content of a new project with a space, then
    // a controller if none is there, then the extra universes. The space matters to the tests,
    // which need at least one row besides "Ignore" in the intensity boxes.
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        VeskoProjectInitialiser initialiser;
        initialiser.spaceName = QStringLiteral("Lobby");
        VeskoNewProject::initialiseNewProject(open->db(), initialiser, open->project.folderPath(),
                                              engine->services().fixtureLibrary(), 150);
        // The fixture needs an object 0 in the controller array. Adding it only when it is absent
        // keeps a controller the project already has.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        // With the default empty list nothing is added and the project keeps its single DALI
        // universe. Each number given adds one more, so a list of one makes two.
        for (std::uint32_t number : daliNumbers()) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            // The number becomes the interface part of the address, which the page later reports
            // as a signed value: 0 stays 0, while 0xFFFFFFFF reads as -1.
            const Universe::Address address(OutputProtocol::Dali, number);
            Archive::addObject(Universe::_getArrayId(), id,
                               Archive::PointerBase(std::make_shared<Universe>(0, address)), open->db());
        }
        // Everything above belongs to this edit, so the commit has to come after the last object
        // is added.
        edit.commit();
    }

    // The application's own undo stack, not the one the page keeps through its undoManager(). A
    // finished helper leaves one step here however many edits were made in it, and a cancelled one
    // leaves none.
    QUndoStack& appStack() { return *engine->services().undoFramework().baseStack(); }

    // Opens the helper from the main menu, then the DALI page from its card,
    // and runs the steps on it; whatever is open afterwards is cancelled.
    void run(const std::function<void(Helper&, Page&)>& steps)
    {
        QAction* action = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureIntegrations);
        ASSERT_NE(action, nullptr);
        bool ran = false;
        // Queued before the action is triggered, because trigger() does not return while the
        // helper runs modally; the steps have to run from inside its event loop. The lambda uses
        // run()'s locals by reference, which holds because they live until the helper closes.
        QTimer::singleShot(0, [&] {
            Helper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            // The card first makes DALI the active protocol, then its
            // settings action opens the page.
            openFromCard(*helper, IntegrationMetaData::DaliIntegration);
            // A failed ASSERT in openFromCard() leaves only that function, so the page reached is
            // checked again here before the steps rely on it.
            ASSERT_EQ(helper->pageHistory().back().id, Helper::DaliPage);
            ASSERT_NE(helper->daliPage(), nullptr);
            // Set before the steps run, so it tells that the page was reached, not that the steps
            // succeeded. Without it a helper that never opened would let the test pass with none
            // of its checks made.
            ran = true;
            steps(*helper, *helper->daliPage());
            // One reject may not be enough, since cancelling a protocol's page leads back to the
            // page of cards and only a further cancel closes the helper. Steps that already
            // finished the helper skip the loop, and the limit of three keeps a helper that stays
            // open from looping forever.
            for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
                // Queued for every round, whether or not the helper will ask. If reject() raises
                // no message, processEvents() below uses the timer up, so it cannot answer
                // something later.
                answerNextMessage(QStringLiteral("Discard"));
                helper->reject();
                QCoreApplication::processEvents();
            }
        });
        action->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // Clicks the protocol's card, which makes it the active protocol, then
    // its settings action, which opens its page.
    static void openFromCard(Helper& helper, int protocol)
    {
        IntegrationProtocolButton* button = helper.protocolsPage()->button(protocol);
        ASSERT_NE(button, nullptr);
        // A third of the way across keeps the click on the card itself, clear of the settings
        // action that is searched for from the right edge.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 3, button->height() / 2));
        QCoreApplication::processEvents();
        // Taken after the click has been processed, so that it describes the card as it is painted
        // once its protocol is active.
        const CardStyle card = button->paintedCard();
        QPoint at;
        // Walks left from the right edge at mid-height until it meets action 0, then goes two
        // pixels further in so the click does not sit on the action's border. If the action's last
        // column were x = 290, the click would land at 288. Once a point is set its y is not zero,
        // so isNull() turns false and the walk ends.
        for (int x = button->width() - 1; x > 0 && at.isNull(); --x)
            if (cardActionAt(card, QPointF(x, button->height() / 2)).id == 0)
                at = QPoint(x - 2, button->height() / 2);
        // Still null when no column of the card belonged to action 0; clicking then would hit the
        // corner of the card instead.
        ASSERT_FALSE(at.isNull());
        QTest::mousePress(button, Qt::LeftButton, {}, at);
        QTest::mouseRelease(button, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Chooses a row of a group's intensity box by key, as the user would.
    static void chooseIntensity(Page& page, int group, Qt::Key key)
    {
        // The box needs the focus to take the key as a user's would. With its popup closed, Up or
        // Down moves the choice by one row and applies it at once, so the result depends on the
        // row that was current before.
        QComboBox* box = page.intensityBox(group);
        box->setFocus();
        QTest::keyClick(box, key);
        QCoreApplication::processEvents();
    }
};

TEST_F(DaliIntegrationPageInProgram, OneUniverseOpensOnItWithoutTheListAndAllGroupsIgnored)
{
    run([&](Helper& helper, Page& page) {
        // With a single universe there is nothing to choose from, so the list is hidden and the
        // page goes straight to interface 0.
        EXPECT_FALSE(page.leftPane()->isVisible());
        EXPECT_TRUE(page.rightPane()->isVisible());
        EXPECT_EQ(page.interfaceNumber(), std::int32_t(daliInterface));
        EXPECT_EQ(page.groupHeading()->text(), "DALI group");
        for (int group = 0; group < Page::GroupCount; ++group) {
            EXPECT_EQ(page.groupLabel(group)->text(), QString::number(group));
            EXPECT_EQ(page.intensityBox(group)->currentText(), "Ignore") << group;
            // An array id of -1 means that the group recalls scenes on neither a space nor a tag
            // set.
            EXPECT_EQ(page.sceneRecallBox(group)->arrayId(), -1) << group;
        }
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        // Commit becomes available only with the first edit; opening the page must not count as
        // one.
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // The group numbers stay as wide as their heading.
        EXPECT_EQ(page.table()->columnMinimumWidth(0), page.groupHeading()->width());
        // Widening the helper must not widen the number column; the extra width has to go to the
        // other columns.
        helper.resize(helper.width() + 200, helper.height());
        QCoreApplication::processEvents();
        EXPECT_EQ(page.table()->columnMinimumWidth(0), page.groupHeading()->width());
    });
}

TEST_F(DaliIntegrationPageInProgram, ASpaceAndThenIgnoreMasterAGroupAndCommitIsOneStep)
{
    run([&](Helper& helper, Page& page) {
        // "Ignore" is last; the row above it is a space.
        chooseIntensity(page, 2, Qt::Key_Up);
        // Kept as the model's id rather than the row's text, so the same value can be compared
        // with the archive now and with the box again after the redo.
        const QVariant space = page.intensityBox(2)->currentData(DaliIntegrationSpaceModel::IdRole);
        ASSERT_TRUE(space.isValid());
        EXPECT_NE(space.toUInt(), DaliIntegrationSpaceModel::NoSpace);
        // The choice is in the archive as soon as it is made, before Commit is clicked. Commit and
        // cancel therefore decide whether stored edits are kept, not whether they are written.
        EXPECT_EQ(storedMaster(2), std::int32_t(space.toUInt()));
        EXPECT_TRUE(helper.finishButton()->isEnabled());

        // Undo in the middle of the edits: the queued refresh follows.
        page.undoManager()->stack().undo();
        QCoreApplication::processEvents();
        EXPECT_EQ(storedMaster(2), -1);
        EXPECT_EQ(page.intensityBox(2)->currentText(), "Ignore");
        page.undoManager()->stack().redo();
        QCoreApplication::processEvents();
        EXPECT_EQ(page.intensityBox(2)->currentData(DaliIntegrationSpaceModel::IdRole), space);

        // "Ignore" for a mastered group pushes all bits set.
        chooseIntensity(page, 2, Qt::Key_Down);
        EXPECT_EQ(page.intensityBox(2)->currentText(), "Ignore");
        EXPECT_EQ(storedMaster(2), -1);
        chooseIntensity(page, 5, Qt::Key_Up);
        EXPECT_EQ(storedMaster(5), std::int32_t(space.toUInt()));

        // The first click commits the page and returns to the cards, and the second, on the same
        // button, finishes the helper. Both are needed before anything reaches the application's
        // undo stack.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    EXPECT_NE(storedMaster(5), -1);
    // Three edits were made, group 2 to a space, group 2 back to "Ignore" and group 5 to a space,
    // yet they arrive as a single step. Undoing it once must clear group 5 again.
    ASSERT_EQ(appStack().count(), 1);
    appStack().undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(storedMaster(5), -1);
}

TEST_F(DaliIntegrationPageInProgram, CancelAfterEditsAsksAndRestoresTheStoredSettings)
{
    run([&](Helper& helper, Page& page) {
        // Groups 0 and 15 are the first and last rows, so the restore is checked at both ends of
        // the table.
        chooseIntensity(page, 0, Qt::Key_Up);
        chooseIntensity(page, 15, Qt::Key_Up);
        EXPECT_NE(storedMaster(15), -1);
        answerNextMessage(QStringLiteral("Discard"));
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        EXPECT_EQ(storedMaster(0), -1);
        EXPECT_EQ(storedMaster(15), -1);
        // Opened again, every group shows the stored settings.
        helper.openProtocol(IntegrationMetaData::DaliIntegration);
        QCoreApplication::processEvents();
        for (int group = 0; group < Page::GroupCount; ++group)
            EXPECT_EQ(page.intensityBox(group)->currentText(), "Ignore") << group;
    });
}

// What another page committed stays when the DALI page's own edits are
// discarded, and the project counts as changed only once the helper's
// Finish keeps the edits: a protocol chosen, a page committed or discarded
// and a helper cancelled mark nothing.
TEST_F(DaliIntegrationPageInProgram, DiscardingTheDaliEditsKeepsWhatAnotherPageCommitted)
{
    const QString broker = QStringLiteral("broker.local");
    // Gives an empty string when no MQTT settings object exists, which the check after the
    // cancelled pass accepts as nothing stored.
    const auto storedBroker = [] {
        const auto mqtt = Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
        return mqtt ? mqtt->getBrokerAddress() : QString();
    };
    // Created after the project has been set up, so signals sent while it was being built are not
    // recorded.
    QSignalSpy marked(qobject_cast<PellinApp*>(QCoreApplication::instance()), &PellinApp::projectModifiedChanged);
    const auto markedCount = [&] {
        // The signal also reports the change back to unmodified; only emissions carrying true
        // count as a mark.
        return std::count_if(marked.begin(), marked.end(),
                             [](const QList<QVariant>& args) { return args[0].toBool(); });
    };
    // Both passes share one project. The first cancels the helper and must leave no trace, because
    // the second starts from what it left and expects the mark count still to be 0.
    for (const bool finish : {false, true}) {
        run([&](Helper& helper, Page&) {
            EXPECT_EQ(markedCount(), 0) << "the protocol chosen on the cards is not yet a change";
            // run() has already opened the DALI page. Nothing was edited there, so this cancel
            // returns to the cards without a question and needs no queued answer.
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);

            openFromCard(helper, IntegrationMetaData::MqttIntegration);
            ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
            QLineEdit* field = helper.mqttPage()->editorWidget()->brokerField();
            field->setFocus();
            QTest::keyClicks(field, broker);
            ASSERT_TRUE(helper.finishButton()->isEnabled());
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // Commit
            QCoreApplication::processEvents();
            ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
            EXPECT_EQ(storedBroker(), broker);

            openFromCard(helper, IntegrationMetaData::DaliIntegration);
            ASSERT_EQ(helper.pageHistory().back().id, Helper::DaliPage);
            chooseIntensity(*helper.daliPage(), 3, Qt::Key_Up);
            EXPECT_NE(storedMaster(3), -1);
            answerNextMessage(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
            // Only the DALI edit is rolled back. The broker was committed earlier in the same
            // helper session, so the discard must stop short of it.
            EXPECT_EQ(storedMaster(3), -1);
            EXPECT_EQ(storedBroker(), broker) << "the committed MQTT settings are kept";
            openFromCard(helper, IntegrationMetaData::MqttIntegration);
            ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
            EXPECT_EQ(helper.mqttPage()->editorWidget()->brokerField()->text(), broker);
            // Only the broker's address was typed, so the port 1883 shown on the card is the one
            // the settings hold without an edit.
            EXPECT_TRUE(helper.protocolsPage()
                            ->button(IntegrationMetaData::MqttIntegration)
                            ->description()
                            .startsWith(QStringLiteral("Broker: broker.local:1883")));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
            EXPECT_EQ(markedCount(), 0) << "nothing is kept before the helper finishes";
            // In the first pass this is skipped and the closing loop in run() rejects the helper,
            // which also drops the MQTT page's commit.
            if (finish) {
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
            }
        });
        if (!finish) {
            EXPECT_TRUE(storedBroker().isEmpty());
            EXPECT_EQ(appStack().count(), 0);
            EXPECT_EQ(markedCount(), 0) << "a cancelled helper changed nothing";
        }
    }
    EXPECT_EQ(storedBroker(), broker);
    EXPECT_EQ(storedMaster(3), -1);
    // The cancelled pass added nothing, so the one step and the one mark both come from the
    // finished pass.
    ASSERT_EQ(appStack().count(), 1);
    EXPECT_EQ(markedCount(), 1) << "Finish kept the edits";
}

TEST_F(DaliIntegrationPageInProgram, ASceneRecallChosenInThePopupMapsTheGroupToTheSpace)
{
    run([&](Helper& helper, Page& page) {
        SpaceOrTagSetComboBox& recall = *page.sceneRecallBox(7);
        recall.showPopup();
        QCoreApplication::processEvents();
        SpaceOrTagSetComboBox::Popup& popup = *recall.popup();
        ASSERT_TRUE(popup.isVisible());
        popup.setMode(1);
        QAbstractItemModel* spaces = popup.spacesView()->model();
        ASSERT_GE(spaces->rowCount(), 1);
        const QModelIndex first = spaces->index(0, 0);
        // The id is read from the row before it is chosen, so the stored target can be compared
        // with what the popup offered.
        const std::int32_t space = std::int32_t(first.data(257).toUInt());
        // Making the row current is not yet a choice; the Return key confirms it and hands it to
        // the box.
        popup.spacesView()->setCurrentIndex(first);
        QTest::keyClick(popup.spacesView(), Qt::Key_Return);
        QCoreApplication::processEvents();
        const auto settings = Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
        ASSERT_TRUE(settings);
        // The target is a pair of array and object id, because the box offers both spaces and tag
        // sets and an id alone would not say which is meant.
        EXPECT_EQ(settings->sceneRecallTarget(daliInterface, 7), std::pair(DaliIntegrationSettings::SpaceArray, space));
        EXPECT_EQ(recall.arrayId(), DaliIntegrationSettings::SpaceArray);
        EXPECT_EQ(recall.objectId(), space);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
    });
    // Cancelled: nothing stays.
    const auto settings = Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    // Either outcome is a full restore: the settings object is gone again, or it is there with the
    // group unmapped, which is the pair of -1 and -1.
    EXPECT_TRUE(!settings || settings->sceneRecallTarget(daliInterface, 7) == std::pair(-1, -1));
    EXPECT_EQ(appStack().count(), 0);
}

// Adds a second DALI universe whose interface number has all bits set, the value the page reports
// as -1, meaning no number.
class DaliIntegrationPageTwoUniverses : public DaliIntegrationPageInProgram
{
protected:
    std::vector<std::uint32_t> daliNumbers() const override { return {0xFFFFFFFFu}; }
};

TEST_F(DaliIntegrationPageTwoUniverses, ListsTheUniversesAndHidesTheTableForOneWithoutANumber)
{
    run([&](Helper&, Page& page) {
        EXPECT_TRUE(page.leftPane()->isVisible());
        QAbstractItemModel* list = page.universeList()->model();
        ASSERT_EQ(list->rowCount(), 2);
        EXPECT_TRUE(page.universeList()->selectionModel()->isSelected(list->index(0, 0)));
        // The rows' order is not part of the check: each row's number is collected, then sorted,
        // and must come to exactly -1 and 0.
        std::vector<std::int32_t> numbers;
        for (int row = 0; row < 2; ++row) {
            page.universeList()->selectionModel()->select(list->index(row, 0),
                                                          QItemSelectionModel::ClearAndSelect);
            QCoreApplication::processEvents();
            numbers.push_back(page.interfaceNumber());
            // The table is shown only for a universe with a number, as the settings are stored by
            // interface number.
            EXPECT_EQ(page.rightPane()->isVisible(), page.interfaceNumber() != -1) << row;
        }
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<std::int32_t>{-1, 0}));
        // No selection gives the same -1 as a universe without a number, and hides the table in
        // the same way.
        page.universeList()->selectionModel()->clearSelection();
        EXPECT_EQ(page.interfaceNumber(), -1);
        EXPECT_FALSE(page.rightPane()->isVisible());
    });
}

// Run on a virtual display by the test below: the group table.
TEST_F(DaliIntegrationPageInProgram, GrabbedFromTheScreen)
{
    // The variable both switches this test on and says where its files go; in an ordinary run it
    // is empty and the test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_DALI_TABLE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by DaliIntegrationPagePicture.TheGroupTableIsDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    run([&](Helper&, Page& page) {
        // The wait keeps the event loop running, so the page can be painted before the screen is
        // grabbed.
        QTest::qWait(800);
        QWidget* holder = page.table()->parentWidget();
        ASSERT_NE(holder, nullptr);
        // Window 0 stands for the whole screen, so the picture is in screen coordinates and the
        // table's place must be written in them too.
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("table.png")));
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // The table is a layout, whose geometry is relative to the widget holding it; the holder
        // therefore does the mapping to the screen.
        const QRect area(holder->mapToGlobal(page.table()->geometry().topLeft()), page.table()->geometry().size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    });
}

TEST(DaliIntegrationPagePicture, TheGroupTableIsDrawn)
{
    // The picture run sets this variable, so the skip keeps this test from starting another run
    // inside it.
    if (!qEnvironmentVariable("KIVORRA_TEST_DALI_TABLE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    // A prefix rather than a file name: the inner test appends to it, giving
    // "dali-table-table.png" and "dali-table-places" in the temporary folder.
    const QString prefix = pictures.file(QStringLiteral("dali-table-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_DALI_TABLE_PICTURE"), prefix,
                                            QStringLiteral("DaliIntegrationPageInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("table.png"));
    ASSERT_FALSE(picture.isNull());
    // Clipped to the picture, so a table reaching past the screen's edge is judged only by the
    // part that was grabbed.
    const QRect area = places[0].intersected(picture.rect());
    // 16 rows of a heading and two boxes: far more than a blank area.
    EXPECT_GT(area.height(), 16 * 20);
    // A blank area would have only a colour or so; text and box frames bring the count above 8.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

} // namespace DaliIntegrationPageInProgramTestFile
