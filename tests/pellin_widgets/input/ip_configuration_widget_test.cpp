/*
 * Drives an IP settings form as a user would, with clicks and keys, and checks its editors, its
 * values and its signals against each other. One fixture puts the form in a shown, active window
 * beside a spare line edit and connects a recorder to each of the four change signals. The tests
 * then find the form's inner editors by object name. A rule runs through them: a user's edit is
 * reported once, while a setter updates the editors silently. The last test mixes random input and
 * checks the agreement after each step.
 */
#include "pellin_widgets/input/ip_configuration_widget.h"

#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/show_more_combo_box.h"
#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace IpConfigurationWidgetTestFile {

class IpConfigurationWidgetTest : public ::testing::Test
{
protected:
    IpConfigurationWidgetTest()
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_form = new IpConfigurationWidget(&m_window);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_form);
        layout->addWidget(m_other);
        QObject::connect(m_form, &IpConfigurationWidget::dhcpToggled, m_dhcp.slot());
        QObject::connect(m_form, &IpConfigurationWidget::ipAddressChanged, m_address.slot());
        QObject::connect(m_form, &IpConfigurationWidget::subnetChanged, m_subnet.slot());
        QObject::connect(m_form, &IpConfigurationWidget::defaultGatewayChanged, m_gateway.slot());
        m_window.show();
        m_window.activateWindow();
        // Focus and key checks need an active window. EXPECT is used because gtest's ASSERT macros
        // return from the function, which a constructor cannot do with them.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    // Object names tie these tests to the form: renaming a child there fails here, with the name
    // in the message. The null is still returned after the failure.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = m_form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    ShowMoreComboBox* prefixBox() const { return child<ShowMoreComboBox>("cidrPrefixEdit"); }
    ShowMoreComboBox* maskBox() const { return child<ShowMoreComboBox>("subnetMaskEdit"); }
    IPAddressEdit* addressEdit() const { return child<IPAddressEdit>("ipAddressEdit"); }
    // The widgets that DHCP turns off and static turns on. The read-only mask label is one of
    // them, so it greys out with the rest.
    QList<QWidget*> editors() const
    {
        return {addressEdit(), prefixBox(), maskBox(), child<QLabel>("subnetMaskDisplay"),
                child<IPAddressEdit>("defaultGatewayEdit")};
    }

    // Members are destroyed in reverse order, so keep these declared before m_window: the window
    // deletes the form, and a signal sent meanwhile still finds its recorder.
    SignalRecorder<bool> m_dhcp; // the recorders outlive the window
    SignalRecorder<QHostAddress> m_address, m_subnet, m_gateway;
    QWidget m_window;
    IpConfigurationWidget* m_form;
    QLineEdit* m_other;
};

TEST_F(IpConfigurationWidgetTest, BothSubnetBoxesListPrefixesOneToThirtyOne)
{
    ASSERT_EQ(prefixBox()->count(), 31);
    ASSERT_EQ(maskBox()->count(), 31);
    EXPECT_EQ(prefixBox()->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(maskBox()->itemText(0), QStringLiteral("128.0.0.0"));
    EXPECT_EQ(maskBox()->itemText(30), QStringLiteral("255.255.255.254"));
    EXPECT_EQ(prefixBox()->toolTip(), QStringLiteral("Routing prefix"));
    EXPECT_EQ(child<QStackedWidget>("subnetStackedWidget")->currentWidget(), maskBox());
    // The short lists offer the common prefixes.
    maskBox()->showPopup();
    ASSERT_NE(maskBox()->popup(), nullptr);
    const QAbstractItemModel* shortList = maskBox()->filterModel();
    ASSERT_EQ(shortList->rowCount(), 3);
    EXPECT_EQ(shortList->index(1, 0).data().toString(), QStringLiteral("255.255.0.0"));
    maskBox()->hidePopup();
}

TEST_F(IpConfigurationWidgetTest, APrefixChoiceSelectsItsMaskWithOneSignal)
{
    SignalRecorder<int> maskIndex;
    // The mask box outlives this test body, so the connection hangs on a local receiver. Declared
    // after the recorder, it is destroyed first and cuts the connection while the recorder still
    // exists.
    QObject receiver;
    QObject::connect(maskBox(), &QComboBox::currentIndexChanged, &receiver, maskIndex.slot());
    prefixBox()->setCurrentIndex(prefixBox()->findText(QStringLiteral("24")));
    EXPECT_EQ(maskBox()->currentText(), QStringLiteral("255.255.255.0"));
    // The mask box follows the prefix without a signal of its own, and the choice is reported as
    // one subnetChanged, not two.
    EXPECT_EQ(maskIndex.count(), 0);
    ASSERT_EQ(m_subnet.count(), 1);
    EXPECT_EQ(std::get<0>(m_subnet.calls[0]), QHostAddress(QStringLiteral("255.255.255.0")));
    EXPECT_EQ(m_form->subnetMask(), QHostAddress(QStringLiteral("255.255.255.0")));

    maskBox()->setCurrentIndex(maskBox()->findText(QStringLiteral("255.255.0.0")));
    EXPECT_EQ(prefixBox()->currentText(), QStringLiteral("16"));
    ASSERT_EQ(m_subnet.count(), 2);
    EXPECT_EQ(std::get<0>(m_subnet.calls[1]), QHostAddress(QStringLiteral("255.255.0.0")));
}

TEST_F(IpConfigurationWidgetTest, SetSubnetMaskShowsWhatTheBoxesCannot)
{
    auto* display = child<QLabel>("subnetMaskDisplay");
    struct Row
    {
        const char* mask;
        int prefixIndex; // -1: no current item
        const char* label;
        bool enabled;
    };
    const Row rows[] = {{"255.255.255.0", 23, "255.255.255.0", true},
                        {"255.255.255.255", -1, "255.255.255.255", true},
                        {"255.255.0.255", -1, "-", false},
                        {"0.0.0.0", -1, "0.0.0.0", true},
                        {"128.0.0.0", 0, "128.0.0.0", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        m_form->setSubnetMask(QHostAddress(QString::fromLatin1(row.mask)));
        EXPECT_EQ(prefixBox()->currentIndex(), row.prefixIndex);
        EXPECT_EQ(maskBox()->currentIndex(), row.prefixIndex);
        EXPECT_EQ(display->text(), QString::fromLatin1(row.label));
        EXPECT_EQ(prefixBox()->isEnabled(), row.enabled);
        EXPECT_EQ(maskBox()->isEnabled(), row.enabled);
    }
    // A null address reads as "-", like a mask with a gap, and not as 0.0.0.0.
    m_form->setSubnetMask(QHostAddress());
    EXPECT_EQ(display->text(), QStringLiteral("-"));
    EXPECT_EQ(m_subnet.count(), 0);
}

TEST_F(IpConfigurationWidgetTest, SwitchingToStaticEnablesTheEditorsAndFocusesTheAddress)
{
    m_form->setDhcpEnabled(true);
    for (QWidget* editor : editors())
        EXPECT_FALSE(editor->isEnabled()) << editor->objectName().toStdString();
    EXPECT_TRUE(child<QRadioButton>("dhcpEdit")->isChecked());
    EXPECT_EQ(m_dhcp.count(), 0);

    // Focus is parked outside the form, so finding it on the address afterwards proves that the
    // click moved it.
    m_other->setFocus();
    auto* staticEdit = child<QRadioButton>("staticEdit");
    // A radio button reacts only over its indicator and text, and the layout may stretch it much
    // wider. The click therefore goes near the left edge and not to the centre.
    QTest::mouseClick(staticEdit, Qt::LeftButton, {}, QPoint(8, staticEdit->height() / 2));
    // One click changes both radio buttons, yet the form reports a single dhcpToggled carrying the
    // new state.
    ASSERT_EQ(m_dhcp.count(), 1);
    EXPECT_FALSE(std::get<0>(m_dhcp.calls[0]));
    EXPECT_FALSE(m_form->isDhcpEnabled());
    for (QWidget* editor : editors())
        EXPECT_TRUE(editor->isEnabled()) << editor->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), addressEdit());

    // The setter does the same silently and leaves the focus alone.
    m_other->setFocus();
    // Going to DHCP and back makes the setter pass through both changes, though the form ends as
    // it began.
    m_form->setDhcpEnabled(true);
    m_form->setDhcpEnabled(false);
    EXPECT_EQ(m_dhcp.count(), 1);
    for (QWidget* editor : editors())
        EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(staticEdit->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), m_other);

    auto* dhcpEdit = child<QRadioButton>("dhcpEdit");
    QTest::mouseClick(dhcpEdit, Qt::LeftButton, {}, QPoint(8, dhcpEdit->height() / 2));
    ASSERT_EQ(m_dhcp.count(), 2);
    EXPECT_TRUE(std::get<0>(m_dhcp.calls[1]));
}

TEST_F(IpConfigurationWidgetTest, AddressesAreShownSilentlyAndEditsReported)
{
    m_form->setIpAddress(QHostAddress(QStringLiteral("192.168.1.20")));
    EXPECT_EQ(addressEdit()->text(), QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(addressEdit()->isEnabled());
    m_form->setIpAddress(QHostAddress());
    EXPECT_EQ(addressEdit()->text(), QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(addressEdit()->isEnabled());
    EXPECT_EQ(m_address.count(), 0);

    // A real address enables the editor again, which the typing below needs. The 7 then replaces
    // the whole first part, 10, giving 7.0.0.1.
    m_form->setIpAddress(QHostAddress(QStringLiteral("10.0.0.1")));
    addressEdit()->setFocus();
    QTest::keyClick(addressEdit(), '7');
    ASSERT_EQ(m_address.count(), 1);
    EXPECT_EQ(std::get<0>(m_address.calls[0]), QHostAddress(QStringLiteral("7.0.0.1")));
    EXPECT_EQ(m_form->ipAddress(), QHostAddress(QStringLiteral("7.0.0.1")));

    auto* gateway = child<IPAddressEdit>("defaultGatewayEdit");
    m_form->setDefaultGateway(QHostAddress(QStringLiteral("10.0.0.254")));
    EXPECT_EQ(gateway->text(), QStringLiteral("10.0.0.254"));
    gateway->setFocus();
    QTest::keySequence(gateway, QKeySequence::SelectAll);
    QTest::keyClick(gateway, Qt::Key_Backspace);
    ASSERT_EQ(m_gateway.count(), 1);
    EXPECT_EQ(std::get<0>(m_gateway.calls[0]), QHostAddress(quint32(0)));
}

TEST_F(IpConfigurationWidgetTest, OptionsHideWhatACallerDoesNotNeed)
{
    // DHCP is on before its choice is hidden, so the form must fall back to static by itself.
    // Otherwise the editors would stay disabled with no button to enable them.
    m_form->setDhcpEnabled(true);
    m_form->setOptions(IpConfigurationWidget::DhcpChoice, false);
    EXPECT_TRUE(child<QRadioButton>("dhcpEdit")->isHidden());
    EXPECT_TRUE(child<QRadioButton>("staticEdit")->isHidden());
    EXPECT_FALSE(m_form->isDhcpEnabled());
    EXPECT_EQ(m_form->focusProxy(), addressEdit());
    EXPECT_EQ(m_dhcp.count(), 0);
    for (QWidget* editor : editors())
        EXPECT_TRUE(editor->isEnabled()) << editor->objectName().toStdString();
    m_form->setOptions(IpConfigurationWidget::DhcpChoice, true);
    EXPECT_EQ(m_form->focusProxy(), child<QRadioButton>("dhcpEdit"));

    auto* stack = child<QStackedWidget>("subnetStackedWidget");
    m_form->setOptions(IpConfigurationWidget::EditableSubnetMask, false);
    EXPECT_EQ(stack->currentWidget(), child<QLabel>("subnetMaskDisplay"));
    // With the prefix box gone too, the mask box returns although EditableSubnetMask is still off,
    // as the mask could not be edited otherwise.
    m_form->setOptions(IpConfigurationWidget::RoutingPrefix, false);
    EXPECT_TRUE(prefixBox()->isHidden());
    EXPECT_TRUE(child<QLabel>("slashLabel")->isHidden());
    EXPECT_EQ(stack->currentWidget(), maskBox());

    m_form->setOptions(IpConfigurationWidget::DefaultGateway, false);
    EXPECT_TRUE(child<IPAddressEdit>("defaultGatewayEdit")->isHidden());
    EXPECT_TRUE(child<QLabel>("defaultGatewayLabel")->isHidden());
    m_form->setOptions(IpConfigurationWidget::DefaultGateway | IpConfigurationWidget::OptionalDefaultGateway, true);
    EXPECT_TRUE(child<IPAddressEdit>("defaultGatewayEdit")->options() & IPAddressEdit::EmptyWhenZero);
    EXPECT_EQ(child<IPAddressEdit>("defaultGatewayEdit")->text(), QString());

    m_form->focusField(4);
    EXPECT_EQ(QApplication::focusWidget(), maskBox());
    m_form->focusField(6);
    EXPECT_EQ(QApplication::focusWidget(), maskBox());
    m_form->setLabelColumnWidth(200);
    // The layout applies a new width while events are processed, hence the wait before reading it
    // back.
    QTest::qWait(20);
    EXPECT_GE(m_form->labelColumnWidth(), 200);
}

// Random clicks, keys and choices: the form's values, its editors and its
// signals stay in step.
TEST_F(IpConfigurationWidgetTest, RandomInputKeepsTheFormConsistent)
{
    // A fixed seed repeats the same sequence on each run, so the step printed by a failure can be
    // reached again.
    QRandomGenerator random(172);
    auto* dhcpEdit = child<QRadioButton>("dhcpEdit");
    auto* staticEdit = child<QRadioButton>("staticEdit");
    auto* gateway = child<IPAddressEdit>("defaultGatewayEdit");
    m_form->setIpAddress(QHostAddress(QStringLiteral("10.1.2.3")));
    m_form->setDefaultGateway(QHostAddress(QStringLiteral("10.1.2.254")));
    for (int step = 0; step < 600; ++step) {
        switch (random.bounded(7)) {
        case 0: {
            QRadioButton* radio = random.bounded(2) ? dhcpEdit : staticEdit;
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            break;
        }
        case 1:
        case 2: {
            IPAddressEdit* edit = random.bounded(2) ? addressEdit() : gateway;
            edit->setFocus();
            // 0 to 9 type that digit, 10 to 12 are Backspace, Right and Undo, and 13 types a dot.
            const int key = random.bounded(14);
            if (key < 10)
                QTest::keyClick(edit, char('0' + key));
            else if (key == 10)
                QTest::keyClick(edit, Qt::Key_Backspace);
            else if (key == 11)
                QTest::keyClick(edit, Qt::Key_Right);
            else if (key == 12)
                QTest::keySequence(edit, QKeySequence::Undo);
            else
                QTest::keyClick(edit, '.');
            break;
        }
        case 3: {
            ShowMoreComboBox* box = random.bounded(2) ? prefixBox() : maskBox();
            // setCurrentIndex also works on a disabled box, so the test holds back where a user
            // could not choose.
            if (box->isEnabled())
                box->setCurrentIndex(random.bounded(box->count()));
            break;
        }
        case 4:
            // Hardly any random 32-bit value is a proper mask, so this mostly drives the boxes to
            // no current item.
            m_form->setSubnetMask(QHostAddress(random.generate()));
            break;
        case 5:
            m_form->setDhcpEnabled(random.bounded(2));
            break;
        default:
            m_other->setFocus();
            break;
        }
        ASSERT_EQ(dhcpEdit->isChecked(), m_form->isDhcpEnabled()) << step;
        ASSERT_EQ(staticEdit->isChecked(), !m_form->isDhcpEnabled()) << step;
        ASSERT_EQ(gateway->isEnabled(), !m_form->isDhcpEnabled()) << step;
        ASSERT_EQ(m_form->ipAddress(), QHostAddress(addressEdit()->address())) << step;
        ASSERT_EQ(m_form->defaultGateway(), QHostAddress(gateway->address())) << step;
        ASSERT_EQ(prefixBox()->currentIndex(), maskBox()->currentIndex()) << step;
        // At index -1 the boxes hold no mask to compare with the form's.
        if (prefixBox()->currentIndex() >= 0)
            ASSERT_EQ(m_form->subnetMask(),
                      QHostAddress(maskBox()->currentText())) << step;
        // Nothing in the loop calls setIpAddress, so the last reported address must still be the
        // form's. A silent setter added to the loop would break this check.
        if (m_address.count() > 0)
            ASSERT_EQ(std::get<0>(m_address.calls.back()), m_form->ipAddress()) << step;
    }
    // Guards against a run whose keys and clicks never landed. Setter calls are silent, so only
    // real clicks count towards m_dhcp.
    EXPECT_GT(m_address.count(), 10);
    EXPECT_GT(m_dhcp.count(), 10);
}

} // namespace IpConfigurationWidgetTestFile
