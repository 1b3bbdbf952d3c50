#pragma once

// Where "Configure device" stands while the remote device cannot be
// configured, saying why: no unit assigned, or not online.

#include "helpers/helper_page.h"

class NodeWatcher;
class VeskoHeaderLabel;

class ConfigureRemoteDeviceStartPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureRemoteDeviceStartPage(HelperWidget& helper, NodeWatcher& watcher);

    void retranslate() override;

    VeskoHeaderLabel* header() const { return m_header; }

private:
    void updateHeader();

    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
};
