#pragma once

// Before an upload to a controller that runs this project with overrides not
// yet applied: the upload would lose them, and the user must say so, again
// each time the page is reached.

#include "helpers/helper_page.h"

class NodeWatcher;
class QCheckBox;
class QLabel;
class VeskoHeaderLabel;

class ConfirmRemoveOverridesPage : public HelperPage
{
    Q_OBJECT

public:
    ConfirmRemoveOverridesPage(HelperWidget& helper, NodeWatcher& watcher);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    void styleChanged() override;

    QLabel* warningLabel() const { return m_warning; }
    QCheckBox* confirmation() const { return m_confirm; }

private:
    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
    QLabel* m_warning;
    QCheckBox* m_confirm;
};
