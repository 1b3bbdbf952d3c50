#pragma once

// The first step of an upload: whether the project can be uploaded to its
// controller, and if not, why. It follows the controller live, so the reason
// and the Next button change as soon as the controller drops off the network,
// appears through its Remote Site or changes its project.

#include "helpers/helper_page.h"

#include <QString>

class ControllerPropertyModel;
class NodeWatcher;
class VeskoCloudFacade;
class VeskoHeaderLabel;
class VeskoSubtitleLabel;

class UploadProjectStartPage : public HelperPage
{
    Q_OBJECT

public:
    UploadProjectStartPage(HelperWidget& helper, NodeWatcher& watcher, ControllerPropertyModel& controllers,
                           VeskoCloudFacade& cloud);

    void retranslate() override;
    bool isComplete() const override;

    QString subtitleText() const;

    VeskoHeaderLabel* header() const { return m_header; }
    VeskoSubtitleLabel* projectStateLabel() const { return m_projectState; }

private:
    void refresh();
    QString siteName() const;

    NodeWatcher& m_watcher;
    ControllerPropertyModel& m_controllers;
    VeskoCloudFacade& m_cloud;
    VeskoHeaderLabel* m_header;
    VeskoSubtitleLabel* m_projectState;
};
