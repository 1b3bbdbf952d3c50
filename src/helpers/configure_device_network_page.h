#pragma once

// "Network settings" of one controller or device: DHCP or a fixed address
// with subnet mask and default gateway, and two DNS servers. The page edits
// the node editor's pending copy and sends it when left forward or by
// "Commit", after checking the static settings; the node's answer is awaited
// without blocking, and a refusal or a node that does not answer is shown.
// A gateway outside the address's network is reported, never silently
// replaced by the device's own address. While the edit changes the address,
// mask, gateway or DHCP choice, the page warns that Commit ends the session
// and says how the node is found again; after the node's answer a message
// says what was sent and what it answered.

#include "helpers/helper_page.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class FutureVariant;
class IPAddressEdit;
class IpConfigurationWidget;
class NodeEditor;
class QLabel;
class QWidget;

class ConfigureDeviceNetworkPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureDeviceNetworkPage(HelperWidget& helper, NodeEditor& editor);
    ~ConfigureDeviceNetworkPage() override;

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    // Settings edited and not yet taken by the node: Cancel, which may lead
    // back to a list, asks before it drops them.
    bool holdsUncommittedEdits() const override;

    // The first problem of static settings (0 when valid) and its message.
    static std::uint32_t validate(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway);
    static QString problemText(std::uint32_t problem);

    IpConfigurationWidget* ipSettings() const { return m_ip; }
    IPAddressEdit* dnsEdit(int index) const { return index == 0 ? m_dns1 : m_dns2; }
    QWidget* dnsBlock() const { return m_dnsBlock; }
    QLabel* networkLabel() const { return m_networkLabel; }
    QLabel* sessionWarning() const { return m_sessionWarning; }
    bool isCommitting() const { return m_committing; }
    // The text of the last message shown (validation, refusal or the
    // answer's report); empty when none was shown since the page was shown.
    const QString& lastMessage() const { return m_lastMessage; }

signals:
    // The node took the settings (after Commit or Next).
    void committed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void loadFields();
    void edited();
    void showProblem(const QString& text);
    void commit(HelperLeaveReason reason);
    void alignLabels();
    void updateSessionWarning();

    NodeEditor& m_editor;
    QLabel* m_title;
    IpConfigurationWidget* m_ip;
    QWidget* m_dnsBlock;
    QLabel* m_dns1Label;
    QLabel* m_dns2Label;
    IPAddressEdit* m_dns1;
    IPAddressEdit* m_dns2;
    QLabel* m_networkLabel;
    QLabel* m_sessionWarning;
    std::unique_ptr<FutureVariant> m_notice;
    // The answer's report, kept apart from m_notice: it outlives the page's
    // hiding, as the page moves on when the node took the settings.
    std::unique_ptr<FutureVariant> m_report;
    QString m_lastMessage;
    bool m_committing = false;
    // Set when the node took this edit: the navigation that sent it may go on.
    bool m_committed = false;
};
