#pragma once

// The download-project helper's first step: the controllers on the network,
// live; a click on a controller that runs a project chooses it.

#include "helpers/helper_page.h"

class DownloadProjectControllerProxyModel;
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
    // A click on the row; rows that cannot be chosen are ignored.
    void choose(const QModelIndex& index);

signals:
    void activated(const QModelIndex& index);

private:
    DownloadProjectControllerProxyModel& m_controllers;
    VeskoTitleLabel* m_label;
    QListView* m_view;
};
