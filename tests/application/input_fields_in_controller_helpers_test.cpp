// The number, address, date and time fields of the helpers that need a
// controller, one table: the network, time server and clock pages of
// "Configure controller" over a controller played on 127.0.0.1, and the
// controller input helper over the project's controller 0. Each field is
// opened where the user meets it, and an out-of-range, a malformed and a
// valid text are typed into it after Ctrl+A, then the user clicks elsewhere.
// What the field shows, the reason it gives at the field (its tool tip) and
// what the helper's node editor, the controller's request or the project
// holds afterwards are checked: nothing is kept until it is valid, and a
// refused text is never silently another value.

#include "appengine/flavours/flavour_definition.h"
#include "application/configure_controller_project.h"
#include "application/input_field_table.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "controller_messages/set_clock_message.h"
#include "helpers/configure_controller/configure_controller_clock_page.h"
#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/configure_controller/configure_controller_menu_page.h"
#include "helpers/configure_controller/configure_controller_sntp_page.h"
#include "helpers/configure_controller_gpio/configure_controller_gpio_helper.h"
#include "helpers/configure_controller_gpio/configure_gpio_input_widget.h"
#include "helpers/configure_controller_gpio/configure_gpio_inputs_page.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/set_node_clock_page.h"
#include "model/output/controller.h"
#include "node_network/node_editor.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "style/card_button.h"
#include "style/switch_control.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHostAddress>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace InputFieldsInControllerHelpersTestFile {

using AppTest::InputFieldTable::Place;
using AppTest::InputFieldTable::Typing;

class InputFieldsInControllerHelpers;
using Row = AppTest::InputFieldTable::Row<InputFieldsInControllerHelpers>;

// The unit's static network: its address and mask are where discovery
// found it (127.0.0.1/8), its gateway and DNS servers come in its status.
constexpr std::uint32_t UnitGateway = 0x7F0000FEu; // 127.0.0.254
constexpr std::uint32_t UnitDns1 = 0x7F000002u; // 127.0.0.2
constexpr std::uint32_t UnitDns2 = 0x08080808u; // 8.8.8.8
// Input 0 of the project's controller: analog, 1.0 V to 5.0 V, in tenths.
constexpr std::uint8_t AnalogKind = 0;
constexpr std::uint8_t StoredLow = 10;
constexpr std::uint8_t StoredHigh = 50;
constexpr int FirstInput = 0;
constexpr std::uint16_t SetClockType = std::uint16_t(MessageType::SET_CLOCK);

class InputFieldsInControllerHelpers : public AppTest::ConfigureControllerProject
{
public:
    // ---- Configure controller: network settings

    void unitAddress(const std::function<void(Place&)>& typing)
    {
        onNetworkPage([&](ConfigureDeviceNetworkPage& page, NodeEditor& editor) {
            Place place{addressEdit(page, "ipAddressEdit"), addressEdit(page, "defaultGatewayEdit"),
                        [&page] { return addressEdit(page, "ipAddressEdit")->text(); },
                        [&editor] { return QHostAddress(editor.editedSettings().ipAddress).toString(); }};
            typing(place);
        });
    }

    void unitGateway(const std::function<void(Place&)>& typing)
    {
        onNetworkPage([&](ConfigureDeviceNetworkPage& page, NodeEditor& editor) {
            Place place{addressEdit(page, "defaultGatewayEdit"), addressEdit(page, "ipAddressEdit"),
                        [&page] { return addressEdit(page, "defaultGatewayEdit")->text(); },
                        [&editor] { return QHostAddress(editor.editedSettings().defaultGateway).toString(); }};
            typing(place);
        });
    }

    void unitDns1(const std::function<void(Place&)>& typing)
    {
        onNetworkPage([&](ConfigureDeviceNetworkPage& page, NodeEditor& editor) {
            ASSERT_TRUE(page.dnsBlock()->isVisible());
            Place place{page.dnsEdit(0), page.dnsEdit(1), [&page] { return page.dnsEdit(0)->text(); },
                        [&editor] { return QHostAddress(editor.editedSettings().dnsServer1).toString(); }};
            typing(place);
        });
    }

    void unitDns2(const std::function<void(Place&)>& typing)
    {
        onNetworkPage([&](ConfigureDeviceNetworkPage& page, NodeEditor& editor) {
            ASSERT_TRUE(page.dnsBlock()->isVisible());
            Place place{page.dnsEdit(1), page.dnsEdit(0), [&page] { return page.dnsEdit(1)->text(); },
                        [&editor] { return QHostAddress(editor.editedSettings().dnsServer2).toString(); }};
            typing(place);
        });
    }

    // ---- Configure controller: time server

    void sntpServer(const std::function<void(Place&)>& typing)
    {
        onSntpPage([&](ConfigureControllerSntpPage& page, NodeEditor& editor) {
            Place place{page.serverEdit(), page.intervalBox(), [&page] { return page.serverEdit()->text(); },
                        [&editor] { return QHostAddress(editor.editedSettings().sntpServer).toString(); }};
            typing(place);
        });
    }

    // ---- Configure controller: set the clock (sent on Commit)

    // The seconds go on with the unit's clock: the time row shows and sends
    // hours and minutes.
    void clockTime(const std::function<void(Place&)>& typing)
    {
        onSetClockPage(typing, [](SetNodeClockPage& page) {
            return Place{page.timeEdit(),
                         page.dateEdit(),
                         [&page] { return page.timeEdit()->time().toString(QStringLiteral("HH:mm")); },
                         {}};
        });
    }

    void clockDate(const std::function<void(Place&)>& typing)
    {
        onSetClockPage(typing, [](SetNodeClockPage& page) {
            return Place{page.dateEdit(), page.timeEdit(), [&page] { return page.dateEdit()->text(); }, {}};
        });
    }

    // ---- Configure inputs: the thresholds of input 0 (stored on Commit)

    void gpioLow(const std::function<void(Place&)>& typing)
    {
        onGpioPage(typing, [](ConfigureGpioInputWidget& input) {
            return Place{input.lowBox(), input.highBox(), [&input] { return input.lowBox()->text(); }, {}};
        });
    }

    void gpioHigh(const std::function<void(Place&)>& typing)
    {
        onGpioPage(typing, [](ConfigureGpioInputWidget& input) {
            return Place{input.highBox(), input.lowBox(), [&input] { return input.highBox()->text(); }, {}};
        });
    }

    // What the owner holds after the helper closed, for helpers that store
    // only then.
    QString m_afterClose;
    // The inputs committed stay for the next opening.
    bool m_keepEdits = false;

protected:
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        auto controller = addUnitToProject();
        ASSERT_TRUE(controller);
        setFirstInput(*controller);
        transaction.commit();
    }
    static void setFirstInput(Controller& controller)
    {
        controller.setGpioInputType(FirstInput, AnalogKind);
        controller.setGpioInputLow(FirstInput, StoredLow);
        controller.setGpioInputHigh(FirstInput, StoredHigh);
    }

    void SetUp() override
    {
        ConfigureControllerProject::SetUp();
        if (HasFatalFailure())
            return;
        status.statusValue1 = 0; // a static address, no time server
        status.statusValue5 = SntpServer;
        status.statusValue3 = UnitGateway;
        status.statusValue6 = UnitDns1;
        status.statusValue7 = UnitDns2;
        // The unit sets its clock when asked.
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            if (NetMessageView(frame).type() != SetClockType) {
                answer(peer, frame);
                return;
            }
            NetMessage reply;
            buildRequestResult(reply, SetClockType, 0);
            peer.send(reply);
        };
        discover();
    }

    static IPAddressEdit* addressEdit(const ConfigureDeviceNetworkPage& page, const char* name)
    {
        return page.ipSettings()->findChild<IPAddressEdit*>(QLatin1String(name));
    }

    // The configure helper on the unit, on its menu; closed after the work.
    void onMenu(const std::function<void(Helper&)>& work)
    {
        Helper& shown = openHelper(key.getSerialNumber());
        ASSERT_EQ(shown.getCurrentPage(), shown.menuPage());
        work(shown);
        helper.reset();
    }

    void onNetworkPage(const std::function<void(ConfigureDeviceNetworkPage&, NodeEditor&)>& work)
    {
        onMenu([&](Helper& shown) {
            QTest::mouseClick(shown.menuPage()->card(ConfigureControllerMenuPage::NetworkCard), Qt::LeftButton);
            ConfigureDeviceNetworkPage* page = shown.networkPage();
            ASSERT_EQ(shown.getCurrentPage(), static_cast<HelperPage*>(page));
            ASSERT_FALSE(page->ipSettings()->isDhcpEnabled());
            work(*page, shown.model().editor());
        });
    }

    void onSntpPage(const std::function<void(ConfigureControllerSntpPage&, NodeEditor&)>& work)
    {
        onMenu([&](Helper& shown) {
            QTest::mouseClick(shown.menuPage()->card(ConfigureControllerMenuPage::ClockCard), Qt::LeftButton);
            ASSERT_EQ(shown.getCurrentPage(), shown.clockPage());
            QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SntpItem), Qt::LeftButton);
            ConfigureControllerSntpPage* page = shown.sntpPage();
            ASSERT_EQ(shown.getCurrentPage(), page);
            // Switched on, the server field shows: its address is to be typed.
            QTest::mouseClick(page->sntpSwitch(), Qt::LeftButton);
            ASSERT_TRUE(page->serverEdit()->isVisible());
            work(*page, shown.model().editor());
        });
    }

    // The typed date and time as the unit was asked to set them on Commit
    // ("(nothing sent)" when it was not asked).
    void onSetClockPage(const std::function<void(Place&)>& typing, const std::function<Place(SetNodeClockPage&)>& field)
    {
        onMenu([&](Helper& shown) {
            QTest::mouseClick(shown.menuPage()->card(ConfigureControllerMenuPage::ClockCard), Qt::LeftButton);
            ASSERT_EQ(shown.getCurrentPage(), shown.clockPage());
            QTest::mouseClick(shown.clockPage()->itemWidget(ConfigureControllerClockPage::SetClockItem),
                              Qt::LeftButton);
            SetNodeClockPage* page = shown.setClockPage();
            ASSERT_EQ(shown.getCurrentPage(), static_cast<HelperPage*>(page));
            // On the button's indicator: a radio button takes a click on
            // its indicator and text only.
            QTest::mouseClick(page->manualButton(), Qt::LeftButton, {},
                              QPoint(page->manualButton()->height() / 2, page->manualButton()->height() / 2));
            ASSERT_TRUE(page->timeEdit()->isVisible());
            Place place = field(*page);
            typing(place);
            const std::size_t before = fake.ofType(SetClockType).size();
            QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
            // The time leaves without blocking the click; a refusal before
            // sending ends the commit at once.
            const QPointer<SetNodeClockPage> guard(page);
            waitUntil([&] { return fake.ofType(SetClockType).size() > before || !guard || !guard->isCommitting(); });
            const auto sent = fake.ofType(SetClockType);
            if (sent.size() == before) {
                m_afterClose = QStringLiteral("(nothing sent)");
                return;
            }
            const QDateTime asked = readSetClock(NetMessageView(sent.back())).toQDateTime();
            m_afterClose = place.typedInto == page->timeEdit() ? asked.time().toString(QStringLiteral("HH:mm"))
                                                               : asked.date().toString(Qt::ISODate);
        });
    }

    // The thresholds of input 0 as the project's controller holds them once
    // Commit is clicked, in volts; "(Commit off)" when Commit cannot be
    // clicked.
    void onGpioPage(const std::function<void(Place&)>& typing,
                    const std::function<Place(ConfigureGpioInputWidget&)>& field)
    {
        // Each typing starts from the inputs the project was opened with,
        // unless the edits are kept.
        if (!m_keepEdits)
            edit([this] {
                auto controller = Archive::editObject<Controller>(0, open->db());
                ASSERT_TRUE(controller);
                setFirstInput(*controller);
            });
        VeskoServices& services = engine->services();
        ConfigureControllerGpioHelper gpio(
            {*services.flavour().gpio, services.undoFramework(), services.commandServices()});
        ASSERT_TRUE(gpio.start());
        gpio.show();
        QCoreApplication::processEvents();
        ConfigureGpioInputWidget& input = *gpio.inputsPage()->inputWidgets().at(FirstInput);
        Place place = field(input);
        typing(place);
        if (!gpio.finishButton()->isEnabled()) {
            m_afterClose = QStringLiteral("(Commit off)");
            return;
        }
        QTest::mouseClick(gpio.finishButton(), Qt::LeftButton);
        TimelineBuilder::waitUntilIdle(nullptr);
        const GpioInputConfig stored = Archive::findObject<Controller>(0)->getGpioInput(FirstInput);
        m_afterClose = QStringLiteral("%1-%2").arg(QString::number(stored.low / 10.0, 'f', 1),
                                                   QString::number(stored.high / 10.0, 'f', 1));
    }
};

const std::vector<Row>& rows()
{
    using F = InputFieldsInControllerHelpers;
    static const std::vector<Row> table = {
        {"Configure controller, network settings",
         "IP address (IPAddressEdit in IpConfigurationWidget)",
         &F::unitAddress,
         {{"300", "300", "300 is too large", "127.0.0.1"},
          {"10.0.0.1.", "10.0.0.1.", "An address has four parts: there is none after this one.", "127.0.0.1"},
          {"10.0.0.9", "10.0.0.9", "", "10.0.0.9"}}},
        {"Configure controller, network settings",
         "default gateway (IPAddressEdit in IpConfigurationWidget)",
         &F::unitGateway,
         {{"192.168.1.256", "192.168.1.256", "256 is too large", "127.0.0.254"},
          {"192a", "192a", "\u201ca\u201d cannot be typed into an address", "127.0.0.254"},
          {"192.168.1.254", "192.168.1.254", "", "192.168.1.254"}}},
        {"Configure controller, network settings",
         "DNS server 1 (IPAddressEdit)",
         &F::unitDns1,
         {{"999", "999", "999 is too large", "127.0.0.2"},
          {"1.1.1.1.", "1.1.1.1.", "An address has four parts", "127.0.0.2"},
          {"1.1.1.1", "1.1.1.1", "", "1.1.1.1"}}},
        {"Configure controller, network settings",
         "DNS server 2 (IPAddressEdit)",
         &F::unitDns2,
         {{"8.8.8.300", "8.8.8.300", "300 is too large", "8.8.8.8"},
          {"9-", "9-", "\u201c-\u201d cannot be typed into an address", "8.8.8.8"},
          {"9.9.9.9", "9.9.9.9", "", "9.9.9.9"}}},
        {"Configure controller, time server",
         "server address (IPAddressEdit)",
         &F::sntpServer,
         {{"10.0.0.256", "10.0.0.256", "256 is too large", "10.0.0.1"},
          {"10.0.0.2.", "10.0.0.2.", "An address has four parts", "10.0.0.1"},
          {"10.0.0.3", "10.0.0.3", "", "10.0.0.3"}}},
        // As every time field: a refused character is said with its reason
        // and nothing is sent until the time is put right; the page shows the
        // clock's time again, never one taken on the way ("02" of "25").
        {"Configure controller, set the clock",
         "time (QTimeEdit)",
         &F::clockTime,
         {{"25", "08:30", "\u201c25\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "(nothing sent)"},
          {"1x", "08:30", "\u201cx\u201d cannot be typed here: this part of the field is an hour", "(nothing sent)"},
          {"113000", "11:30", "", "11:30"}}},
        {"Configure controller, set the clock",
         "date (QDateEdit)",
         &F::clockDate,
         {{"32", "32 Jun 2021", "\u201c32\u201d cannot be typed here: this part of the field is a day of the month.",
           "(nothing sent)"},
          // A letter after the day's digit goes on to the month's name.
          {"1x", "1 x 2021", "\u201cx\u201d cannot be typed here: this part of the field is a month.",
           "(nothing sent)"},
          {"15jul2022", "15 Jul 2022", "", "2022-07-15"}}},
        {"Configure inputs",
         "low threshold of input 1 (QDoubleSpinBox 0.0..24.0 V)",
         &F::gpioLow,
         {{"30", "30V", "30 is more than 24V, the largest this field takes.", "(Commit off)"},
          {"2x", "2xV", "\u201cx\u201d cannot be typed here", "(Commit off)"},
          {"2.5", "2.5V", "", "2.5-5.0"}}},
        {"Configure inputs",
         "high threshold of input 1 (QDoubleSpinBox 0.0..24.0 V)",
         &F::gpioHigh,
         {{"25", "25V", "25 is more than 24V, the largest this field takes.", "(Commit off)"},
          {"6x", "6xV", "\u201cx\u201d cannot be typed here", "(Commit off)"},
          {"12.5", "12.5V", "", "1.0-12.5"}}},
    };
    return table;
}

class ControllerInputFieldsTable : public InputFieldsInControllerHelpers
{
};

TEST_F(ControllerInputFieldsTable, EachFieldRefusesWithItsReasonAndKeepsOnlyValidValues)
{
    AppTest::InputFieldTable::checkRows<InputFieldsInControllerHelpers>(*this, rows(), m_afterClose);
}

// The input thresholds are the project's: committed, the project saved to a
// file, closed and opened again, each field shows what was typed. The
// network, time server and clock settings live in the controller, not the
// project: what the unit was sent is what the rows above check.
TEST_F(ControllerInputFieldsTable, TheInputThresholdsTakenAreShownAgainAfterASaveAndAReopen)
{
    using F = InputFieldsInControllerHelpers;
    m_keepEdits = true;
    const std::vector<Row> kept =
        AppTest::InputFieldTable::rowsWithout<F>(rows(), {&F::unitAddress, &F::unitGateway, &F::unitDns1, &F::unitDns2,
                                                          &F::sntpServer, &F::clockTime, &F::clockDate});
    ASSERT_EQ(kept.size(), 2u);
    for (const Row& row : kept) {
        for (const Typing& typing : row.typings) {
            if (*typing.reason)
                continue;
            SCOPED_TRACE(std::string(row.field) + ": " + typing.keys);
            // Each row from the inputs the project was opened with.
            edit([this] {
                auto controller = Archive::editObject<Controller>(0, open->db());
                ASSERT_TRUE(controller);
                setFirstInput(*controller);
            });
            const AppTest::InputFieldTable::Open opener = [&](const auto& run) { (this->*row.open)(run); };
            AppTest::InputFieldTable::checkTyping(opener, typing, m_afterClose);
            AppTest::InputFieldTable::checkReopened(opener, typing, [this] { saveCloseAndReopen(); });
        }
    }
}

} // namespace InputFieldsInControllerHelpersTestFile
