#pragma once

// The settings page of the Simple Ethernet API: the UDP port the controller
// listens on and, when feedback is switched on, the address and port
// feedback is sent to. Both ports stay within 1024 to 65535. The page warns
// that the port takes commands from anyone on the network. Commit writes the
// listen port and the switch; the stored feedback address and port change
// only while feedback is on. Feedback on to 0.0.0.0 keeps Commit off and
// says why at the address.

#include "commands/command_services.h"
#include "helpers/helper_page.h"

#include <cstdint>

class IPAddressEdit;
class QSpinBox;
class QWidget;
class SwitchControl;
class UndoFramework;
class VeskoTitleLabel;
class QLabel;

class ConfigureSimpleEthernetApiPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureSimpleEthernetApiPage(UndoFramework& undo, const CommandServices& commands, HelperWidget& helper);

    void retranslate() override;
    void onActivated() override;
    bool isComplete() const override;
    QString incompleteReason() const override;
    bool canLeave(HelperLeaveReason reason) override;

    // Pushes the page's values as one step; false when nothing changed.
    bool commit();

    QSpinBox* listenPortBox() const { return m_listenPort; }
    SwitchControl* feedbackSwitch() const { return m_feedback; }
    QWidget* feedbackGroup() const { return m_feedbackGroup; }
    IPAddressEdit* feedbackAddressEdit() const { return m_feedbackAddress; }
    QSpinBox* feedbackPortBox() const { return m_feedbackPort; }

private:
    // Feedback is off, or goes to an address other than 0.0.0.0.
    bool hasFeedbackDestination() const;
    static QString noDestinationText();
    // The fields say something other than the project's settings; a
    // destination hidden with feedback switched off is not counted.
    bool isEdited() const;
    void sayIfNoDestination();

    UndoFramework& m_undo;
    // A copy: the services are handed out by value and hold references only.
    const CommandServices m_commands;
    VeskoTitleLabel* m_title = nullptr;
    QLabel* m_note = nullptr;
    // Where the API runs and what this computer does with it.
    QLabel* m_runsOn = nullptr;
    QLabel* m_listenLabel = nullptr;
    QSpinBox* m_listenPort = nullptr;
    QLabel* m_feedbackLabel = nullptr;
    SwitchControl* m_feedback = nullptr;
    QWidget* m_feedbackGroup = nullptr;
    QLabel* m_addressLabel = nullptr;
    IPAddressEdit* m_feedbackAddress = nullptr;
    QLabel* m_portLabel = nullptr;
    QSpinBox* m_feedbackPort = nullptr;
};
