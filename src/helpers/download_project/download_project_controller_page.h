#pragma once

// The download-project helper's first step: the controllers on the network,
// live; a click on a controller that runs a project chooses it. Below the
// list, the card that finds a controller by its address, as the controller
// assignment offers it. On a computer with no network interface but
// loopback the empty list says that nothing can be discovered there, and why.

#include "helpers/helper_page.h"

#include <QStringList>

class DownloadProjectControllerProxyModel;
class FindDeviceButton;
class QLabel;
class QListView;
class QModelIndex;
class VeskoTitleLabel;

class DownloadProjectControllerPage : public HelperPage
{
    Q_OBJECT

public:
    DownloadProjectControllerPage(HelperWidget& helper, DownloadProjectControllerProxyModel& controllers);

    void retranslate() override;

    QListView* view() const { return m_view; }
    VeskoTitleLabel* label() const { return m_label; }
    FindDeviceButton* findButton() const { return m_findButton; }
    // The addresses looked at, told while no controller is listed.
    void setSoughtAddresses(const QStringList& addresses);
    // A click on the row; rows that cannot be chosen are ignored.
    void choose(const QModelIndex& index);
    // No interface of this computer can carry discovery.
    void setNothingDiscoverable(bool nothing);
    // Shown on an empty list where nothing can be discovered.
    QLabel* noDiscoveryLabel() const { return m_noDiscovery; }

signals:
    void activated(const QModelIndex& index);
    void findDeviceRequested();

private:
    DownloadProjectControllerProxyModel& m_controllers;
    VeskoTitleLabel* m_label;
    QLabel* m_noDiscovery;
    QListView* m_view;
    FindDeviceButton* m_findButton;
    QStringList m_sought;
    bool m_nothingDiscoverable = false;
};
