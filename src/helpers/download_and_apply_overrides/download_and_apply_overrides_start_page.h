#pragma once

// The overrides helper's first step: whether the overrides can be
// downloaded, which needs the controller on the local network; Next
// ("Download") stays disabled otherwise.

#include "helpers/helper_info_page.h"

class NodeWatcher;

class DownloadAndApplyOverridesStartPage : public HelperInfoPage
{
    Q_OBJECT

public:
    DownloadAndApplyOverridesStartPage(HelperWidget& helper, const NodeWatcher& watcher);

    bool isComplete() const override;
    void retranslate() override;

private:
    void refreshTexts();

    const NodeWatcher& m_watcher;
};
