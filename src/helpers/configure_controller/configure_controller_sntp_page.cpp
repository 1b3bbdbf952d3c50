/*
 * Edits the time server part of the pending controller settings: a flag for on or off, the server
 * address and the refresh interval. User input goes from the widgets into the pending copy, and
 * each such change is then reported with edited(). Loading goes the other way with the widgets'
 * signals blocked, so that filling the page does not count as an edit. Server and interval are
 * shown only while the switch is on.
 */
#include "helpers/configure_controller/configure_controller_sntp_page.h"

#include "controller_messages/controller_settings.h"
#include "helpers/controller_settings_report.h"
#include "node_network/node_editor.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "style/switch_control.h"
#include "style/vesko_title_label.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ConfigureControllerSntpPage::ConfigureControllerSntpPage(HelperWidget& helper, NodeEditor& editor)
    : ControllerSettingsEditPage(helper, editor)
    , m_title(new VeskoTitleLabel(this))
    , m_question(new QLabel(this))
    , m_switch(new SwitchControl(this))
    , m_serverLabel(new QLabel(this))
    , m_server(new IPAddressEdit(this))
    , m_intervalLabel(new QLabel(this))
    , m_interval(new QComboBox(this))
{
    m_question->setWordWrap(true);
    m_switch->setCheckable(true);
    m_switch->setObjectName(QStringLiteral("sntpSwitch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_question), static_cast<QWidget*>(m_switch),
          static_cast<QWidget*>(m_serverLabel), static_cast<QWidget*>(m_server), static_cast<QWidget*>(m_intervalLabel),
          static_cast<QWidget*>(m_interval)})
        layout->addWidget(widget);
    addErrorLabel();
    layout->addStretch(1);
    // Each caption names the field under it: Alt with its letter goes there.
    m_serverLabel->setBuddy(m_server);
    m_intervalLabel->setBuddy(m_interval);
    setFocusProxy(m_server);
    QWidget::setTabOrder(m_switch, m_server);
    QWidget::setTabOrder(m_server, m_interval);
    connect(m_switch, &SwitchControl::toggled, this, &ConfigureControllerSntpPage::onSwitched);
    connect(m_server, &IPAddressEdit::addressEdited, this, [this] {
        pending().sntpServer = m_server->address();
        edited();
    });
    connect(m_interval, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The box reports -1 when no item is chosen; there is no interval to store then, and the
        // pending one stays as it was.
        if (index < 0)
            return;
        pending().sntpInterval = m_interval->itemData(index).toUInt();
        edited();
    });
    // The texts contain the controller's type name, so they must be made again when the page
    // follows another unit, not just on a change of language.
    connect(&editor, &NodeWatcher::nodeKeyChanged, this, &ConfigureControllerSntpPage::retranslate);
    fillIntervals();
    setFieldsVisible(false);
    retranslate();
}

void ConfigureControllerSntpPage::fillIntervals()
{
    // Clearing the box and adding the first item both move the current index. Unblocked, that
    // first item would become current at index 0 and the handler would write 0 seconds into the
    // pending settings.
    const QSignalBlocker blocker(m_interval);
    const int index = m_interval->currentIndex();
    m_interval->clear();
    for (const unsigned seconds : {0u, 60u, 300u, 900u, 3600u, 86400u})
        m_interval->addItem(ControllerSettingsReport::intervalText(seconds), seconds);
    // The choice is kept by position, which works because the list has the same length and order
    // each time. On the first fill the index is -1, so nothing is chosen until the fields are
    // loaded.
    m_interval->setCurrentIndex(index);
}

void ConfigureControllerSntpPage::retranslate()
{
    m_title->setText(tr("Configure SNTP"));
    m_question->setText(tr("Do you want to enable SNTP on the %1?").arg(editor().typeName()));
    // The controller keeps the server as a 32-bit IPv4 address: say so
    // rather than let a host name or an IPv6 address be typed in vain.
    m_serverLabel->setText(tr("Enter the IPv4 address of the server (the %1 cannot take a host name or an IPv6 "
                              "address)")
                               .arg(editor().typeName()));
    m_serverLabel->setWordWrap(true);
    m_intervalLabel->setText(tr("What is the refresh interval?"));
    fillIntervals();
    setFinishButtonText(tr("Commit"));
}

// An address of 0 means that no server was entered, which blocks completion only while the time
// server flag is set; with the switch off the address does not matter. Whatever passes this test
// must still satisfy the base page.
bool ConfigureControllerSntpPage::isComplete() const
{
    const ControllerSettings& settings = editor().editedSettings();
    if (editor().isEditing() && (settings.flags & ControllerSettings::TimeServer) && settings.sntpServer == 0)
        return false;
    return ControllerSettingsEditPage::isComplete();
}

void ConfigureControllerSntpPage::loadFields()
{
    const ControllerSettings& settings = pending();
    const bool on = settings.flags & ControllerSettings::TimeServer;
    {
        // Without the blockers setChecked would run onSwitched, which moves the focus and reports
        // an edit the user never made. The inner scope ends the blocking as soon as the values are
        // in.
        const QSignalBlocker switchBlocker(m_switch);
        const QSignalBlocker serverBlocker(m_server);
        const QSignalBlocker intervalBlocker(m_interval);
        m_switch->setChecked(on);
        m_server->setAddress(settings.sntpServer);
        // An interval not offered leaves no item chosen.
        m_interval->setCurrentIndex(m_interval->findData(settings.sntpInterval));
    }
    // The blocked switch did not run onSwitched, so the fields have to be shown or hidden here.
    setFieldsVisible(on);
}

void ConfigureControllerSntpPage::setFieldsVisible(bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_serverLabel), static_cast<QWidget*>(m_server),
                            static_cast<QWidget*>(m_intervalLabel), static_cast<QWidget*>(m_interval)})
        widget->setVisible(visible);
}

// Only the one flag bit changes. Server and interval stay in the pending copy while hidden, so
// switching off and on again brings the same values back.
void ConfigureControllerSntpPage::onSwitched(bool on)
{
    if (on)
        pending().flags |= ControllerSettings::TimeServer;
    else
        pending().flags &= ~ControllerSettings::TimeServer;
    setFieldsVisible(on);
    // The field has just been made visible, which must come first, since a hidden widget cannot
    // take the focus.
    if (on)
        m_server->setFocus(Qt::OtherFocusReason);
    edited();
}
