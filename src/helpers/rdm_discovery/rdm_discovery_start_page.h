#pragma once

// The first step of the discovery helper: whether discovery can start on
// the project's controller, and if not, why.

#include "helpers/helper_page.h"

class NodeWatcher;
class VeskoHeaderLabel;

class RdmDiscoveryStartPage : public HelperPage
{
    Q_OBJECT

public:
    RdmDiscoveryStartPage(HelperWidget& helper, NodeWatcher* watcher);

    bool isComplete() const override;
    void retranslate() override;
    VeskoHeaderLabel* header() const { return m_header; }

private:
    QString subtitleText() const;

    NodeWatcher* m_watcher;
    VeskoHeaderLabel* m_header;
};
