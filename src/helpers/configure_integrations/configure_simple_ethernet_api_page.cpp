/*
 * Copies the Ethernet API settings into the fields on activation and writes them back as one
 * undoable command on Finish; in between, the fields alone hold the edits. hasFeedbackDestination
 * decides in one place whether the feedback fields can be committed: the Commit state, its reason,
 * the tip at the address and commit itself all ask it. isEdited compares the fields with the
 * stored settings afresh on each call, so no modified flag has to be kept in step.
 */
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/configure_simple_ethernet_api_command.h"
#include "helpers/helper_widget.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "style/switch_control.h"
#include "style/vesko_title_label.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// Bounds of both port boxes. The upper one is the largest 16-bit value, so the casts to
// std::uint16_t in commit lose nothing.
constexpr int lowestPort = 1024;
constexpr int highestPort = 65535;

struct ApiValues
{
    std::uint16_t listenPort = 1025;
    bool sendFeedback = false;
    std::uint32_t feedbackAddress = 0;
    std::uint16_t feedbackPort = 1025;
};

// Without a settings object in the archive the defaults of ApiValues come back, so onActivated and
// isEdited treat such a project as having both ports at 1025, feedback off and the address
// 0.0.0.0.
ApiValues storedValues()
{
    ApiValues values;
    if (auto settings = Archive::findObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId)) {
        values.listenPort = settings->listenPort;
        values.sendFeedback = settings->sendFeedback;
        values.feedbackAddress = settings->feedbackAddress;
        values.feedbackPort = settings->feedbackPort;
    }
    return values;
}

QSpinBox* portBox(const QString& name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowestPort, highestPort);
    return box;
}

} // namespace

ConfigureSimpleEthernetApiPage::ConfigureSimpleEthernetApiPage(UndoFramework& undo, const CommandServices& commands,
                                                               HelperWidget& helper)
    : HelperPage(helper), m_undo(undo), m_commands(commands)
{
    setObjectName(QStringLiteral("simpleEthernetApiPage"));
    m_title = new VeskoTitleLabel(this);
    m_note = new QLabel(this);
    m_runsOn = new QLabel(this);
    m_runsOn->setObjectName(QStringLiteral("runsOn"));
    m_runsOn->setWordWrap(true);
    m_note->setObjectName(QStringLiteral("securityNote"));
    m_note->setWordWrap(true);
    m_listenLabel = new QLabel(this);
    m_listenPort = portBox(QStringLiteral("listenPort"), this);
    m_feedbackLabel = new QLabel(this);
    m_feedback = new SwitchControl(this);
    m_feedback->setObjectName(QStringLiteral("sendFeedback"));
    m_feedback->setCheckable(true);
    m_feedbackGroup = new QWidget(this);
    m_feedbackGroup->setObjectName(QStringLiteral("feedbackGroup"));
    // The switch starts unchecked and toggled fires only on a change, so the matching first state
    // is set by hand.
    m_feedbackGroup->hide();
    // The captions and fields of the destination are children of the group, not of the page, so
    // one setVisible on the group shows or hides them together.
    m_addressLabel = new QLabel(m_feedbackGroup);
    m_feedbackAddress = new IPAddressEdit(m_feedbackGroup);
    m_feedbackAddress->setObjectName(QStringLiteral("feedbackAddress"));
    m_portLabel = new QLabel(m_feedbackGroup);
    m_feedbackPort = portBox(QStringLiteral("feedbackPort"), m_feedbackGroup);

    auto* group = new QVBoxLayout(m_feedbackGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->addWidget(m_addressLabel);
    group->addWidget(m_feedbackAddress);
    group->addItem(createSpacer());
    group->addWidget(m_portLabel);
    group->addWidget(m_feedbackPort);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_note);
    layout->addItem(createSpacer());
    layout->addWidget(m_runsOn);
    layout->addItem(createSpacer());
    layout->addWidget(m_listenLabel);
    layout->addWidget(m_listenPort);
    layout->addItem(createSpacer());
    layout->addWidget(m_feedbackLabel);
    layout->addWidget(m_feedback);
    layout->addItem(createSpacer());
    layout->addWidget(m_feedbackGroup);
    layout->addStretch(1);
    // Each caption names the field under it: Alt with its letter goes there.
    m_listenLabel->setBuddy(m_listenPort);
    m_addressLabel->setBuddy(m_feedbackAddress);
    m_portLabel->setBuddy(m_feedbackPort);
    setFocusProxy(m_listenPort);

    connect(m_feedback, &SwitchControl::toggled, m_feedbackGroup, &QWidget::setVisible);
    // clicked comes from the user, not from setChecked, so switching feedback on in onActivated
    // does not pull the focus to the address. toggled is emitted before clicked, so the group is
    // already visible when the address takes the focus.
    connect(m_feedback, &SwitchControl::clicked, this, [this] {
        if (m_feedback->isChecked())
            m_feedbackAddress->setFocus(Qt::OtherFocusReason);
        sayIfNoDestination();
        emit validityChanged();
    });
    connect(m_feedbackAddress, &IPAddressEdit::addressEdited, this, [this] {
        sayIfNoDestination();
        emit validityChanged();
    });
    retranslate();
}

void ConfigureSimpleEthernetApiPage::retranslate()
{
    m_title->setText(tr("Configure the Ethernet API"));
    m_note->setText(tr("Note that the Ethernet API is not secured and should only be used on networks with other "
                       "security measures."));
    m_runsOn->setText(tr("The Ethernet API runs on the controller: once the project is uploaded, the controller "
                         "listens on this port and answers the commands it receives. This computer does not listen, "
                         "neither while simulating nor with live output on."));
    m_listenLabel->setText(tr("UDP port to listen on"));
    m_feedbackLabel->setText(tr("Send feedback data?"));
    m_addressLabel->setText(tr("IP address to send feedback to"));
    m_portLabel->setText(tr("UDP port to send feedback to"));
    setFinishButtonText(tr("Commit"));
}

void ConfigureSimpleEthernetApiPage::onActivated()
{
    const ApiValues values = storedValues();
    m_listenPort->setValue(values.listenPort);
    m_feedback->setChecked(values.sendFeedback);
    // When the stored switch equals the one already shown, setChecked emits no toggled; setting
    // the visibility here keeps the group right in that case too.
    m_feedbackGroup->setVisible(values.sendFeedback);
    m_feedbackAddress->setAddress(values.feedbackAddress);
    m_feedbackPort->setValue(values.feedbackPort);
    m_listenPort->selectAll();
    // setChecked does not run the clicked handler, so the Commit state has to be announced anew
    // for the values just filled in.
    emit validityChanged();
}

bool ConfigureSimpleEthernetApiPage::hasFeedbackDestination() const
{
    return !m_feedback->isChecked() || m_feedbackAddress->address() != 0;
}

void ConfigureSimpleEthernetApiPage::sayIfNoDestination()
{
    if (!hasFeedbackDestination())
        showRefusalTip(*m_feedbackAddress, noDestinationText());
    else
        // Typed over, the address passes 0.0.0.0 on the way: the reason
        // goes with the address put right.
        withdrawRefusalTip(*m_feedbackAddress);
}

bool ConfigureSimpleEthernetApiPage::isComplete() const
{
    // Feedback sent to 0.0.0.0 would reach no one: Commit waits for an
    // address.
    return hasFeedbackDestination();
}

QString ConfigureSimpleEthernetApiPage::incompleteReason() const
{
    return hasFeedbackDestination() ? QString() : noDestinationText();
}

// One wording serves both the tip at the address and the reason given for an incomplete page, so
// the two cannot drift apart.
QString ConfigureSimpleEthernetApiPage::noDestinationText()
{
    return tr("0.0.0.0 is no address to send feedback to: type the address of the device that takes it, or switch "
              "feedback off.");
}

bool ConfigureSimpleEthernetApiPage::isEdited() const
{
    const ApiValues stored = storedValues();
    if (m_listenPort->value() != stored.listenPort || m_feedback->isChecked() != stored.sendFeedback)
        return true;
    // Reached only when the switch matches the stored setting. From a stored off, switching
    // feedback on, typing an address and switching it off again counts as no edit, just as commit
    // would not write that address.
    return m_feedback->isChecked()
           && (m_feedbackAddress->address() != stored.feedbackAddress || m_feedbackPort->value() != stored.feedbackPort);
}

// An agreed Cancel leaves the typed values in the fields; onActivated replaces them with the
// stored ones when the page is next activated.
bool ConfigureSimpleEthernetApiPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Finish)
        commit();
    // The fields hold what was typed until the project has it: a Cancel
    // that drops it asks first, as the other integration pages do.
    if (reason == HelperLeaveReason::Cancel && isEdited())
        return confirmDiscardChanges();
    return true;
}

bool ConfigureSimpleEthernetApiPage::commit()
{
    // The address edit and the settings both hold the first octet in the
    // most significant byte. Switched off, the stored destination stays for
    // the next time.
    auto command = std::make_unique<ConfigureSimpleEthernetApiCommand>(m_commands);
    command->setListenPort(std::uint16_t(m_listenPort->value()));
    command->setSendFeedback(m_feedback->isChecked());
    if (m_feedback->isChecked()) {
        command->setFeedbackAddress(m_feedbackAddress->address());
        command->setFeedbackPort(std::uint16_t(m_feedbackPort->value()));
    }
    // commit is public and can be called without passing through isComplete, so the destination is
    // checked here as well. isValid is asked only after the setters, when the command holds all it
    // is going to write.
    if (!hasFeedbackDestination() || !command->isValid())
        return false;
    return m_undo.push(command);
}
