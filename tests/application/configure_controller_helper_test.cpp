// "Configure controller" over the application's node table and a controller
// played on 127.0.0.1: it answers discovery, opens a logged-in session,
// reports its settings, storage, clock and accounts in its status, and
// answers the settings, account, storage and security requests (each with a
// result the test may turn into a refusal). The helper's real pages are
// driven offscreen; the controller's accounts follow what it was sent.

#include "appengine/app/application_translator.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/activated_project.h"
#include "application/configure_controller_project.h"
#include "application/context_tabs.h"
#include "application/helper_from_card.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/configure_controller/configure_controller_advanced_page.h"
#include "helpers/configure_controller/configure_controller_clock_page.h"
#include "helpers/configure_controller/configure_controller_helper.h"
#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/configure_controller/configure_controller_menu_page.h"
#include "helpers/configure_controller/configure_controller_sntp_page.h"
#include "helpers/configure_controller/configure_controller_start_page.h"
#include "helpers/configure_controller/configure_controller_storage_page.h"
#include "helpers/configure_controller/edit_guest_user_page.h"
#include "helpers/configure_controller/edit_user_page.h"
#include "helpers/configure_controller/user_database_page.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/node_login_page.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "node_network/node_user_database_model.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "property_models/controller_property_model.h"
#include "style/card_button.h"
#include "style/card_style.h"
#include "style/information_popup_button.h"
#include "style/object_view_widget.h"
#include "style/switch_control.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_style.h"
#include "support/temp_dir.h"
#include "text_utils/size_texts.h"
#include "widgets/network_context_widget.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/username_edit_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

#include <map>

namespace ConfigureControllerHelperTestFile {

using Helper = ConfigureControllerHelper;

// Plays a controller to the helper, drives the helper's pages with clicks, keys and actions, and
// checks both what the pages show and which frames the controller received. A typical test
// prepares the shared status and results, then calls discover() and openHelper(); sendStatus() and
// a later discover() change the state under the open helper. Page changes that hang on an answer
// are awaited with waitUntil(), while those made by a click alone are checked at once. Modal
// questions block the click that opens them, so their answers are queued beforehand. The last
// tests repeat the flow over the main window and inspect a picture of it.
QString subtitleOf(const VeskoHeaderLabel* header)
{
    const QList<QLabel*> labels = header->findChildren<QLabel*>();
    return labels.size() > 1 ? labels[1]->text() : QString();
}

// Takes the first label as the title, as subtitleOf() takes the second as the subtitle, so both
// depend on the order in which the header holds its labels. A header without labels gives an empty
// text, and the comparison fails instead of reading past the end.
QString titleOf(const VeskoHeaderLabel* header)
{
    const QList<QLabel*> labels = header->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels[0]->text();
}

// allWidgets() lists hidden dialogs too, hence the test for visibility. The result is null while
// no message is shown, which the tests use as a condition to wait on.
VeskoMessageOverlayDialog* shownMessage()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            return message;
    return nullptr;
}

// Answers the next modal question by the button of that text; the text
// shown is kept.
void answerNextQuestion(const QString& button, QString* shownText = nullptr)
{
    // The timer is queued before the click that opens the question and fires in the question's own
    // event loop. Call this directly before that click: if the event loop ran in between, the
    // timer would find no message and fail. shownText is kept as a pointer, so the string must
    // live until the question has ended.
    QTimer::singleShot(0, [button, shownText] {
        VeskoMessageOverlayDialog* message = shownMessage();
        ASSERT_NE(message, nullptr);
        // Read before a button is clicked, as the click ends the question. Each label's text is
        // appended with a line break, so callers pass an empty string and search it with
        // contains().
        if (shownText) {
            for (QLabel* label : message->findChildren<QLabel*>())
                *shownText += label->text() + QLatin1Char('\n');
        }
        // Buttons are matched by their shown text. If none matches, nothing is clicked and the
        // question stays open.
        for (QAbstractButton* candidate : message->buttonBox()->buttons())
            if (candidate->text() == button)
                candidate->click();
    });
}

// Adds the input steps the tests share. type() and typeAccount() are static and are handed what
// they act on, so the in-program fixture below can use them on a helper it does not own;
// clickCard() works on the fixture's own helper member.
class ConfigureControllerHelperTest : public AppTest::ConfigureControllerProject
{
protected:
    // Needs an open helper whose menu card can take a click; a disabled card ignores it.
    void clickCard(ConfigureControllerMenuPage::Card card)
    {
        QTest::mouseClick(helper->menuPage()->card(card), Qt::LeftButton);
    }

    // As typed: key clicks for plain letters, the text inserted at the
    // cursor otherwise (the test library types only ASCII keys).
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // With everything selected, the new text replaces the old one on both paths below, as
        // typing and insert() both overwrite a selection.
        field->selectAll();
        bool ascii = true;
        // One character outside ASCII sends the whole text to insert(). For U+00E9 the test 0xE9 <
        // 0x80 is false, so a name such as the one with 14 of them is not typed key by key.
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(field, text);
        else
            field->insert(text);
    }

    // Fills in the name and the same password twice, so the confirmation matches. The group boxes
    // stay as the page has preset them, and nothing is sent until the caller clicks Finish.
    static void typeAccount(const Helper& shown, const QString& name, const QString& password)
    {
        EditUserPage* page = shown.editUserPage();
        type(page->usernameEdit()->nameEdit(), name);
        type(page->passwordEdit()->passwordEdit()->lineEdit(), password);
        type(page->passwordEdit()->confirmationEdit()->lineEdit(), password);
    }
};

// ---- start and menu

TEST_F(ConfigureControllerHelperTest, AControllerFoundOnlyThroughTheCloudCannotBeConfigured)
{
    CloudNodeRecord record;
    record.siteId = QStringLiteral("p1");
    record.deviceId = QStringLiteral("D1");
    record.online = 1;
    // Only a cloud record is added and discover() is not called, so the key is known without a
    // unit answering locally. The record says online, so the refusal checked below is about the
    // cloud and not about a missing unit.
    engine->services().nodeController().addCloudNode(key, 0, ControllerFirmware, 512, record);
    Helper& shown = openHelper();
    ASSERT_EQ(shown.getCurrentPage(), shown.startPage());
    EXPECT_EQ(subtitleOf(shown.startPage()->header()), QStringLiteral("Configuration is not supported via cloud."));
    EXPECT_EQ(titleOf(shown.startPage()->header()),
              QStringLiteral("The %1 cannot be configured.").arg(shown.model().editor().typeName()));
    EXPECT_TRUE(shown.cancelButton()->isVisible());
    EXPECT_FALSE(shown.nextButton()->isVisible());
    EXPECT_FALSE(shown.finishButton()->isVisible());
    EXPECT_FALSE(shown.backButton()->isVisible());
}

// Goes through three states in turn: an empty key for a project without a controller, a key that
// nothing has answered for yet, and the same key once it is discovered. The first two stay on the
// start page with different reasons; the third leaves it without a click.
TEST_F(ConfigureControllerHelperTest, TheStartPageSaysWhyWhenNothingCanBeConfigured)
{
    Helper& unassigned = openHelper(QString());
    EXPECT_EQ(subtitleOf(unassigned.startPage()->header()),
              QStringLiteral("There is no %1 assigned to the project. To assign one, choose Change controller on the %1 card "
                             "of the Network tab below the plan.").arg(unassigned.model().editor().typeName()));
    Helper& offline = openHelper();
    EXPECT_EQ(offline.getCurrentPage(), offline.startPage());
    EXPECT_EQ(subtitleOf(offline.startPage()->header()),
              QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.")
                  .arg(offline.model().editor().displayName()));
    // Found while the start page shows: the helper moves on by itself.
    discover();
    ASSERT_TRUE(waitUntil([&] { return offline.getCurrentPage() == offline.menuPage(); }));
}

TEST_F(ConfigureControllerHelperTest, OnAnotherNetworkOnlyTheNetworkCardIsOffered)
{
    struct Case
    {
        const char* what;
        Unit unit;
        QString notice;
    };
    // Each case changes one thing. The first sets the third Unit field and keeps
    // ControllerFirmware; the second leaves that field false and reports firmware 2.0.9.0. Each
    // notice is thereby tied to a single cause.
    const Case cases[] = {
        {"another subnet", Unit{true, true, true, ControllerFirmware},
         QStringLiteral("The following options are disabled because %1 is on a different network. Try changing the "
                        "network settings.")},
        {"other firmware", Unit{true, true, false, {2, 0, 9, 0}},
         QStringLiteral("The following options are disabled because %1 is running a different firmware version. Try "
                        "reloading the firmware.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        discover(c.unit);
        Helper& shown = openHelper();
        // No session reaches such a controller: the helper asks for the
        // login (sent by datagram), after which the menu shows.
        ASSERT_EQ(shown.getCurrentPage(), static_cast<HelperPage*>(shown.loginPage()));
        // Goes to the menu directly, so that its cards can be checked without playing a login for
        // each case.
        ASSERT_TRUE(shown.goToPage(Helper::MenuPage));
        ConfigureControllerMenuPage* menu = shown.menuPage();
        EXPECT_TRUE(menu->card(ConfigureControllerMenuPage::NetworkCard)->isEnabled());
        for (auto card : {ConfigureControllerMenuPage::UsersCard, ConfigureControllerMenuPage::ClockCard,
                          ConfigureControllerMenuPage::StorageCard, ConfigureControllerMenuPage::AdvancedCard})
            EXPECT_FALSE(menu->card(card)->isEnabled()) << card;
        EXPECT_TRUE(menu->notice()->isVisible());
        EXPECT_EQ(menu->notice()->text(), c.notice.arg(shown.model().editor().displayName()));
        // The clock line is not shown for a controller that cannot be asked.
        EXPECT_FALSE(menu->card(ConfigureControllerMenuPage::ClockCard)->card.flags & CardStyle::HasSubtitle);
        // The helper goes before the node it shows is removed, and the played controller last. The
        // second case then starts with no entry under the key, and nothing of the first case's
        // subnet or firmware is left in it.
        helper.reset();
        engine->services().nodeController().removeNode(engine->services().nodeController().entry(key));
        fake.reset();
    }
}

TEST_F(ConfigureControllerHelperTest, TheMenuSummarisesTheControllersSettings)
{
    status.users = {{"alice", 7}};
    status.storageState = ConfigureControllerHelperModel::StorageCorrupt;
    discover();
    Helper& shown = openHelper();
    ASSERT_EQ(shown.getCurrentPage(), shown.menuPage());
    ConfigureControllerMenuPage* menu = shown.menuPage();
    EXPECT_FALSE(menu->notice()->isVisible());
    EXPECT_EQ(menu->card(ConfigureControllerMenuPage::UsersCard)->card.subtitle, QStringLiteral("1 user account"));
    EXPECT_EQ(menu->card(ConfigureControllerMenuPage::StorageCard)->card.subtitle,
              QStringLiteral("The storage media is corrupt."));
    // The part after the slash is the subnet mask as a prefix length: 8 leading one bits are
    // 255.0.0.0.
    EXPECT_EQ(menu->card(ConfigureControllerMenuPage::NetworkCard)->card.subtitle, QStringLiteral("127.0.0.1/8"));
    status.users.clear();
    status.storageState = 0;
    // Changing status has no effect on the page until it is sent. The subtitles are read without a
    // wait afterwards, so this test relies on the status having been handled when sendStatus()
    // returns.
    sendStatus();
    EXPECT_EQ(menu->card(ConfigureControllerMenuPage::UsersCard)->card.subtitle,
              QStringLiteral("No user accounts. Security is disabled."));
    // With state 0 the card gives the capacity instead of a fault. 8ull << 30 is 8,589,934,592
    // bytes; the 64-bit literal is needed because that does not fit a 32-bit int.
    EXPECT_EQ(menu->card(ConfigureControllerMenuPage::StorageCard)->card.subtitle,
              TextUtils::byteSizeText(8ull << 30));
}

TEST_F(ConfigureControllerHelperTest, TheMenuClockAdvancesEveryHalfSecondWithoutMessages)
{
    discover();
    Helper& shown = openHelper();
    ConfigureControllerMenuPage* menu = shown.menuPage();
    ASSERT_EQ(shown.getCurrentPage(), menu);
    EXPECT_EQ(menu->clockTimer()->interval(), 500);
    EXPECT_TRUE(menu->clockTimer()->isActive());
    CardButton* clock = menu->card(ConfigureControllerMenuPage::ClockCard);
    // The count of frames so far. If it is the same at the end, the new times came from the helper
    // itself and not from a further message.
    const std::size_t frames = fake.received.size();
    const QString first = clock->card.subtitle;
    EXPECT_EQ(first, shown.model().editor().nodeLocalTimeText());
    QStringList seen{first};
    QElapsedTimer elapsed;
    elapsed.start();
    // 1600 ms leave room for three ticks, at 500, 1000 and 1500 ms, and so for a change of the
    // displayed second. Looking every 50 ms, ten times per tick, does not miss a text in between.
    while (elapsed.elapsed() < 1600) {
        QTest::qWait(50);
        if (seen.last() != clock->card.subtitle)
            seen << clock->card.subtitle;
    }
    // seen starts with one entry and grows only when the text differs from the last, so two
    // entries mean the clock moved once.
    EXPECT_GE(seen.size(), 2) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fake.received.size(), frames);
    // Hidden, the page stops its timer.
    clickCard(ConfigureControllerMenuPage::ClockCard);
    ASSERT_EQ(shown.getCurrentPage(), shown.clockPage());
    EXPECT_FALSE(menu->clockTimer()->isActive());
    EXPECT_TRUE(shown.clockPage()->clockTimer()->isActive());
}

// ---- clock and SNTP

TEST_F(ConfigureControllerHelperTest, AnUnchangedSntpPageSendsNothing)
{
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::ClockCard);
    ASSERT_EQ(shown.getCurrentPage(), shown.clockPage());
    QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
    ConfigureControllerSntpPage* sntp = shown.sntpPage();
    ASSERT_EQ(shown.getCurrentPage(), sntp);
    EXPECT_TRUE(sntp->sntpSwitch()->isChecked());
    EXPECT_EQ(sntp->serverEdit()->address(), SntpServer);
    EXPECT_EQ(sntp->intervalBox()->currentText(), QStringLiteral("5 minutes"));
    EXPECT_EQ(shown.finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_FALSE(shown.finishButton()->isEnabled());
    // The click is made although the button is disabled, to show that it is ignored. The wait
    // after it gives a frame sent by mistake time to arrive before the check for none.
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(SettingsType).empty());
    // A change and its undoing leave nothing to send.
    sntp->intervalBox()->setCurrentIndex(sntp->intervalBox()->findData(60u));
    EXPECT_TRUE(shown.finishButton()->isEnabled());
    sntp->intervalBox()->setCurrentIndex(sntp->intervalBox()->findData(300u));
    EXPECT_FALSE(shown.finishButton()->isEnabled());
    QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(shown.getCurrentPage(), shown.clockPage());
    EXPECT_TRUE(fake.ofType(SettingsType).empty());
}

TEST_F(ConfigureControllerHelperTest, SwitchingSntpOffKeepsTheServerAndSendsItWithTheBitClear)
{
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::ClockCard);
    // Read through the property system, so the test does not depend on the class of the item's
    // widget.
    EXPECT_EQ(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem)->property("text"),
              QStringLiteral("Configure SNTP"));
    QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
    ConfigureControllerSntpPage* sntp = shown.sntpPage();
    ASSERT_EQ(shown.getCurrentPage(), sntp);
    QTest::mouseClick(sntp->sntpSwitch(), Qt::LeftButton);
    EXPECT_FALSE(sntp->sntpSwitch()->isChecked());
    // The fields are hidden, not cleared: the message checked below still carries the server and
    // the 300 seconds they held.
    EXPECT_FALSE(sntp->serverEdit()->isVisible());
    EXPECT_FALSE(sntp->intervalBox()->isVisible());
    ASSERT_TRUE(shown.finishButton()->isEnabled());
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.clockPage(); }));
    const std::vector<ControllerSettings> sent = sentSettings();
    // Asserted, because the checks below index the first element; an empty list would be read out
    // of bounds.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].flags & ControllerSettings::TimeServer);
    EXPECT_EQ(sent[0].sntpServer, SntpServer);
    EXPECT_EQ(sent[0].sntpInterval, 300u);
    EXPECT_FALSE(sent[0].flags & ControllerSettings::Unedited);
}

// Covers two separate holds on the page: the missing server keeps Commit off before anything is
// sent, and the controller's refusal keeps the page after it. The same edit is then committed
// again without being typed anew.
TEST_F(ConfigureControllerHelperTest, SntpOnWithoutAServerKeepsCommitOffAndARefusalKeepsThePage)
{
    // Together these values open the page with SNTP off, no server and an interval the box has no
    // entry for.
    status.statusValue1 = 0;
    status.statusValue5 = 0;
    status.statusValue8 = 45; // not offered
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::ClockCard);
    QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
    ConfigureControllerSntpPage* sntp = shown.sntpPage();
    ASSERT_EQ(shown.getCurrentPage(), sntp);
    // An interval outside the list shows as no selection instead of a neighbouring entry. It stays
    // so to the end of the test and does not hold Commit back; only the missing server does.
    EXPECT_EQ(sntp->intervalBox()->currentIndex(), -1);
    EXPECT_FALSE(sntp->serverEdit()->isVisible());
    QTest::mouseClick(sntp->sntpSwitch(), Qt::LeftButton);
    EXPECT_TRUE(sntp->serverEdit()->isVisible());
    EXPECT_FALSE(shown.finishButton()->isEnabled());
    sntp->serverEdit()->setFocus();
    QTest::keyClicks(sntp->serverEdit(), QStringLiteral("10.0.0.1"));
    // The typed text has to denote the fixture's SntpServer, as the edit's parsed address is
    // compared with it. Asserted, since Commit below depends on the address.
    ASSERT_EQ(sntp->serverEdit()->address(), SntpServer);
    ASSERT_TRUE(shown.finishButton()->isEnabled());
    // results is looked up by message type. A value other than 0 makes the played controller
    // refuse that type of request until the entry is set back to 0, as is done before the second
    // try.
    results[SettingsType] = 5;
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    // Both halves are needed. isCommitting() alone could be false because the commit had not
    // begun, and a received frame alone does not say that the answer is back.
    ASSERT_TRUE(waitUntil([&] { return !sntp->isCommitting() && !fake.ofType(SettingsType).empty(); }));
    // Gives a wrong change of page time to happen; without the wait the next check could pass too
    // early.
    QTest::qWait(20);
    EXPECT_EQ(shown.getCurrentPage(), sntp);
    EXPECT_TRUE(sntp->errorLabel()->isVisible());
    EXPECT_TRUE(sntp->sntpSwitch()->isChecked());
    results[SettingsType] = 0;
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.clockPage(); }));
    // Two in all: the refused message and the repeated one. back() is therefore the one that was
    // accepted.
    EXPECT_EQ(sentSettings().size(), 2u);
    EXPECT_TRUE(sentSettings().back().flags & ControllerSettings::TimeServer);
}

// ---- network

TEST_F(ConfigureControllerHelperTest, ANetworkChangeWaitsUntilDiscoveryFindsTheControllerAgain)
{
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::NetworkCard);
    ConfigureDeviceNetworkPage* network = shown.networkPage();
    ASSERT_EQ(shown.getCurrentPage(), static_cast<HelperPage*>(network));
    // The unit's address is static: it is to take one by DHCP.
    const QList<QRadioButton*> choices = network->ipSettings()->findChildren<QRadioButton*>();
    ASSERT_EQ(choices.size(), 2);
    // The position of the two buttons is not assumed. As the unit starts with a static address,
    // the button not checked is the one for DHCP.
    QRadioButton* automatic = choices[0]->isChecked() ? choices[1] : choices[0];
    automatic->click();
    // The page's last message is added to the output, so that a failure tells why Commit is off.
    ASSERT_TRUE(shown.finishButton()->isEnabled()) << network->lastMessage().toStdString();
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    WaitForPredicatePage* wait = shown.waitPage(Helper::NetworkWaitPage);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == wait; })) << network->lastMessage().toStdString();
    ASSERT_EQ(sentSettings().size(), 1u);
    EXPECT_TRUE(sentSettings()[0].flags & ControllerSettings::UseDhcp);
    EXPECT_EQ(wait->text, QStringLiteral("Configuring network..."));
    // Nothing has been discovered since the commit, so the wait page must still be there after a
    // while; the controller's acceptance alone must not end the wait.
    QTest::qWait(30);
    EXPECT_EQ(shown.getCurrentPage(), wait);
    // Found again by discovery: back to the menu.
    discover();
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.menuPage(); }));
}

// A new static address warns before Commit that the session ends and how the
// unit is found again; once it took the settings, a message says what was
// sent and what it answered.
TEST_F(ConfigureControllerHelperTest, ANewAddressWarnsBeforeCommitAndTheAnswerIsSaid)
{
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::NetworkCard);
    ConfigureDeviceNetworkPage* network = shown.networkPage();
    ASSERT_EQ(shown.getCurrentPage(), static_cast<HelperPage*>(network));
    const QString name = shown.model().editor().displayName();
    EXPECT_FALSE(network->sessionWarning()->isVisible());
    const QList<QRadioButton*> choices = network->ipSettings()->findChildren<QRadioButton*>();
    ASSERT_EQ(choices.size(), 2);
    // Here the checked button is wanted, the one for a static address. Clicking it leaves the
    // choice as it is, so the changes come from the three addresses alone.
    QRadioButton* fixed = choices[0]->isChecked() ? choices[0] : choices[1];
    fixed->click();
    // The address, the mask and the gateway, as typed.
    const QStringList typed = {QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0"),
                               QStringLiteral("192.168.1.1")};
    // All three values are set before the first signal goes out, so the page does not meet a
    // half-changed set such as the new address with the old mask and gateway.
    network->ipSettings()->setIpAddress(QHostAddress(typed[0]));
    network->ipSettings()->setSubnetMask(QHostAddress(typed[1]));
    network->ipSettings()->setDefaultGateway(QHostAddress(typed[2]));
    // Emitted by the test itself, so that the page is told of each value as it would be after
    // typing.
    emit network->ipSettings()->ipAddressChanged(QHostAddress(typed[0]));
    emit network->ipSettings()->subnetChanged(QHostAddress(typed[1]));
    emit network->ipSettings()->defaultGatewayChanged(QHostAddress(typed[2]));
    ASSERT_TRUE(shown.finishButton()->isEnabled());
    ASSERT_TRUE(network->sessionWarning()->isVisible());
    // One arg() call fills both places, as it replaces every occurrence of %1.
    EXPECT_EQ(network->sessionWarning()->text(),
              QStringLiteral("Commit ends the session with %1. %1 moves to 192.168.1.20. It is found again by "
                             "discovery on this network, or with Find by address 192.168.1.20 (Change controller on "
                             "its card).")
                  .arg(name));
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    WaitForPredicatePage* wait = shown.waitPage(Helper::NetworkWaitPage);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == wait; })) << network->lastMessage().toStdString();
    ASSERT_EQ(sentSettings().size(), 1u);
    EXPECT_EQ(sentSettings()[0].ipAddress, QHostAddress(typed[0]).toIPv4Address());
    // Awaited apart from the page change, as the message need not be shown at the moment the wait
    // page appears.
    ASSERT_TRUE(waitUntil([&] { return shownMessage() != nullptr; }));
    // The labels are joined into one text, so the checks do not depend on which label holds which
    // sentence.
    QString said;
    for (QLabel* label : shownMessage()->findChildren<QLabel*>())
        said += label->text() + QLatin1Char('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("Settings sent to %1").arg(name))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("IP address: 192.168.1.20"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Subnet mask: 255.255.255.0"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Default gateway: 192.168.1.1"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("%1 accepted them.").arg(name))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The session with %1 ends now.").arg(name))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Find by address 192.168.1.20"))) << said.toStdString();
}

// An SNTP commit says what was sent and that the unit took it; a refusal
// names the unit's answer and keeps the page.
TEST_F(ConfigureControllerHelperTest, AnSntpCommitSaysWhatWasSentAndWhatTheControllerAnswered)
{
    discover();
    Helper& shown = openHelper();
    const QString name = shown.model().editor().displayName();
    clickCard(ConfigureControllerMenuPage::ClockCard);
    QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
    ConfigureControllerSntpPage* sntp = shown.sntpPage();
    ASSERT_EQ(shown.getCurrentPage(), sntp);
    // 3600 seconds is the entry the message below names "1 hour". It differs from the reported
    // 300, which is what makes Commit available.
    sntp->intervalBox()->setCurrentIndex(sntp->intervalBox()->findData(3600u));
    results[SettingsType] = 5;
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !sntp->isCommitting() && !fake.ofType(SettingsType).empty(); }));
    ASSERT_TRUE(waitUntil([&] { return sntp->errorLabel()->isVisible(); }));
    // The number in the text is the result set above, so the controller's own answer reaches the
    // user and not just the fact that it refused.
    EXPECT_EQ(sntp->errorLabel()->text(),
              QStringLiteral("%1 did not accept the settings (answer 5); they are unchanged on it.").arg(name));
    EXPECT_EQ(shown.getCurrentPage(), sntp);
    results[SettingsType] = 0;
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.clockPage(); }));
    ASSERT_TRUE(waitUntil([&] { return shownMessage() != nullptr; }));
    QString said;
    for (QLabel* label : shownMessage()->findChildren<QLabel*>())
        said += label->text() + QLatin1Char('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("Settings sent to %1").arg(name))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("SNTP refresh interval: 1 hour"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("%1 accepted them.").arg(name))) << said.toStdString();
    // Unlike a new network address, a time setting does not end the connection, so the text must
    // not speak of the session.
    EXPECT_FALSE(said.contains(QStringLiteral("session"))) << said.toStdString();
}

// ---- storage and advanced

TEST_F(ConfigureControllerHelperTest, TheStoragePageFollowsTheMedium)
{
    // One state the controller can report and what the page has to show for it. capacity, format
    // and information are about visibility; formatEnabled is about a card that may be visible and
    // still not be clickable.
    struct Case
    {
        std::uint8_t state;
        QString status;
        bool capacity;
        bool format;
        bool formatEnabled;
        bool information;
    };
    // The format card is the finest distinction here: absent for a missing medium, shown but
    // disabled for a read-only one, and usable for a corrupt one. The information button belongs
    // to the corrupt state alone.
    const Case cases[] = {
        {ConfigureControllerHelperModel::StorageMissing, QStringLiteral("The storage media is missing."), false, false,
         false, false},
        {ConfigureControllerHelperModel::StorageReadOnly, QStringLiteral("The storage media is read-only."), true, true,
         false, false},
        {ConfigureControllerHelperModel::StorageCorrupt, QStringLiteral("The storage media is corrupt."), true, true,
         true, true},
        {ConfigureControllerHelperModel::StorageGood, QString(), true, true, true, false},
    };
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::StorageCard);
    ConfigureControllerStoragePage* storage = shown.storagePage();
    ASSERT_EQ(shown.getCurrentPage(), storage);
    // The same open page goes through all the states, so each case also shows that the widgets of
    // the one before it have gone. From corrupt to good, for example, the status row and the
    // information button must hide again.
    for (const Case& c : cases) {
        // Cast to int, because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.state));
        status.storageState = c.state;
        sendStatus();
        // The model is awaited first; the widgets are compared only once the status sent above has
        // reached it.
        ASSERT_TRUE(waitUntil([&] { return shown.model().storageState() == c.state; }));
        EXPECT_EQ(storage->statusRow()->isVisible(), c.state != 0);
        EXPECT_EQ(storage->statusLabel()->text(), c.status);
        EXPECT_EQ(storage->capacityLabel()->isVisible(), c.capacity);
        EXPECT_EQ(storage->formatCard()->isVisible(), c.format);
        EXPECT_EQ(storage->formatCard()->isEnabled(), c.formatEnabled);
        EXPECT_EQ(storage->informationButton()->isVisible(), c.information);
    }
    // Read after the loop, when the good medium of the last case is still in place.
    EXPECT_EQ(storage->capacityLabel()->text(),
              QStringLiteral("The storage capacity is %1.").arg(TextUtils::byteSizeText(8ull << 30)));
}

// Asks three times on the same page: cancelled, refused by the controller, and accepted. The count
// of format frames goes from none to one over the first two, which shows that cancelling sent
// nothing.
TEST_F(ConfigureControllerHelperTest, AFormatWaitsForTheControllersAnswerAndThenForItsReboot)
{
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::StorageCard);
    ConfigureControllerStoragePage* storage = shown.storagePage();
    ASSERT_EQ(shown.getCurrentPage(), storage);
    // Cancel sends nothing.
    answerNextQuestion(QStringLiteral("Cancel"));
    // The question runs modally inside this click, so the click returns only once the queued
    // answer has been given.
    QTest::mouseClick(storage->formatCard(), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(FormatType).empty());
    // A refusal is said; no reboot is awaited.
    results[FormatType] = 3;
    QString question;
    answerNextQuestion(QStringLiteral("Format storage"), &question);
    QTest::mouseClick(storage->formatCard(), Qt::LeftButton);
    EXPECT_TRUE(question.contains(QStringLiteral("Are you sure that you want to format the internal storage?")));
    // isFormatting() covers the time from the request to the controller's answer. When it ends
    // with a refusal, the page must be the storage page and not the reboot wait.
    ASSERT_TRUE(waitUntil([&] { return !storage->isFormatting(); }));
    EXPECT_EQ(fake.ofType(FormatType).size(), 1u);
    EXPECT_EQ(shown.getCurrentPage(), storage);
    EXPECT_TRUE(storage->errorLabel()->isVisible());
    // Taken: the reboot wait, until discovery finds the unit again.
    results[FormatType] = 0;
    answerNextQuestion(QStringLiteral("Format storage"));
    QTest::mouseClick(storage->formatCard(), Qt::LeftButton);
    WaitForPredicatePage* wait = shown.waitPage(Helper::RebootWaitPage);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == wait; }));
    EXPECT_EQ(wait->timeout(), Helper::RebootTimeoutMs);
    EXPECT_EQ(shown.finishButton()->text(), QStringLiteral("Close without waiting"));
    // The controller has accepted but has not been found again, so the wait must go on; it is the
    // discover() below that ends it and leads to the storage page, not to the menu.
    QTest::qWait(30);
    EXPECT_EQ(shown.getCurrentPage(), wait);
    discover();
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == storage; }));
}

// The question's Format button is red and destructive, and it is not where
// the focus starts (Return presses the focused Cancel, Escape cancels); the card's
// description is there whole in a window of 1024 x 768, and once the unit is
// back from its reboot the page says the format was done.
TEST_F(ConfigureControllerHelperTest, FormatIsARedButtonNotFocusedAndItsResultIsSaid)
{
    discover();
    Helper& shown = openHelper();
    // The window gets its size before the page is opened, so that the card breaks its text for
    // this width.
    shown.window()->resize(1024, 768);
    clickCard(ConfigureControllerMenuPage::StorageCard);
    ConfigureControllerStoragePage* storage = shown.storagePage();
    ASSERT_EQ(shown.getCurrentPage(), storage);
    // Lets the pending resize and layout happen before the card's text and width are read.
    QCoreApplication::processEvents();
    const CardStyle& card = storage->formatCard()->card;
    const QString whole = QStringLiteral("Formatting the internal storage of %1 will erase all project data.")
                              .arg(shown.model().editor().displayName());
    // The card holds its text already broken into lines. With the breaks turned back into blanks
    // it must equal the full sentence, which a shortened text would not.
    EXPECT_EQ(QString(card.subtitle).replace(QLatin1Char('\n'), QLatin1Char(' ')), whole);
    // The room for a line is the card's width less what lies left of the text and what is reserved
    // at its right. The loop below measures each line in the card's own font against it.
    const double room = storage->formatCard()->width() - cardTextLeft(card) - cardRightReserve(card);
    for (const QString& line : card.subtitle.split(QLatin1Char('\n')))
        EXPECT_LE(QFontMetricsF(card.subtitleFont).horizontalAdvance(line), room) << line.toStdString();

    // The flags start with the values that fail the checks below. If the lambda ends early at one
    // of its assertions, they keep those values and the test cannot pass by accident.
    bool destructive = false;
    bool formatFocused = true;
    bool cancelledByReturn = false;
    QString focusedText;
    QColor formatColour;
    // Capturing the local variables by reference is sound because the click that follows returns
    // only after the question has ended.
    QTimer::singleShot(0, [&] {
        VeskoMessageOverlayDialog* message = shownMessage();
        ASSERT_NE(message, nullptr);
        QAbstractButton* format = nullptr;
        for (QAbstractButton* candidate : message->buttonBox()->buttons())
            if (candidate->text() == QStringLiteral("Format storage"))
                format = candidate;
        ASSERT_NE(format, nullptr);
        destructive = message->buttonBox()->buttonRole(format) == QDialogButtonBox::DestructiveRole;
        // Copied while the button exists; the comparison with the style's colour comes after the
        // dialog has ended.
        formatColour = format->palette().color(QPalette::Button);
        formatFocused = format->hasFocus();
        if (QWidget* focused = QApplication::focusWidget())
            if (auto* button = qobject_cast<QAbstractButton*>(focused))
                focusedText = button->text();
        // Return presses the focused Cancel: the question ends and nothing
        // is formatted. (Were it still asked, Format ends it.)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : message, Qt::Key_Return);
        cancelledByReturn = !message->isVisible();
        // The delay lets this lambda finish first. format is the timer's context object, so the
        // click is dropped if the button has been destroyed by then.
        if (!cancelledByReturn)
            QTimer::singleShot(20, format, [format] { format->click(); });
    });
    QTest::mouseClick(storage->formatCard(), Qt::LeftButton);
    EXPECT_TRUE(destructive);
    EXPECT_FALSE(formatFocused);
    EXPECT_EQ(focusedText, QStringLiteral("Cancel"));
    // Asserted, because otherwise a format would already have been started and the counts of
    // frames below would mean something else.
    ASSERT_TRUE(cancelledByReturn);
    ASSERT_EQ(shown.getCurrentPage(), storage);
    EXPECT_EQ(fake.ofType(FormatType).size(), 0u);
    // Asked again, the format is done once Format is clicked.
    QTimer::singleShot(0, [&] {
        VeskoMessageOverlayDialog* message = shownMessage();
        ASSERT_NE(message, nullptr);
        for (QAbstractButton* candidate : message->buttonBox()->buttons())
            if (candidate->text() == QStringLiteral("Format storage"))
                candidate->click();
    });
    QTest::mouseClick(storage->formatCard(), Qt::LeftButton);
    const auto* style = qobject_cast<const VeskoStyle*>(storage->style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(formatColour, style->colour(QPalette::Active, VeskoStyle::Negative));
    WaitForPredicatePage* wait = shown.waitPage(Helper::RebootWaitPage);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == wait; }));
    EXPECT_EQ(fake.ofType(FormatType).size(), 1u);
    // Acceptance is not completion: the result may be said only once the unit has been found again
    // after its restart.
    EXPECT_FALSE(storage->resultLabel()->isVisible());
    discover();
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == storage; }));
    EXPECT_TRUE(storage->resultLabel()->isVisible());
    EXPECT_EQ(storage->resultLabel()->text(),
              QStringLiteral("%1 formatted its internal storage and restarted: it holds no project now.")
                  .arg(shown.model().editor().displayName()));
}

// A settings page's Cancel leads back to its list: with a change not yet
// sent it asks first; the question's Cancel stays on the page with the
// change, Discard goes back and sends nothing. Unchanged, Cancel goes back
// without asking.
TEST_F(ConfigureControllerHelperTest, ASettingsPageCancelAsksBeforeItDropsAChange)
{
    discover();
    Helper& shown = openHelper();
    // One row for each settings page: how to open it, a single change that makes Commit available,
    // and the page Cancel has to lead to. open runs twice per case, first from the menu and then
    // from the list page the first Cancel led to.
    const struct
    {
        const char* page;
        std::function<HelperPage*()> open;
        std::function<void()> change;
        HelperPage* list;
    } cases[] = {
        {"SNTP",
         [&]() -> HelperPage* {
             clickCard(ConfigureControllerMenuPage::ClockCard);
             QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
             return shown.sntpPage();
         },
         [&] { QTest::mouseClick(shown.sntpPage()->sntpSwitch(), Qt::LeftButton); }, shown.clockPage()},
        {"advanced",
         [&]() -> HelperPage* {
             clickCard(ConfigureControllerMenuPage::AdvancedCard);
             return shown.advancedPage();
         },
         [&] { QTest::mouseClick(shown.advancedPage()->watchdogSwitch(), Qt::LeftButton); }, shown.menuPage()},
        {"network",
         [&]() -> HelperPage* {
             clickCard(ConfigureControllerMenuPage::NetworkCard);
             return shown.networkPage();
         },
         [&] {
             // The unit's address is static: the other choice takes one by DHCP.
             const QList<QRadioButton*> choices = shown.networkPage()->ipSettings()->findChildren<QRadioButton*>();
             ASSERT_EQ(choices.size(), 2);
             (choices[0]->isChecked() ? choices[1] : choices[0])->click();
         },
         shown.menuPage()},
    };
    // Three Cancel clicks per case, in an order that matters: unchanged, which asks nothing;
    // changed and kept; then changed and discarded. The third works on the change the second one
    // has to preserve.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        HelperPage* page = c.open();
        ASSERT_EQ(shown.getCurrentPage(), page);
        {
            // The block ends the answer's life before the next one is created, so each asked list
            // holds the questions of one click only. An answer is in place even where none should
            // be needed, so that an unexpected question is recorded instead of holding up the
            // test.
            const AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
            QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(keep.asked, QStringList()) << "nothing changed yet";
        }
        ASSERT_EQ(shown.getCurrentPage(), c.list);
        page = c.open();
        c.change();
        // Makes sure that the page counts the change as one; otherwise a Cancel without a question
        // would say nothing about lost edits.
        ASSERT_TRUE(shown.finishButton()->isEnabled());
        {
            const AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
            QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(keep.asked, QStringList{QStringLiteral("Discard all changes made?")});
        }
        EXPECT_EQ(shown.getCurrentPage(), page);
        EXPECT_TRUE(shown.finishButton()->isEnabled()) << "the change is kept";
        {
            const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(discard.asked, QStringList{QStringLiteral("Discard all changes made?")});
        }
        EXPECT_EQ(shown.getCurrentPage(), c.list);
        // The list of the SNTP page is the clock page, one level below the menu. Back brings it up
        // to the menu, where the next case starts; the other two pages are there already.
        if (c.list == shown.clockPage())
            QTest::mouseClick(shown.backButton(), Qt::LeftButton);
        ASSERT_EQ(shown.getCurrentPage(), shown.menuPage());
    }
    QTest::qWait(50);
    // Covers all three cases at once, with some time for a late frame to come in.
    EXPECT_TRUE(fake.ofType(SettingsType).empty()) << "nothing was sent";
}

TEST_F(ConfigureControllerHelperTest, TheAdvancedPageSendsOnlyAChange)
{
    status.statusByte2 = 9; // a level this program has no name for
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::AdvancedCard);
    ConfigureControllerAdvancedPage* advanced = shown.advancedPage();
    ASSERT_EQ(shown.getCurrentPage(), advanced);
    // A level without a name appears as its number. The last check finds 9 in the message too, so
    // changing the watchdog does not alter a level the page cannot name.
    EXPECT_EQ(advanced->logLevelBox()->currentText(), QStringLiteral("9"));
    EXPECT_EQ(advanced->logLevelBox()->itemText(0), QStringLiteral("Critical"));
    EXPECT_EQ(advanced->logLevelBox()->itemText(5), QStringLiteral("Debug"));
    EXPECT_FALSE(shown.finishButton()->isEnabled());
    // The switch is clicked three times: a change, its undoing, which turns Commit off again, and
    // the change once more for the message. An even number of clicks would leave nothing to send.
    QTest::mouseClick(advanced->watchdogSwitch(), Qt::LeftButton);
    EXPECT_TRUE(shown.finishButton()->isEnabled());
    QTest::mouseClick(advanced->watchdogSwitch(), Qt::LeftButton);
    EXPECT_FALSE(shown.finishButton()->isEnabled());
    QTest::mouseClick(advanced->watchdogSwitch(), Qt::LeftButton);
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.menuPage(); }));
    const std::vector<ControllerSettings> sent = sentSettings();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].flags & ControllerSettings::HardwareWatchdog);
    EXPECT_EQ(sent[0].logLevel, 9);
}

// ---- users

TEST_F(ConfigureControllerHelperTest, TheFirstAccountOfAnEmptyDatabaseIsAnAdministrator)
{
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::UsersCard);
    UserDatabasePage* users = shown.userDatabasePage();
    ASSERT_EQ(shown.getCurrentPage(), users);
    EXPECT_TRUE(users->view()->action(ObjectViewWidget::AddAction)->isVisible());
    EXPECT_FALSE(users->view()->action(ObjectViewWidget::EditAction)->isVisible());
    EXPECT_FALSE(users->view()->action(ObjectViewWidget::DeleteAction)->isVisible());
    EXPECT_FALSE(users->guestCard()->isVisible());
    users->view()->action(ObjectViewWidget::AddAction)->trigger();
    EditUserPage* edit = shown.editUserPage();
    ASSERT_EQ(shown.getCurrentPage(), edit);
    EXPECT_EQ(shown.finishButton()->text(), QStringLiteral("Create user"));
    // The page presets all three groups for the first account; the checks after the loop tell
    // which of them can be cleared.
    for (std::uint32_t group : {NodeUserEditor::Status, NodeUserEditor::Control, NodeUserEditor::Admin})
        EXPECT_TRUE(edit->groupBox(group)->isChecked()) << group;
    // Status and Admin are checked and locked, so whatever is clicked the first account remains an
    // administrator. Control alone is left to choose.
    EXPECT_FALSE(edit->groupBox(NodeUserEditor::Status)->isEnabled());
    EXPECT_TRUE(edit->groupBox(NodeUserEditor::Control)->isEnabled());
    EXPECT_FALSE(edit->groupBox(NodeUserEditor::Admin)->isEnabled());
    typeAccount(shown, QStringLiteral("alice"), QStringLiteral("lights-on"));
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == users; }));
    const std::vector<QByteArray> sent = fake.ofType(UsersType);
    ASSERT_EQ(sent.size(), 1u);
    UserEdit added;
    // The raw frame is decoded back into an edit, so the fields are checked as a receiver would
    // read them.
    ASSERT_TRUE(readUserEdit(NetMessageView(sent[0]), added));
    EXPECT_EQ(added.kind, UserEditKind::Add);
    EXPECT_EQ(added.userName, QStringLiteral("alice"));
    // groups is optional and is dereferenced on the next line, hence the assertion. All three
    // groups make 7, and Status with Control makes 3 in the guest test below, so Admin accounts
    // for 4.
    ASSERT_TRUE(added.groups);
    EXPECT_EQ(added.groups->toInt(), 7);
    // Searches the raw bytes of the frame for the typed password, which would be found at whatever
    // position it stood.
    EXPECT_FALSE(sent[0].contains("lights-on"));
    // Awaited apart from the page change: the row belongs to the list of accounts and need not be
    // there as soon as the page is.
    ASSERT_TRUE(waitUntil([&] { return users->model()->rowCount() == 1; }));
    EXPECT_TRUE(users->guestCard()->isVisible());
    EXPECT_TRUE(users->view()->action(ObjectViewWidget::EditAction)->isVisible());
}

TEST_F(ConfigureControllerHelperTest, NamesAreLimitedInUtf8Bytes)
{
    struct Case
    {
        const char* what;
        QString name;
        bool accepted;
    };
    // The limit is 28 bytes. The last name has only 15 characters but takes 30 bytes, so a check
    // that counted characters would let it through.
    const Case cases[] = {
        {"28 ASCII bytes", QString(28, QLatin1Char('a')), true},
        {"29 ASCII bytes", QString(29, QLatin1Char('a')), false},
        // 14 characters of two bytes each reach the limit; 15 pass it.
        {"14 two-byte characters", QString(14, QChar(0x00E9)), true},
        {"15 two-byte characters", QString(15, QChar(0x00E9)), false},
    };
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::UsersCard);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.userDatabasePage()->view()->action(ObjectViewWidget::AddAction)->trigger();
        EditUserPage* edit = shown.editUserPage();
        ASSERT_EQ(shown.getCurrentPage(), edit);
        typeAccount(shown, c.name, QStringLiteral("lights-on"));
        results[UsersType] = 1; // nothing is added
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        // Two labels tell the outcomes apart. An accepted name goes to the controller, whose
        // refusal appears later in the page's error label; a name too long is stopped on the page
        // and shown at once at the name field.
        if (c.accepted) {
            ASSERT_TRUE(waitUntil([&] { return edit->errorLabel()->isVisible(); }));
            EXPECT_FALSE(edit->usernameEdit()->errorLabel()->isVisible());
        } else {
            EXPECT_TRUE(edit->usernameEdit()->errorLabel()->isVisible());
            EXPECT_EQ(edit->usernameEdit()->errorLabel()->text(), QStringLiteral("The username is too long."));
        }
        EXPECT_EQ(shown.getCurrentPage(), edit);
        // The typed account is not sent yet: Cancel asks before dropping it.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(discard.asked, QStringList{QStringLiteral("Discard all changes made?")});
        // Asserted, because the next case triggers Add on this page.
        ASSERT_EQ(shown.getCurrentPage(), shown.userDatabasePage());
    }
    // Nothing typed: Cancel goes back without asking.
    shown.userDatabasePage()->view()->action(ObjectViewWidget::AddAction)->trigger();
    ASSERT_EQ(shown.getCurrentPage(), shown.editUserPage());
    // Stands ready although no question is expected: one asked by mistake would be answered and
    // listed in asked, failing the check instead of blocking the click.
    const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
    QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(discard.asked, QStringList());
    EXPECT_EQ(shown.getCurrentPage(), shown.userDatabasePage());
}

// Uses refusals on two paths. The guest page keeps its edit and shows an error label, while a
// delete, which has no page of its own, leaves a message on the list.
TEST_F(ConfigureControllerHelperTest, AFailedAccountEditIsSaidAndTheGuestPageLocksStatus)
{
    status.users = {{"alice", 7}, {"bob", 3}};
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::UsersCard);
    UserDatabasePage* users = shown.userDatabasePage();
    ASSERT_TRUE(users->guestCard()->isVisible());
    QTest::mouseClick(users->guestCard(), Qt::LeftButton);
    EditGuestUserPage* guest = shown.editGuestPage();
    ASSERT_EQ(shown.getCurrentPage(), guest);
    // On its box, not the empty width right of its text.
    QCheckBox* control = guest->groupBox(NodeUserEditor::Control);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    ASSERT_TRUE(control->isChecked());
    // Checking Control requires Status, which is therefore checked and locked; the two together
    // are the 3 found in both messages below.
    EXPECT_TRUE(guest->groupBox(NodeUserEditor::Status)->isChecked());
    EXPECT_FALSE(guest->groupBox(NodeUserEditor::Status)->isEnabled());
    results[UsersType] = 4;
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return guest->errorLabel()->isVisible(); }));
    EXPECT_EQ(shown.getCurrentPage(), guest);
    // Once more: only the guest permissions go again.
    results[UsersType] = 0;
    QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == users; }));
    const std::vector<QByteArray> sent = fake.ofType(UsersType);
    ASSERT_EQ(sent.size(), 2u);
    // The refused message and the repeated one must be alike: both of the guest kind and with the
    // same groups, so the refusal has changed nothing on the page.
    for (const QByteArray& frame : sent) {
        UserEdit edit;
        ASSERT_TRUE(readUserEdit(NetMessageView(frame), edit));
        EXPECT_EQ(edit.kind, UserEditKind::GuestPermissions);
        EXPECT_EQ(edit.groups->toInt(), 3);
    }
    // status is the played controller's own state, so the accepted message has taken effect there.
    EXPECT_EQ(status.guestGroups, 3u);

    // A delete the controller refuses is said in a message.
    users->view()->view()->setCurrentIndex(users->model()->index(1, 0));
    results[UsersType] = 2;
    answerNextQuestion(QStringLiteral("Delete user"));
    users->view()->action(ObjectViewWidget::DeleteAction)->trigger();
    // message() is null until the controller's answer is in. The account list keeps both entries,
    // as a refused delete must not remove a row's account.
    ASSERT_TRUE(waitUntil([&] { return users->message() != nullptr; }));
    EXPECT_EQ(users->messageTitle(), QStringLiteral("The user couldn't be deleted."));
    EXPECT_EQ(status.users.size(), 2u);
}

TEST_F(ConfigureControllerHelperTest, DeletingTheLastAccountSaysThatSecurityGoesWithIt)
{
    status.users = {{"alice", 7}};
    discover();
    Helper& shown = openHelper();
    clickCard(ConfigureControllerMenuPage::UsersCard);
    UserDatabasePage* users = shown.userDatabasePage();
    // Delete acts on the current row, so the only account is made current before the action is
    // checked.
    users->view()->view()->setCurrentIndex(users->model()->index(0, 0));
    ASSERT_TRUE(users->view()->action(ObjectViewWidget::DeleteAction)->isEnabled());
    QString question;
    answerNextQuestion(QStringLiteral("Cancel"), &question);
    // trigger() returns after the question has been answered, so the text it showed can be read on
    // the next line.
    users->view()->action(ObjectViewWidget::DeleteAction)->trigger();
    EXPECT_TRUE(question.contains(QStringLiteral("will run without security"))) << question.toStdString();
    QTest::qWait(30);
    EXPECT_TRUE(fake.ofType(UsersType).empty());
    answerNextQuestion(QStringLiteral("Delete user"));
    users->view()->action(ObjectViewWidget::DeleteAction)->trigger();
    // The row goes only after the controller has taken the request, hence the wait; with no
    // accounts left the list itself is hidden.
    ASSERT_TRUE(waitUntil([&] { return users->model()->rowCount() == 0; }));
    EXPECT_EQ(users->view()->view()->isVisible(), false);
}

// ---- the helper's flow

TEST_F(ConfigureControllerHelperTest, AnUninitialisedControllerOpensOnSecurityInitialisation)
{
    discover(Unit{false, false});
    {
        Helper& shown = openHelper();
        ASSERT_EQ(shown.getCurrentPage(), shown.securityPage());
        // The menu lies directly below the security page in the history, at index 1 of three
        // entries. That is what lets Cancel return to it once the unit has been initialised.
        ASSERT_EQ(shown.pageHistory().size(), 3);
        EXPECT_EQ(shown.pageHistory()[1].id, HelperPageId(Helper::MenuPage));
        // Still uninitialised: Cancel closes the helper.
        QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(shown.isVisible());
    }
    Helper& again = openHelper();
    ASSERT_EQ(again.getCurrentPage(), again.securityPage());
    // Initialised meanwhile (by someone else): Cancel returns to the menu.
    discover(Unit{true, true});
    // Cancel acts on the state the editor knows. Clicked before the new state has arrived, it
    // would close the helper as in the first half of the test.
    ASSERT_TRUE(waitUntil([&] { return again.model().editor().isInitialised(); }));
    QTest::mouseClick(again.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(again.getCurrentPage(), again.menuPage());
}

TEST_F(ConfigureControllerHelperTest, AControllerThatNeedsALoginOpensOnTheLoginPage)
{
    discover(Unit{true, false});
    Helper& shown = openHelper();
    EXPECT_EQ(shown.getCurrentPage(), shown.loginPage());
    // Lost from the network (no discovery reply for too long): back to the
    // start page, which says so.
    NodeController& nodes = engine->services().nodeController();
    // The time is passed in, so nothing has to be waited for. Even a unit heard from at this very
    // moment is overdue by 1 ms at uptime + LostAfterMs + 1.
    nodes.checkNodes(nodes.uptime() + NodeController::LostAfterMs + 1);
    ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.startPage(); }));
    EXPECT_EQ(subtitleOf(shown.startPage()->header()),
              QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.")
                  .arg(shown.model().editor().displayName()));
}

TEST_F(ConfigureControllerHelperTest, AStatusAnnouncingMoreUsersThanItCarriesIsRefusedWhole)
{
    status.users = {{"alice", 7}};
    discover();
    Helper& shown = openHelper();
    ASSERT_EQ(shown.model().editor().userCount(), 1);
    // A copy, so that status stays intact for the good message sent after it. The other account
    // and the changed storage state are marks to look for: were only the user list refused, the
    // storage state would still have changed.
    ControllerStatus bad = status;
    bad.users = {{"mallory", 7}};
    bad.storageState = ConfigureControllerHelperModel::StorageMissing;
    NetMessage message;
    buildStatus(message, bad);
    // Overwritten after buildStatus(), so that only the announced number disagrees with what the
    // message carries.
    message.data()[230] = 5; // five users, one carried
    fake.send(message);
    // A good status after it shows that the bad one was read and dropped.
    status.statusByte2 = 4;
    sendStatus();
    // Messages from the controller are handled in the order sent, so once level 4 is there the bad
    // one has been dealt with. Without this wait the checks below could pass only because it had
    // not been read yet.
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().nodeInfo(key).logLevel == 4; }));
    EXPECT_EQ(shown.model().editor().userCount(), 1);
    EXPECT_FALSE(shown.model().editor().hasUser(QStringLiteral("mallory")));
    EXPECT_EQ(shown.model().storageState(), 0);
}

// ---- in the running program

// The project's controller is the unit, chosen on the network strip; the
// helper is started from the controller page's "Configure controller..."
// and runs modally over the main window.
class ConfigureControllerInProgram : public ConfigureControllerHelperTest
{
protected:
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // A failed assertion returns from this function before the commit is reached.
        ASSERT_TRUE(addUnitToProject());
        transaction.commit();
    }

    void SetUp() override
    {
        ConfigureControllerHelperTest::SetUp();
        // A fatal failure in the inherited SetUp() does not end this function, and the steps below
        // need a running engine.
        if (HasFatalFailure())
            return;
        // The tab comes first, as the strip has to be visible to be clicked. Choosing the
        // controller on it has to come before runConfigure(), which looks for the button on the
        // controller's page.
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        QListView* strip = engine->gui().networkPanel()->view();
        // Asserted so that index(0, 0) below is valid; the rectangle of an invalid index is empty
        // and the click would land on no entry.
        ASSERT_GE(strip->model()->rowCount(), 1);
        // visualRect() is in viewport coordinates, so the click is sent to the viewport and not to
        // the view around it.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                          strip->visualRect(strip->model()->index(0, 0)).center());
    }

    // The program creates this helper, so the fixture has no pointer to it and looks for it among
    // the application's widgets. Null means that none is visible.
    static Helper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = qobject_cast<Helper*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }

    // Clicks "Configure controller..." on the controller page and runs the
    // steps while the modal helper is open; the helper is closed after them.
    void runConfigure(const std::function<void(Helper&)>& steps)
    {
        ControllerPropertyModel& model = engine->controllerPropertyModel();
        QAction* configure = model.action(ControllerPropertyModel::ConfigureControllerAction);
        ASSERT_NE(configure, nullptr);
        bool ran = false;
        // Queued before the helper is opened, because the click or trigger() below returns only
        // after the modal helper has closed. For the same reason the references captured here stay
        // valid.
        QTimer::singleShot(0, [&] {
            Helper* shown = shownHelper();
            ASSERT_NE(shown, nullptr);
            // Set only once the helper has been found. If it never opened, ran stays false and the
            // check at the end fails.
            ran = true;
            steps(*shown);
            // The steps may have closed the helper themselves, so it is looked up again and shown
            // is used only if one is still visible. Without reject() an open helper would keep its
            // event loop, and this function would not return. An assertion that fails in steps
            // ends only steps, so this still runs.
            if (shownHelper())
                shown->reject();
        });
        // Goes through the button when the panel shows it, as a user would, and falls back on the
        // action itself when it is absent, hidden or disabled.
        QToolButton* button = engine->gui().propertiesPanel()->controllerButton(configure);
        if (button && button->isVisible() && button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            configure->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }
};

// Makes one settings change and one new account in a single run of the helper, then closes it with
// Finish. The results are read from the played controller after the helper has gone.
TEST_F(ConfigureControllerInProgram, TheControllerPageConfiguresSntpAndAddsAUser)
{
    discover();
    runConfigure([&](Helper& shown) {
        ASSERT_EQ(shown.getCurrentPage(), shown.menuPage());
        EXPECT_EQ(shown.title(), QStringLiteral("Configure %1").arg(shown.model().editor().displayName()));
        QTest::mouseClick(shown.menuPage()->card(ConfigureControllerMenuPage::ClockCard), Qt::LeftButton);
        ASSERT_EQ(shown.getCurrentPage(), shown.clockPage());
        QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
        ConfigureControllerSntpPage* sntp = shown.sntpPage();
        ASSERT_EQ(shown.getCurrentPage(), sntp);
        sntp->intervalBox()->setCurrentIndex(sntp->intervalBox()->findData(3600u));
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.clockPage(); }));
        // The commit has led to the clock page, one level below the menu, so one step back is
        // enough to reach the users card.
        QTest::mouseClick(shown.backButton(), Qt::LeftButton);
        ASSERT_EQ(shown.getCurrentPage(), shown.menuPage());

        QTest::mouseClick(shown.menuPage()->card(ConfigureControllerMenuPage::UsersCard), Qt::LeftButton);
        ASSERT_EQ(shown.getCurrentPage(), shown.userDatabasePage());
        shown.userDatabasePage()->view()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_EQ(shown.getCurrentPage(), shown.editUserPage());
        typeAccount(shown, QStringLiteral("night-shift"), QStringLiteral("lanterns"));
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return shown.getCurrentPage() == shown.userDatabasePage(); }));
        ASSERT_TRUE(waitUntil([&] { return shown.userDatabasePage()->model()->rowCount() == 1; }));
        // Finish on the user database closes the helper.
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(shown.isVisible());
    });
    const std::vector<ControllerSettings> sent = sentSettings();
    // The new account travels under another message type, so the settings list holds the SNTP
    // commit alone.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sntpInterval, 3600u);
    EXPECT_TRUE(sent[0].flags & ControllerSettings::TimeServer);
    // Counted in the played controller's own accounts, so this shows that the request arrived and
    // not just that the page lists a new row.
    EXPECT_EQ(status.users.count(QStringLiteral("night-shift")), 1u);
}

// Run on a virtual display by the test below: the menu page of the helper
// started from the controller page, grabbed from the screen.
TEST_F(ConfigureControllerInProgram, GrabbedFromTheScreen)
{
    // The variable holds the start of the file names; "places" and "menu.png" are appended to it
    // without a separator. In an ordinary run it is empty and the test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_CONFIGURE_CONTROLLER_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ConfigureControllerPicture.TheMenuPageIsDrawn";
    status.users = {{"alice", 7}, {"bob", 3}};
    discover();
    // The picture is taken from the screen, so the window has to be shown there before anything is
    // grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runConfigure([&](Helper& shown) {
        ASSERT_EQ(shown.getCurrentPage(), shown.menuPage());
        // Leaves time for the helper to be drawn before the screen is read.
        QTest::qWait(800);
        // Window 0 stands for the whole screen, which is why the places below are recorded in
        // global coordinates.
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("menu.png")));
        // The order is a contract with the test that reads the places: the first line is the page,
        // the second the users card.
        for (QWidget* part : {static_cast<QWidget*>(shown.menuPage()),
                              static_cast<QWidget*>(shown.menuPage()->card(ConfigureControllerMenuPage::UsersCard))}) {
            ASSERT_TRUE(part->isVisible());
            // The top left corner is mapped to the screen and joined with the widget's size,
            // giving one line of x, y, width and height for each part.
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        }
    });
}

// Runs the test above on a virtual display with the file prefix in the variable, then checks the
// picture and the places it left. Only the number of colours is judged, so fonts and exact
// positions may differ from one machine to another.
TEST(ConfigureControllerPicture, TheMenuPageIsDrawn)
{
    // A set variable means that this is itself the picture run; without the skip the test could
    // start a further run from within it.
    if (!qEnvironmentVariable("KIVORRA_TEST_CONFIGURE_CONTROLLER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    // The run writes "configure-places" and "configure-menu.png" into the temporary directory,
    // which must live until both have been read.
    const QString prefix = pictures.file(QStringLiteral("configure-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_CONFIGURE_CONTROLLER_PICTURE"),
                                            prefix, QStringLiteral("ConfigureControllerInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const QImage picture(prefix + QStringLiteral("menu.png"));
    ASSERT_FALSE(picture.isNull());
    // Cuts off what lies beyond the picture, so that only existing pixels are counted. The height
    // check that follows fails if too little of the page is left.
    const QRect page = places[0].intersected(picture.rect());
    EXPECT_GT(page.height(), 200);
    // The title, five cards and their lines drawn: far more than a blank area.
    EXPECT_GT(TestSupport::colourCount(picture, page), 16);
    const QRect users = places[1].intersected(picture.rect());
    EXPECT_GT(users.height(), 20);
    // The card is a small area with few colours of its own, so its threshold is lower than that of
    // the whole page: more than 4 against more than 16.
    EXPECT_GT(TestSupport::colourCount(picture, users), 4);
}

} // namespace ConfigureControllerHelperTestFile
