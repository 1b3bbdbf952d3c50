#pragma once

// The device page restricted to the edition's controllers ("Online Kivorra
// Controls", "No Kivorra Controls online", or "Looking for Kivorra Control
// at ..." while nothing is found at the addresses typed), with a Remote Site block under
// the list for controllers reached through the cloud service: "Can't see
// your Kivorra Control?" and a button that connects to a Remote Site or
// configures the one connected. On a computer with no network interface but
// loopback the empty list says that nothing can be discovered there, and why.
// While units are listed, a line under the list names the typed addresses
// still looked for ("Looking for Kivorra Control at ..."): one unit listed
// does not mean the one the user typed an address for was found. Once the
// typed addresses are known to lead to no controller (refused, unanswered,
// something else listening) the empty list says so in words, with what to
// check, rather than "Looking for ..." for as long as the page is open.

#include "helpers/discovered_device_helper_page.h"

#include <QStringList>

#include <memory>

class CardButton;
class CloudConnection;
class QLabel;
class QWidget;

class DiscoveredControllerHelperPage : public DiscoveredDeviceHelperPage
{
    Q_OBJECT

public:
    DiscoveredControllerHelperPage(HelperWidget& helper, NodeController& nodes, NodeBeacon& beacon,
                                   QAbstractItemModel& devices);
    ~DiscoveredControllerHelperPage() override;

    QString deviceTypeName() const override;
    void updateTitle() override;
    void retranslate() override;
    void onActivated() override;

    void setCloudConnection(std::shared_ptr<const CloudConnection> connection);
    // The addresses the user typed to find a controller at.
    void setSoughtAddresses(const QStringList& addresses);
    NodeKey discoveredController() const { return checkedDevice(); }

    const QString& title() const { return m_title; }
    // No interface of this computer can carry discovery.
    bool nothingDiscoverable() const;
    // Shown on an empty list where nothing can be discovered.
    QLabel* noDiscoveryLabel() const { return m_noDiscovery; }
    QWidget* remoteSiteBlock() const { return m_remoteSiteBlock; }
    QLabel* cantSeeLabel() const { return m_cantSee; }
    CardButton* remoteSiteButton() const { return m_remoteSiteButton; }
    // Shown while units are listed and a typed address has led to none yet.
    QLabel* stillSoughtLabel() const { return m_stillSought; }
    // Shown on an empty list once the addresses typed are known to lead to
    // no controller: why, and what to check or try.
    QLabel* unreachedLabel() const { return m_unreached; }

signals:
    void cloudConfigurationRequested();

private:
    void updateRemoteSiteTexts();
    void updateNoDiscoveryNote();
    void updateStillSought();
    void updateUnreached();
    QString unreachedText() const;

    NodeController& m_nodes;
    QLabel* m_noDiscovery;
    QLabel* m_stillSought;
    QLabel* m_unreached;

    std::shared_ptr<const CloudConnection> m_connection;
    QWidget* m_remoteSiteBlock;
    QLabel* m_cantSee;
    CardButton* m_remoteSiteButton;
    QString m_title;
    QStringList m_sought;
};
