#pragma once

// The first step of an upload: whether the project can be uploaded to its
// controller, and if not, why. It follows the controller live, so the reason
// and the Next button change as soon as the controller drops off the network,
// appears through its Remote Site or changes its project. A controller that
// runs a project is said to have it replaced by the upload, naming what runs
// and when it was uploaded where this computer uploaded it (the controller
// itself reports the name alone).

#include "helpers/helper_page.h"

#include <QString>

class ControllerPropertyModel;
class NodeController;
class NodeWatcher;
class VeskoCloudFacade;
class VeskoHeaderLabel;
class VeskoSubtitleLabel;

class UploadProjectStartPage : public HelperPage
{
    Q_OBJECT

public:
    UploadProjectStartPage(HelperWidget& helper, NodeWatcher& watcher, NodeController& nodes,
                           ControllerPropertyModel& controllers, VeskoCloudFacade& cloud);

    void retranslate() override;
    bool isComplete() const override;

    QString subtitleText() const;
    // What the upload replaces; empty when the controller runs no project
    // or is not reached.
    QString replacesText() const;

    VeskoHeaderLabel* header() const { return m_header; }
    VeskoSubtitleLabel* projectStateLabel() const { return m_projectState; }
    VeskoSubtitleLabel* replacesLabel() const { return m_replaces; }

private:
    void refresh();
    QString siteName() const;

    NodeWatcher& m_watcher;
    NodeController& m_nodes;
    ControllerPropertyModel& m_controllers;
    VeskoCloudFacade& m_cloud;
    VeskoHeaderLabel* m_header;
    VeskoSubtitleLabel* m_projectState;
    VeskoSubtitleLabel* m_replaces;
};
