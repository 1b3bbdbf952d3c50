#pragma once

// Where the configure-controller helper stands while the controller cannot
// be configured from here, saying why: none assigned, not online, or known
// only through the Remote Site. Complete once the controller is on the local
// network.

#include "helpers/helper_page.h"

class NodeWatcher;
class VeskoHeaderLabel;

class ConfigureControllerStartPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerStartPage(HelperWidget& helper, NodeWatcher& watcher);

    void retranslate() override;
    bool isComplete() const override;

    VeskoHeaderLabel* header() const { return m_header; }

private:
    void updateHeader();

    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
};
