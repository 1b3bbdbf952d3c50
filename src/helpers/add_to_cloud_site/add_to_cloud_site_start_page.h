#pragma once

// The first step of "Add to Remote Site": whether the controller can be
// added, and if not, why. It follows the controller and the project's Remote
// Site connection live, so the reason and the Next button change without the
// user doing anything.

#include "helpers/helper_info_page.h"

#include <QString>

class NodeWatcher;
class VeskoCloudFacade;

class AddToCloudSiteStartPage : public HelperInfoPage
{
    Q_OBJECT

public:
    AddToCloudSiteStartPage(HelperWidget& helper, NodeWatcher& watcher, VeskoCloudFacade& cloud);

    bool isComplete() const override;
    void retranslate() override;

    // The reason the controller cannot be added; empty when none of the
    // listed ones applies.
    QString reason() const;

private:
    bool siteReady() const;
    void refresh();

    NodeWatcher& m_watcher;
    VeskoCloudFacade& m_cloud;
};
