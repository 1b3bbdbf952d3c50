#pragma once

// The log viewer's first step: says why the log cannot be viewed (no
// controller assigned, offline, reached only through the cloud, on the
// wrong network, other firmware) until the controller is ready, when the
// helper moves on by itself.

#include "helpers/helper_info_page.h"

class NodeWatcher;

class ControllerLogViewerStartPage : public HelperInfoPage
{
    Q_OBJECT

public:
    ControllerLogViewerStartPage(HelperWidget& helper, const NodeWatcher& watcher);

    bool isComplete() const override;
    void retranslate() override;

    QString subtitleText() const;

private:
    const NodeWatcher& m_watcher;
};
